#include "platform/sdl/desktop_gallery.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/engine/log.h"
#include "platform/sdl/png_writer.h"
#include "platform/services/pictures_folder.h"

namespace sdl {
namespace {

constexpr std::uintmax_t kMaxFileBytes = 256u << 20;  // larger files are refused unread
constexpr int kMaxNumber = 1000000;

// A single file or folder name: no separators, not "." or "..".
bool PlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

bool EndsWith(std::string_view s, std::string_view end) {
  if (s.size() < end.size()) return false;
  for (std::size_t i = 0; i < end.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(s[s.size() - end.size() + i])) != end[i]) return false;
  }
  return true;
}

void Sync(const std::filesystem::path& path, int flags) {
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Moves the finished file to target unless target exists; false with errno EEXIST when it does.
bool PublishWithoutReplacing(const std::filesystem::path& temp, const std::filesystem::path& target) {
  if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return false;
  // The file system cannot refuse a rename over a file: a hard link refuses, where it exists.
  if (::link(temp.c_str(), target.c_str()) == 0) {
    ::unlink(temp.c_str());
    return true;
  }
  if (errno == EEXIST) return false;
  std::error_code ec;
  if (std::filesystem::exists(target, ec)) {
    errno = EEXIST;
    return false;
  }
  std::filesystem::rename(temp, target, ec);
  return !ec;
}

}  // namespace

DesktopGallery::DesktopGallery(std::filesystem::path picturesFolder) : pictures_(std::move(picturesFolder)) {}

std::unique_ptr<DesktopGallery> DesktopGallery::ForThisDesktop() {
  auto folder = services::ResolvePicturesFolder(services::DesktopPicturesHints());
  engine::Log::Info("pictures folder: " + (folder.empty() ? std::string("(none)") : folder.string()));
  return std::make_unique<DesktopGallery>(std::move(folder));
}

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
  if (picture.width <= 0 || picture.height <= 0 || (picture.channels != 3 && picture.channels != 4) ||
      picture.pixels.size() < static_cast<std::size_t>(picture.width) * picture.height * picture.channels)
    return fail("empty picture");

  const std::filesystem::path dir = pictures_ / album;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec || !std::filesystem::is_directory(dir, ec)) return fail("cannot make the folder " + dir.string());

  std::string tempName = (dir / ".incoming-XXXXXX").string();
  const int fd = ::mkstemp(tempName.data());
  if (fd < 0) return fail("cannot write into " + dir.string() + ": " + std::strerror(errno));
  ::fchmod(fd, 0644);  // a picture like any other in the folder, not a private temporary file
  ::close(fd);
  const std::filesystem::path temp = tempName;

  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint8_t*>(picture.pixels.data()), picture.width, picture.height, picture.channels * 8,
      picture.width * picture.channels,
      picture.channels == 3 ? SDL_PIXELFORMAT_RGB24 : SDL_PIXELFORMAT_RGBA32);
  bool written = false;
  if (surface != nullptr) {
    written = (png ? IMG_SavePNG(surface, temp.c_str()) : IMG_SaveJPG(surface, temp.c_str(), 90)) == 0;
    SDL_FreeSurface(surface);
  }
  if (!written) {
    std::filesystem::remove(temp, ec);
    return fail("cannot encode the picture: " + std::string(SDL_GetError()));
  }
  Sync(temp, O_RDONLY);

  const bool numbered = filenamePattern.find("{0}") != std::string::npos;
  for (int n = 1; n <= kMaxNumber; ++n) {
    const std::filesystem::path target = dir / services::NumberedName(filenamePattern, n);
    if (!numbered) {
      std::filesystem::rename(temp, target, ec);
      if (ec) break;
      Sync(dir, O_RDONLY | O_DIRECTORY);
      return target.string();
    }
    if (std::filesystem::exists(target, ec) || std::filesystem::is_symlink(target, ec)) continue;
    if (PublishWithoutReplacing(temp, target)) {
      Sync(dir, O_RDONLY | O_DIRECTORY);
      return target.string();
    }
    if (errno != EEXIST) break;  // taken meanwhile: try the next number; anything else ends the save
  }
  const std::string why = std::strerror(errno);
  std::filesystem::remove(temp, ec);
  return fail("cannot store the picture in " + dir.string() + ": " + why);
}

std::shared_ptr<engine::Texture> DesktopGallery::LoadImageAtPath(const std::string& path, int maxSize) {
  auto fail = [&](const std::string& why) -> std::shared_ptr<engine::Texture> {
    engine::Log::Warning("gallery: " + path + ": " + why);
    return nullptr;
  };
  std::error_code ec;
  if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return fail("no such file");
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || size > kMaxFileBytes) return fail("too large");
  std::ifstream in(path, std::ios::binary);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return fail("cannot read it");
  std::string error;
  auto texture = DecodePng(bytes, error);
  if (!texture) return fail(error);
  if (maxSize > 0 && std::max(texture->width, texture->height) > maxSize)
    return std::make_shared<engine::Texture>(FitWithin(*texture, maxSize));
  return texture;
}

engine::Texture FitWithin(const engine::Texture& picture, int maxSide) {
  const int longest = std::max(picture.width, picture.height);
  if (maxSide <= 0 || longest <= maxSide || picture.channels < 1 || picture.channels > 4 ||
      picture.pixels.size() < static_cast<std::size_t>(picture.width) * picture.height * picture.channels)
    return picture;
  const double scale = static_cast<double>(maxSide) / longest;
  engine::Texture out;
  out.channels = picture.channels;
  out.width = std::clamp(static_cast<int>(picture.width * scale + 0.5), 1, maxSide);
  out.height = std::clamp(static_cast<int>(picture.height * scale + 0.5), 1, maxSide);
  out.pixels.resize(static_cast<std::size_t>(out.width) * out.height * out.channels);
  const int c = picture.channels;
  for (int y = 0; y < out.height; ++y) {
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
      const std::uint64_t count = static_cast<std::uint64_t>(y1 - y0) * static_cast<std::uint64_t>(x1 - x0);
      std::uint8_t* dst = out.pixels.data() + (static_cast<std::size_t>(y) * out.width + x) * c;
      for (int k = 0; k < c; ++k)
        dst[k] = static_cast<std::uint8_t>((sum[k] + count / 2) / count);
    }
  }
  return out;
}

}  // namespace sdl
