/*
 * Builds and checks PNG bytes by hand, and routes the public encode and decode calls. EncodeToPNG
 * and LoadImage go to the running engine's render backend; with no engine, encoding falls to
 * EncodePlain and decoding to a temporary NullRenderBackend. The RenderBackend methods defined
 * here are the plain versions: EncodePng forwards to EncodePlain, and DecodePng relies on
 * CheckStructure for validation and the size. The chunk reader and writer share the same checksum
 * code.
 */
#include "platform/engine/image_conversion.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/engine/engine.h"
#include "platform/engine/null_backends.h"

namespace engine {

namespace png {
namespace {

constexpr std::string_view kSignature{"\x89PNG\r\n\x1a\n", 8};

// The table is built on the first call and kept for the rest of the run. An entry is its index
// pushed through eight shift steps: 128 shifts down to 1 in seven of them, and the eighth makes
// entry 128 equal 0xEDB88320.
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

// The all-ones start and the final inversion are part of PNG's CRC-32; dropping either makes other
// readers reject the file. Empty input gives 0.
std::uint32_t Crc(std::string_view bytes) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : bytes)
    c = CrcTable()[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// Big-endian, as PNG stores its numbers: 00 00 01 00 reads as 256. The caller must make sure four
// bytes exist at the offset. Without the unsigned char casts a byte of 0x80 or more could
// sign-extend and spoil the higher bits.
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

// The length field counts the data alone, while the checksum covers type and data, hence the
// joined body. The type must be four characters long. With empty data the chunk takes 12 bytes.
void PutChunk(std::string& out, std::string_view type, std::string_view data) {
  PutU32(out, static_cast<std::uint32_t>(data.size()));
  std::string body(type);
  body.append(data);
  out.append(body);
  PutU32(out, Crc(body));
}

}  // namespace

// Walks chunk by chunk and returns at IEND. Width and height are set as soon as the header passes,
// so they may hold values even when a later chunk fails; use them only after true.
bool CheckStructure(std::string_view bytes, int& width, int& height, std::string& error) {
  if (bytes.size() < kSignature.size() || bytes.substr(0, kSignature.size()) != kSignature) {
    error = "not a PNG";
    return false;
  }
  std::size_t at = kSignature.size();
  bool first = true, data = false;
  while (true) {
    // An empty chunk still takes 12 bytes: length, type and checksum. The offset cannot pass the
    // end, so the subtraction does not wrap. A file that runs out before IEND also stops here.
    if (bytes.size() - at < 12) {
      error = "truncated PNG";
      return false;
    }
    const std::uint32_t length = ReadU32(bytes, at);
    // Comparing with what is left avoids adding to a length that may be huge. With 20 bytes left,
    // a length of 8 passes and 9 is refused.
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
    if (first) {
      if (type != "IHDR" || length != 13) {
        error = "damaged PNG (no header)";
        return false;
      }
      const std::uint32_t w = ReadU32(bytes, at + 8), h = ReadU32(bytes, at + 12);
      // Checked while still unsigned, before the casts to int. The limit also bounds DecodePng's
      // allocation: 8192 x 8192 x 3 is 201326592 bytes.
      if (w == 0 || h == 0 || w > ImageConversion::kMaxSide || h > ImageConversion::kMaxSide) {
        error = "PNG of " + std::to_string(w) + " x " + std::to_string(h) + " pixels";
        return false;
      }
      width = static_cast<int>(w);
      height = static_cast<int>(h);
      first = false;
    }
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

std::string EncodePlain(const RgbImage& image) {
  const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 3;
  // A pixel buffer longer than the size needs is accepted and its tail ignored; a shorter one
  // gives an empty result, since the row copies below do no checks of their own.
  if (image.width <= 0 || image.height <= 0 || image.pixels.size() < rowBytes * image.height) return {};
  // Scanlines with filter 0, in stored deflate blocks of at most 65535 bytes, inside a zlib stream.
  std::string raw;
  raw.reserve((rowBytes + 1) * image.height);
  for (int y = 0; y < image.height; ++y) {
    raw.push_back('\0');
    raw.append(reinterpret_cast<const char*>(image.pixels.data()) + rowBytes * y, rowBytes);
  }
  std::string z = {'\x78', '\x01'};
  for (std::size_t at = 0; at < raw.size() || at == 0;) {
    // A stored block has a 16-bit length, so long data is split. A 200 x 200 picture has 601 bytes
    // a row and 120200 in all, giving blocks of 65535 and 54665. The five bytes before the data
    // are the final-block flag, the length low byte first, and its complement.
    const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
    const bool last = at + n == raw.size();
    z.push_back(last ? '\x01' : '\x00');
    z.push_back(static_cast<char>(n & 0xFF));
    z.push_back(static_cast<char>(n >> 8));
    z.push_back(static_cast<char>(~n & 0xFF));
    z.push_back(static_cast<char>((~n >> 8) & 0xFF));
    z.append(raw, at, n);
    at += n;
    if (last) break;
  }
  // Adler-32, which zlib wants over the uncompressed scanlines, not over the blocks. One black
  // pixel is four zero bytes, so a stays 1, b reaches 4 and the sum is 0x00040001.
  std::uint32_t a = 1, b = 0;
  for (unsigned char c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  PutU32(z, (b << 16) | a);

  std::string out(kSignature);
  std::string header;
  PutU32(header, static_cast<std::uint32_t>(image.width));
  PutU32(header, static_cast<std::uint32_t>(image.height));
  header.append({'\x08', '\x02', '\x00', '\x00', '\x00'});  // 8 bits, RGB, deflate, filter 0, no interlace
  PutChunk(out, "IHDR", header);
  PutChunk(out, "IDAT", z);
  PutChunk(out, "IEND", {});
  return out;
}

}  // namespace png

std::string RenderBackend::EncodePng(const RgbImage& image) {
  return png::EncodePlain(image);
}

// No pixels are unpacked: once the structure passes, the texture gets the file's size and zeroed
// RGB, whatever colour format the file has.
std::shared_ptr<Texture> RenderBackend::DecodePng(std::string_view bytes, std::string& error) {
  int w = 0, h = 0;
  if (!png::CheckStructure(bytes, w, h, error)) return nullptr;
  auto texture = std::make_shared<Texture>();
  texture->width = w;
  texture->height = h;
  texture->channels = 3;
  texture->pixels.assign(static_cast<std::size_t>(w) * h * 3, 0);
  return texture;
}

std::string ImageConversion::EncodeToPNG(const RgbImage& image) {
  if (Engine* e = Engine::TryCurrent()) return e->render().EncodePng(image);
  return png::EncodePlain(image);
}

// The reason is collected locally, so error may be null and is written only on failure. A decoder
// that gives no reason gets a general one.
std::shared_ptr<Texture> ImageConversion::LoadImage(std::string_view bytes, std::string* error) {
  std::string reason;
  std::shared_ptr<Texture> texture;
  if (Engine* e = Engine::TryCurrent()) {
    texture = e->render().DecodePng(bytes, reason);
  } else {
    NullRenderBackend plain;
    texture = plain.DecodePng(bytes, reason);
  }
  if (!texture && error) *error = reason.empty() ? "cannot decode the PNG" : reason;
  return texture;
}

}  // namespace engine
