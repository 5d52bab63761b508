#pragma once

// Pictures the game makes and reads back (room screenshots, photos, the binary's screenshot): PNG encoding
// and decoding, reading with a size limit that is checked before anything is decoded, scaling down, and
// the atomic write.
//
//   std::string error;
//   auto shot = engine::images::ToTexture(engine::Screen::Capture());
//   if (!engine::images::WritePng(file, *shot, error)) engine::Log::Warning(error);
//   auto back = engine::images::Load(file, engine::images::MaxPictureSide(), error);

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/render_backend.h"
#include "platform/engine/sprite.h"

namespace engine {

// A PNG encoder and decoder. The plain one serves where there is no screen (the null backend, or no
// engine): it writes uncompressed PNG and decodes a checked file to blank pixels of its size, which nobody
// sees there. The desktop's lives in platform/sdl and is its render backend's.
class PngCodec {
 public:
  virtual ~PngCodec() = default;
  // PNG bytes of a picture of 3 (RGB) or 4 (RGBA) channels; empty, with the reason in error, when the
  // picture is empty or cannot be encoded.
  virtual std::string Encode(const Texture& picture, std::string& error) const;
  // The pixels of one whole PNG (see png::CheckStructure); nullptr with the reason in error otherwise.
  virtual std::shared_ptr<Texture> Decode(std::string_view bytes, std::string& error) const;

  static const PngCodec& Plain();
  // The running engine's render backend's codec, else the plain one.
  static const PngCodec& Current();
};

namespace png {

// No PNG with a larger side is ever decoded, whatever a caller allows.
inline constexpr int kMaxSide = 8192;

// The size a PNG's header (signature and IHDR, the file's first 33 bytes) gives; false with the reason
// when the bytes do not begin like a PNG of 1 to kMaxSide pixels a side.
bool ReadSize(std::string_view bytes, int& width, int& height, std::string& error);
// Checks the whole PNG structure: the header as ReadSize does, chunk lengths and checksums, at least one
// IDAT, and IEND at the end. False with the reason otherwise.
bool CheckStructure(std::string_view bytes, int& width, int& height, std::string& error);
// Uncompressed (stored deflate) PNG of a 3- or 4-channel picture; empty for an empty picture.
std::string EncodePlain(const Texture& picture);
// The PNG with a text chunk key = value just before its end; the bytes unchanged when they do not end in
// an IEND chunk.
std::string WithText(std::string_view bytes, std::string_view key, std::string_view value);
// The value of the first text chunk named key, among the chunks that are whole; nothing when none.
std::optional<std::string> FindText(std::string_view bytes, std::string_view key);

}  // namespace png

namespace images {

// The largest side of a picture the game reads back. It writes at most its screen, so this is twice the
// screen's longer side, and never less than 4096 (the game area of a 4K display fits, whatever the window
// is now) nor more than png::kMaxSide.
int MaxPictureSide();

// The pixels of PNG bytes of at most maxSide pixels a side. A larger picture is refused from its header,
// before anything is decoded; nullptr with the reason in error then, and when the bytes are no whole PNG.
std::shared_ptr<Texture> Decode(std::string_view bytes, int maxSide, std::string& error,
                                const PngCodec& codec = PngCodec::Current());
// The bytes of a PNG file whose header gives at most maxSide pixels a side. The header is read first: a
// file that is no regular file, claims a larger picture, or is longer than such a picture can be is
// refused before the rest is read. False with the reason (naming the file) in error.
bool ReadFile(const std::filesystem::path& file, int maxSide, std::string& bytes, std::string& error);
// ReadFile, then Decode.
std::shared_ptr<Texture> Load(const std::filesystem::path& file, int maxSide, std::string& error,
                              const PngCodec& codec = PngCodec::Current());

// The picture scaled down by area averaging so that its largest side is at most maxSide pixels (at least
// one pixel each way); an unchanged copy when it already fits or maxSide is not positive.
Texture Downscale(const Texture& picture, int maxSide);
// A texture of the captured pixels (moved, not copied).
std::shared_ptr<Texture> ToTexture(RgbImage image);

// Encodes the picture and writes it over `file` atomically (engine::WriteFileAtomically), every step
// checked, readable by everyone like any picture. False, with the reason in error, when the picture cannot be
// encoded or the disk refuses the file; the earlier file then stays as it was.
bool WritePng(const std::filesystem::path& file, const Texture& picture, std::string& error,
              const PngCodec& codec = PngCodec::Current());

}  // namespace images

}  // namespace engine
