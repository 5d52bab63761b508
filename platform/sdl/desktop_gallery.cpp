/*
 * Stores pictures as PNG or JPEG files in album folders under one pictures folder, and loads PNG
 * files back as textures. A save checks names and pixels, encodes once, then tries file names
 * until one is written. Failures are logged and come back as an empty path or a null texture, so
 * callers must test the result.
 */
#include "platform/sdl/desktop_gallery.h"

#include <algorithm>
#include <cctype>
#include <system_error>
#include <utility>

#include "platform/engine/atomic_file.h"
#include "platform/engine/images.h"
#include "platform/engine/log.h"
#include "platform/sdl/png_codec.h"
#include "platform/services/pictures_folder.h"

namespace sdl {
namespace {

// Ends the search for a free number, so a save cannot loop forever.
constexpr int kMaxNumber = 1000000;

// A single file or folder name: no separators, not "." or "..".
bool PlainName(const std::string& name) {
  // A NUL is refused too, because C file calls would end the path there.
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

// Only s is lowered, so end must be given in lower case: "A.PNG" matches ".png".
bool EndsWith(std::string_view s, std::string_view end) {
  if (s.size() < end.size()) return false;
  for (std::size_t i = 0; i < end.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(s[s.size() - end.size() + i])) != end[i]) return false;
  }
  return true;
}

}  // namespace

DesktopGallery::DesktopGallery(std::filesystem::path picturesFolder) : pictures_(std::move(picturesFolder)) {}

std::unique_ptr<DesktopGallery> DesktopGallery::ForThisDesktop() {
  // The folder may be empty; the gallery is still made, and its saves then fail with a warning.
  auto folder = services::ResolvePicturesFolder(services::DesktopPicturesHints());
  engine::Log::Info("pictures folder: " + (folder.empty() ? std::string("(none)") : folder.string()));
  return std::make_unique<DesktopGallery>(std::move(folder));
}

// Only builds the path; it does not create the album or check that it exists.
std::string DesktopGallery::GetAlbumPath(const std::string& album) {
  if (pictures_.empty() || !PlainName(album)) return {};
  return (pictures_ / album).string();
}

std::string DesktopGallery::SaveImageToGallery(const engine::Texture& picture, const std::string& album,
                                               const std::string& filenamePattern) {
  auto fail = [](const std::string& why) {
    engine::Log::Warning("gallery: " + why);
    return std::string();
  };
  if (pictures_.empty()) return fail("no pictures folder on this desktop");
  if (!PlainName(album) || !PlainName(filenamePattern)) return fail("bad album or file name");
  const bool png = EndsWith(filenamePattern, ".png");
  if (!png && !EndsWith(filenamePattern, ".jpg") && !EndsWith(filenamePattern, ".jpeg"))
    return fail("only .png and .jpg pictures can be stored: " + filenamePattern);
  // The buffer must hold every pixel the size promises, 2 x 2 x 4 = 16 bytes for example. The cast
  // comes first so the product is not computed in int.
  if (picture.width <= 0 || picture.height <= 0 || (picture.channels != 3 && picture.channels != 4) ||
      picture.pixels.size() < static_cast<std::size_t>(picture.width) * picture.height * picture.channels)
    return fail("empty picture");

  std::string error;
  const std::string bytes = png ? LibPng().Encode(picture, error) : EncodeJpeg(picture, 90, error);
  if (bytes.empty()) return fail("cannot encode the picture: " + error);

  const std::filesystem::path dir = pictures_ / album;
  const bool numbered = filenamePattern.find("{0}") != std::string::npos;
  try {
    for (int n = 1; n <= kMaxNumber; ++n) {
      const std::filesystem::path target = dir / services::NumberedName(filenamePattern, n);
      // Without {0} there is a single possible name, and a file already there is replaced. With
      // it, each try keeps an existing file: if the names for 1 and 2 are taken, the third write
      // stores the picture.
      if (!numbered) {
        engine::WriteFileAtomically(target, bytes, engine::Existing::Replace, engine::Access::Shared);
        return target.string();
      }
      // A name taken meanwhile moves the picture on to the next number.
      if (engine::WriteFileAtomically(target, bytes, engine::Existing::Keep, engine::Access::Shared))
        return target.string();
    }
  } catch (const std::exception& e) {
    // Write errors end the save at once; only a taken name leads to another try.
    return fail(std::string("cannot store the picture: ") + e.what());
  }
  return fail("every number of " + filenamePattern + " is taken in " + dir.string());
}

std::shared_ptr<engine::Texture> DesktopGallery::LoadImageAtPath(const std::string& path, int maxSize) {
  std::string error;
  auto texture = engine::images::Load(path, engine::images::MaxPictureSide(), error, LibPng());
  if (!texture) {
    engine::Log::Warning("gallery: " + error);
    return nullptr;
  }
  // Limits the longer side; 0 or less means no limit, and smaller pictures are not enlarged. With
  // maxSize 512, 2048 x 1024 is scaled down and 400 x 300 is returned as loaded.
  if (maxSize > 0 && std::max(texture->width, texture->height) > maxSize)
    return std::make_shared<engine::Texture>(engine::images::Downscale(*texture, maxSize));
  return texture;
}

}  // namespace sdl
