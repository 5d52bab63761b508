#include "care/room_screenshot.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/engine/application.h"
#include "platform/engine/atomic_file.h"
#include "platform/engine/image_conversion.h"

namespace room_screenshot {
namespace {

// Larger than any screen's picture: a file beyond it is not ours.
constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

}  // namespace

std::filesystem::path Path(int slot) {
  return engine::Application::DataFolder() / ("interior_ss" + std::to_string(slot) + ".PNG");
}

bool Write(const engine::RgbImage& image, int slot, std::string& error) {
  const std::string png = engine::ImageConversion::EncodeToPNG(image);
  if (png.empty()) {
    error = "cannot encode the picture of " + std::to_string(image.width) + " x " +
            std::to_string(image.height) + " pixels";
    return false;
  }
  try {
    engine::WriteFileAtomically(Path(slot), png);
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
  return true;
}

std::shared_ptr<engine::Texture> Read(int slot, int maxHeight, std::string& error) {
  const std::filesystem::path file = Path(slot);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    if (std::filesystem::exists(file, ec)) error = file.string() + ": not a file";
    return nullptr;
  }
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec || size > kMaxFileBytes) {
    error = file.string() + (ec ? ": " + ec.message() : ": too large for a screenshot");
    return nullptr;
  }
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in && !in.eof()) {
    error = file.string() + ": cannot be read";
    return nullptr;
  }
  std::string reason;
  auto texture = engine::ImageConversion::LoadImage(bytes, &reason);
  if (!texture) {
    error = file.string() + ": " + reason;
    return nullptr;
  }
  return Shrink(std::move(texture), maxHeight);
}

std::shared_ptr<engine::Texture> Shrink(std::shared_ptr<engine::Texture> texture, int maxHeight) {
  if (!texture || maxHeight <= 0 || texture->height <= maxHeight) return texture;
  const int f = (texture->height + maxHeight - 1) / maxHeight;
  const int ch = texture->channels;
  auto out = std::make_shared<engine::Texture>();
  out->width = std::max(1, texture->width / f);
  out->height = std::max(1, texture->height / f);
  out->channels = ch;
  out->pixels.resize(static_cast<std::size_t>(out->width) * out->height * ch);
  for (int y = 0; y < out->height; ++y) {
    for (int x = 0; x < out->width; ++x) {
      for (int c = 0; c < ch; ++c) {
        unsigned sum = 0, n = 0;
        for (int dy = 0; dy < f; ++dy) {
          const int sy = y * f + dy;
          if (sy >= texture->height) break;
          for (int dx = 0; dx < f; ++dx) {
            const int sx = x * f + dx;
            if (sx >= texture->width) break;
            sum += texture->pixels[(static_cast<std::size_t>(sy) * texture->width + sx) * ch + c];
            ++n;
          }
        }
        out->pixels[(static_cast<std::size_t>(y) * out->width + x) * ch + c] =
            static_cast<std::uint8_t>(n ? (sum + n / 2) / n : 0);
      }
    }
  }
  return out;
}

}  // namespace room_screenshot
