/*
 * Reads, checks, shrinks and writes PNG pictures, with limits applied before large buffers are
 * allocated. ReadSize needs just the first 33 bytes, so the size is known early; CheckStructure
 * starts with it and then walks the remaining chunks. Loading goes from ReadFile to Decode, which
 * hands the bytes to a PngCodec; writing goes from the codec to an atomic file write.
 * PngCodec::Current takes the codec from the running engine's render backend and falls back to the
 * plain one, whose decoder returns blank pixels.
 */
#include "platform/engine/images.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <system_error>

#include "platform/engine/application.h"
#include "platform/engine/atomic_file.h"
#include "platform/engine/engine.h"

namespace engine {

namespace png {
namespace {

constexpr std::string_view kSignature{"\x89PNG\r\n\x1a\n", 8};
// Signature, then the IHDR chunk: length, type, 13 bytes of data, checksum.
constexpr std::size_t kHeaderBytes = 8 + 4 + 4 + 13 + 4;

// Maps a byte to its effect on the checksum, so Crc handles a byte with one lookup instead of
// eight bit steps. Being a local static, it is filled once even if several threads make the first
// call together.
const std::array<std::uint32_t, 256>& CrcTable() {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k)
        c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  return table;
}

// Serves both directions: the readers compare its result with the stored value, and PutChunk
// appends it. Both must pass type and data together, without the length field.
std::uint32_t Crc(std::string_view bytes) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : bytes)
    c = CrcTable()[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// Does no bounds check; callers compare the offset with the size first.
std::uint32_t ReadU32(std::string_view bytes, std::size_t at) {
  return (std::uint32_t(static_cast<unsigned char>(bytes[at])) << 24) |
         (std::uint32_t(static_cast<unsigned char>(bytes[at + 1])) << 16) |
         (std::uint32_t(static_cast<unsigned char>(bytes[at + 2])) << 8) |
         std::uint32_t(static_cast<unsigned char>(bytes[at + 3]));
}

void PutU32(std::string& out, std::uint32_t v) {
  out.push_back(static_cast<char>(v >> 24));
  out.push_back(static_cast<char>(v >> 16));
  out.push_back(static_cast<char>(v >> 8));
  out.push_back(static_cast<char>(v));
}

// The checksum is taken from body, so body must hold exactly the type followed by the data.
void PutChunk(std::string& out, std::string_view type, std::string_view data) {
  PutU32(out, static_cast<std::uint32_t>(data.size()));
  std::string body(type);
  body.append(data);
  out.append(body);
  PutU32(out, Crc(body));
}

// EncodePlain copies rows without further checks, so this must hold first. The product is computed
// in size_t, which keeps large sides from overflowing int.
bool Fits(const Texture& t) {
  return t.width > 0 && t.height > 0 && (t.channels == 3 || t.channels == 4) &&
         t.pixels.size() >= static_cast<std::size_t>(t.width) * t.height * t.channels;
}

}  // namespace

// Works on a whole file or on its first 33 bytes, which is how ReadFile uses it. Width and height
// are written only on success.
bool ReadSize(std::string_view bytes, int& width, int& height, std::string& error) {
  if (bytes.size() < kSignature.size() || bytes.substr(0, kSignature.size()) != kSignature) {
    error = "not a PNG";
    return false;
  }
  if (bytes.size() < kHeaderBytes || ReadU32(bytes, 8) != 13 || bytes.substr(12, 4) != "IHDR") {
    error = "damaged PNG (no header)";
    return false;
  }
  // The type starts at 12 and the data takes 13 bytes, so the checksum covers 17 bytes and is
  // itself stored at 29. Width and height are the first two numbers of the data, at 16 and 20.
  if (Crc(bytes.substr(12, 17)) != ReadU32(bytes, 29)) {
    error = "damaged PNG (checksum)";
    return false;
  }
  const std::uint32_t w = ReadU32(bytes, 16), h = ReadU32(bytes, 20);
  if (w == 0 || h == 0 || w > static_cast<std::uint32_t>(kMaxSide) ||
      h > static_cast<std::uint32_t>(kMaxSide)) {
    error = "PNG of " + std::to_string(w) + " x " + std::to_string(h) + " pixels";
    return false;
  }
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

bool CheckStructure(std::string_view bytes, int& width, int& height, std::string& error) {
  if (!ReadSize(bytes, width, height, error)) return false;
  // ReadSize has proved that these 33 bytes exist, so the first subtraction below cannot wrap.
  std::size_t at = kHeaderBytes;
  bool data = false;
  while (true) {
    if (bytes.size() - at < 12) {
      error = "truncated PNG";
      return false;
    }
    const std::uint32_t length = ReadU32(bytes, at);
    // Must come before the substr and the checksum read, which rely on the whole chunk being
    // present.
    if (length > bytes.size() - at - 12) {
      error = "truncated PNG";
      return false;
    }
    const std::string_view typeAndData = bytes.substr(at + 4, 4 + length);
    if (Crc(typeAndData) != ReadU32(bytes, at + 8 + length)) {
      error = "damaged PNG (checksum)";
      return false;
    }
    const std::string_view type = typeAndData.substr(0, 4);
    // Steps over length, type, data and checksum. The check above keeps the new offset within the
    // bytes.
    at += 12 + length;
    if (type == "IDAT") data = true;
    if (type == "IEND") {
      if (!data) {
        error = "damaged PNG (no pixels)";
        return false;
      }
      return true;
    }
  }
}

std::string EncodePlain(const Texture& picture) {
  // The empty string is the failure signal that PngCodec::Encode turns into an error text.
  if (!Fits(picture)) return {};
  const std::size_t rowBytes = static_cast<std::size_t>(picture.width) * picture.channels;
  // Scanlines with filter 0, in stored deflate blocks of at most 65535 bytes, inside a zlib stream.
  std::string raw;
  raw.reserve((rowBytes + 1) * picture.height);
  for (int y = 0; y < picture.height; ++y) {
    raw.push_back('\0');
    raw.append(reinterpret_cast<const char*>(picture.pixels.data()) + rowBytes * y, rowBytes);
  }
  std::string z = {'\x78', '\x01'};
  // Fits guarantees at least one row, so there is at least one block and the last one carries the
  // final flag. A 128 x 128 RGBA picture gives 128 rows of 513 bytes, 65664 in all: a block of
  // 65535, then one of 129 with the header 01 81 00 7E FF.
  for (std::size_t at = 0; at < raw.size();) {
    const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
    const bool last = at + n == raw.size();
    z.push_back(last ? '\x01' : '\x00');
    z.push_back(static_cast<char>(n & 0xFF));
    z.push_back(static_cast<char>(n >> 8));
    z.push_back(static_cast<char>(~n & 0xFF));
    z.push_back(static_cast<char>((~n >> 8) & 0xFF));
    z.append(raw, at, n);
    at += n;
  }
  // Taking the remainder at each step keeps both sums below 65521, so they fit the two 16-bit
  // halves of the result.
  std::uint32_t a = 1, b = 0;
  for (unsigned char c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  // Written high byte first, unlike the block lengths above.
  PutU32(z, (b << 16) | a);

  std::string out(kSignature);
  std::string header;
  PutU32(header, static_cast<std::uint32_t>(picture.width));
  PutU32(header, static_cast<std::uint32_t>(picture.height));
  // 8 bits, RGB or RGBA, deflate, filter 0, no interlace.
  header.append({'\x08', picture.channels == 4 ? '\x06' : '\x02', '\x00', '\x00', '\x00'});
  PutChunk(out, "IHDR", header);
  PutChunk(out, "IDAT", z);
  PutChunk(out, "IEND", {});
  return out;
}

// Puts the text chunk just before the end chunk, so the picture data stays as it was. Bytes that
// do not finish with a standard IEND are returned unchanged. Adding a key twice keeps both chunks,
// and FindText returns the first.
std::string WithText(std::string_view bytes, std::string_view key, std::string_view value) {
  // The explicit length is needed because the chunk begins with zero bytes, at which a plain
  // literal would be cut off.
  constexpr std::string_view kEnd{"\0\0\0\0IEND\xae\x42\x60\x82", 12};
  if (bytes.size() < kEnd.size() || bytes.substr(bytes.size() - kEnd.size()) != kEnd)
    return std::string(bytes);
  std::string out(bytes.substr(0, bytes.size() - kEnd.size()));
  std::string data(key);
  data.push_back('\0');
  data.append(value);
  PutChunk(out, "tEXt", data);
  out.append(kEnd);
  return out;
}

// Gives the value of the first tEXt chunk with this key. An empty value comes back as an empty
// string, distinct from nullopt. A length that runs past the end stops the search.
std::optional<std::string> FindText(std::string_view bytes, std::string_view key) {
  std::size_t at = kSignature.size();
  // Adds to the offset instead of subtracting it from the size, since input shorter than the
  // signature would make the subtraction wrap.
  while (bytes.size() >= at + 12) {
    const std::uint32_t length = ReadU32(bytes, at);
    if (length > bytes.size() - at - 12) break;
    const std::string_view type = bytes.substr(at + 4, 4);
    const std::string_view data = bytes.substr(at + 8, length);
    // The longer-than-key test makes the read of data[key.size()] valid, and the zero byte there
    // stops a key "a" from matching a chunk keyed "ab".
    if (type == "tEXt" && data.size() > key.size() && data.substr(0, key.size()) == key &&
        data[key.size()] == '\0') {
      return std::string(data.substr(key.size() + 1));
    }
    if (type == "IEND") break;
    at += 12 + length;
  }
  return std::nullopt;
}

}  // namespace png

std::string PngCodec::Encode(const Texture& picture, std::string& error) const {
  std::string bytes = png::EncodePlain(picture);
  if (bytes.empty()) error = "empty picture";
  return bytes;
}

// Validates every chunk up to IEND, then returns a zeroed RGB texture of the stated size instead
// of the real pixels.
std::shared_ptr<Texture> PngCodec::Decode(std::string_view bytes, std::string& error) const {
  int w = 0, h = 0;
  if (!png::CheckStructure(bytes, w, h, error)) return nullptr;
  auto texture = std::make_shared<Texture>();
  texture->width = w;
  texture->height = h;
  texture->channels = 3;
  texture->pixels.assign(static_cast<std::size_t>(w) * h * 3, 0);
  return texture;
}

const PngCodec& PngCodec::Plain() {
  static const PngCodec plain;
  return plain;
}

// Looks for the engine at each call, so the answer can change when an engine starts or ends.
const PngCodec& PngCodec::Current() {
  if (Engine* e = Engine::TryCurrent()) return e->render().Png();
  return Plain();
}

const PngCodec& RenderBackend::Png() const {
  return PngCodec::Plain();
}

namespace images {
namespace {

bool WithinSide(int width, int height, int maxSide, std::string& error) {
  if (width <= maxSide && height <= maxSide) return true;
  error = "a picture of " + std::to_string(width) + " x " + std::to_string(height) +
          " pixels is larger than the game ever writes";
  return false;
}

// The longest a PNG of at most maxSide pixels a side can be: every pixel stored uncompressed with its
// alpha, and room for the chunks around them.
std::uintmax_t MaxFileBytes(int maxSide) {
  // The extra column leaves four bytes a row, more than the one filter byte needs. For 4096 this
  // gives 67125248 bytes plus 1048576 for the chunks, 68173824 in all.
  return static_cast<std::uintmax_t>(maxSide) * static_cast<std::uintmax_t>(maxSide + 1) * 4 + (1u << 20);
}

}  // namespace

int MaxPictureSide() {
  // Twice the longer screen side, kept between 4096 and kMaxSide. A 1920 x 1080 screen gives 3840,
  // raised to 4096; a 2560 x 1440 one gives 5120.
  return std::clamp(2 * std::max(Screen::width(), Screen::height()), 4096, png::kMaxSide);
}

std::shared_ptr<Texture> Decode(std::string_view bytes, int maxSide, std::string& error,
                                const PngCodec& codec) {
  int w = 0, h = 0;
  // The size is judged from the header before the codec runs, so an oversized picture is refused
  // without being unpacked. The order matters: w and h are set only when ReadSize succeeds.
  if (!png::ReadSize(bytes, w, h, error) || !WithinSide(w, h, maxSide, error)) return nullptr;
  auto texture = codec.Decode(bytes, error);
  if (!texture && error.empty()) error = "cannot decode the PNG";
  return texture;
}

// Reads in two steps, header first, so the limits apply before the full buffer is allocated. Until
// they pass, bytes is untouched; if the remaining read fails, it may hold partial content.
bool ReadFile(const std::filesystem::path& file, int maxSide, std::string& bytes, std::string& error) {
  auto fail = [&](const std::string& why) {
    error = file.string() + ": " + why;
    return false;
  };
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return fail("no picture file");
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec) return fail(ec.message());
  std::ifstream in(file, std::ios::binary);
  std::string header(png::kHeaderBytes, '\0');
  // A file shorter than the header is cut to what was really read, so ReadSize sees its true
  // length and not the zero padding.
  if (!in.read(header.data(), static_cast<std::streamsize>(header.size()))) header.resize(in.gcount());
  int w = 0, h = 0;
  std::string why;
  if (!png::ReadSize(header, w, h, why) || !WithinSide(w, h, maxSide, why)) return fail(why);
  // Must stay before the resize, which allocates as much as the file claims to hold.
  if (size > MaxFileBytes(maxSide)) return fail("far too long for a picture of its size");
  bytes = std::move(header);
  bytes.resize(static_cast<std::size_t>(size));
  // The stream already stands after the header, so just the remainder is read, in behind it. A
  // file of exactly 33 bytes has nothing left to read.
  if (size > png::kHeaderBytes &&
      !in.read(bytes.data() + png::kHeaderBytes, static_cast<std::streamsize>(size - png::kHeaderBytes)))
    return fail("cannot be read");
  return true;
}

std::shared_ptr<Texture> Load(const std::filesystem::path& file, int maxSide, std::string& error,
                              const PngCodec& codec) {
  std::string bytes;
  if (!ReadFile(file, maxSide, bytes, error)) return nullptr;
  std::string why;
  auto texture = Decode(bytes, maxSide, why, codec);
  // ReadFile puts the path into its own errors, but Decode knows no path, so it is added here.
  if (!texture) error = file.string() + ": " + why;
  return texture;
}

// Averages blocks of source pixels. The picture is returned as a plain copy when it already fits,
// when maxSide is not positive, or when its channels or buffer length do not match its size.
Texture Downscale(const Texture& picture, int maxSide) {
  const int longest = std::max(picture.width, picture.height);
  if (maxSide <= 0 || longest <= maxSide || picture.channels < 1 || picture.channels > 4 ||
      picture.pixels.size() < static_cast<std::size_t>(picture.width) * picture.height * picture.channels)
    return picture;
  const double scale = static_cast<double>(maxSide) / longest;
  Texture out;
  out.channels = picture.channels;
  // One scale for both sides keeps the proportions: 4000 x 3000 with a limit of 1000 becomes 1000
  // x 750. The lower bound saves very thin pictures: 5000 x 1 with a limit of 100 would otherwise
  // round to a height of 0.
  out.width = std::clamp(static_cast<int>(picture.width * scale + 0.5), 1, maxSide);
  out.height = std::clamp(static_cast<int>(picture.height * scale + 0.5), 1, maxSide);
  out.pixels.resize(static_cast<std::size_t>(out.width) * out.height * out.channels);
  const int c = picture.channels;
  for (int y = 0; y < out.height; ++y) {
    // One output row's end uses the same formula as the next row's start, so source rows are
    // neither skipped nor counted twice. Five rows shrunk to two are split into 0-1 and 2-4. The
    // product is taken in long long to avoid overflow.
    const int y0 = static_cast<int>(static_cast<long long>(y) * picture.height / out.height);
    const int y1 =
        std::max(y0 + 1, static_cast<int>(static_cast<long long>(y + 1) * picture.height / out.height));
    for (int x = 0; x < out.width; ++x) {
      const int x0 = static_cast<int>(static_cast<long long>(x) * picture.width / out.width);
      const int x1 =
          std::max(x0 + 1, static_cast<int>(static_cast<long long>(x + 1) * picture.width / out.width));
      std::uint64_t sum[4] = {0, 0, 0, 0};
      for (int sy = y0; sy < y1; ++sy) {
        const std::uint8_t* row =
            picture.pixels.data() + (static_cast<std::size_t>(sy) * picture.width + x0) * c;
        for (int sx = x0; sx < x1; ++sx, row += c) {
          for (int k = 0; k < c; ++k)
            sum[k] += row[k];
        }
      }
      // At least 1, because both ranges hold at least one pixel. Adding half of it before dividing
      // rounds to nearest: 10, 10, 11, 11 sum to 42, and (42 + 2) / 4 gives 11 where plain
      // division gives 10.
      const std::uint64_t count = static_cast<std::uint64_t>(y1 - y0) * static_cast<std::uint64_t>(x1 - x0);
      std::uint8_t* dst = out.pixels.data() + (static_cast<std::size_t>(y) * out.width + x) * c;
      for (int k = 0; k < c; ++k)
        dst[k] = static_cast<std::uint8_t>((sum[k] + count / 2) / count);
    }
  }
  return out;
}

// Takes the image by value and moves its pixels on, so a caller that passes an rvalue avoids
// copying them. Modify() is called last, once size and pixels are in place.
std::shared_ptr<Texture> ToTexture(RgbImage image) {
  auto texture = std::make_shared<Texture>();
  texture->width = image.width;
  texture->height = image.height;
  texture->channels = 3;
  texture->pixels = std::move(image.pixels);
  texture->Modify();
  return texture;
}

// Encoding finishes before the file is touched, so a picture that cannot be encoded leaves an
// existing file as it was.
bool WritePng(const std::filesystem::path& file, const Texture& picture, std::string& error,
              const PngCodec& codec) {
  const std::string bytes = codec.Encode(picture, error);
  if (bytes.empty()) {
    if (error.empty()) error = "cannot encode the picture";
    return false;
  }
  // Exceptions from the write become a false return with their text in error, so callers have one
  // way of seeing failure.
  try {
    WriteFileAtomically(file, bytes, Existing::Replace, Access::Shared);
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
  return true;
}

}  // namespace images

}  // namespace engine
