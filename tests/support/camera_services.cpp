/*
 * Feeds scene tests with camera frames from a queue and keeps their pictures in a plain folder.
 * FakeCameras::Open passes its queued frames to a FakeLiveCamera, which plays them one per Update
 * into a single shared texture. On the gallery side Write and ReadPicture share one file form, so
 * a change to the header in one needs the same change in the other.
 */
#include "tests/support/camera_services.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace test_support {
namespace {

void Write(const std::filesystem::path& file, const engine::Texture& t) {
  std::ofstream out(file, std::ios::binary);
  out << "picture " << t.width << ' ' << t.height << ' ' << t.channels << '\n';
  out.write(reinterpret_cast<const char*>(t.pixels.data()), static_cast<std::streamsize>(t.pixels.size()));
}

class FakeLiveCamera : public services::LiveCamera {
 public:
  FakeLiveCamera(std::shared_ptr<int> open, std::deque<engine::Texture> frames)
      : open_(std::move(open)), frames_(std::move(frames)), texture_(std::make_shared<engine::Texture>()) {
    ++*open_;
  }
  ~FakeLiveCamera() override { --*open_; }
  std::shared_ptr<engine::Texture> texture() const override { return texture_; }
  // The frame is copied into the texture already handed out, so holders of texture() see it
  // without asking again. When the queue is empty the last frame stays and the answer is false.
  bool Update() override {
    if (frames_.empty()) return false;
    const engine::Texture next = std::move(frames_.front());
    frames_.pop_front();
    texture_->width = next.width;
    texture_->height = next.height;
    texture_->channels = next.channels;
    texture_->pixels = next.pixels;
    texture_->Modify();
    return true;
  }

 private:
  std::shared_ptr<int> open_;
  std::deque<engine::Texture> frames_;
  std::shared_ptr<engine::Texture> texture_;
};

}  // namespace

void FolderGallery::WritePicture(const std::filesystem::path& file, int w, int h, std::uint8_t grey) {
  engine::Texture t;
  t.width = w;
  t.height = h;
  t.channels = 3;
  t.pixels.assign(static_cast<std::size_t>(w) * h * 3, grey);
  Write(file, t);
}

std::shared_ptr<engine::Texture> FolderGallery::ReadPicture(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string word;
  auto t = std::make_shared<engine::Texture>();
  // The single get() takes just the line end. Skipping white space here would also swallow leading
  // pixel bytes such as 10 or 32.
  if (!(in >> word >> t->width >> t->height >> t->channels) || word != "picture" || in.get() != '\n')
    return nullptr;
  // The sizes are checked before they are used to reserve memory, so a damaged header can ask for
  // 400 million bytes at most.
  if (t->width <= 0 || t->height <= 0 || t->width > 10000 || t->height > 10000 || t->channels < 3 ||
      t->channels > 4)
    return nullptr;
  t->pixels.resize(static_cast<std::size_t>(t->width) * t->height * t->channels);
  // A file with too few pixel bytes is refused; extra bytes at the end are ignored.
  if (!in.read(reinterpret_cast<char*>(t->pixels.data()), static_cast<std::streamsize>(t->pixels.size())))
    return nullptr;
  return t;
}

std::string FolderGallery::SaveImageToGallery(const engine::Texture& picture, const std::string& album,
                                              const std::string& filenamePattern) {
  if (failSaves) return {};
  const std::filesystem::path dir = pictures_ / album;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // Takes the first free number and overwrites nothing: with 1 and 2 present, the picture becomes
  // 3.
  for (int n = 1;; ++n) {
    const std::filesystem::path file = dir / services::NumberedName(filenamePattern, n);
    if (std::filesystem::exists(file)) continue;
    Write(file, picture);
    saved.push_back(file.string());
    return file.string();
  }
}

std::shared_ptr<engine::Texture> FolderGallery::LoadImageAtPath(const std::string& path, int maxSize) {
  // Noted before reading, so failed loads are listed too.
  loads.emplace_back(path, maxSize);
  auto t = ReadPicture(path);
  if (!t) return nullptr;
  const int longest = std::max(t->width, t->height);
  // The longer side becomes maxSize: 4000 x 3000 at 1000 gives 1000 x 750. A side that would round
  // down to 0 is kept at 1.
  if (maxSize > 0 && longest > maxSize) {  // the size a scaled-down picture gets; its pixels do not matter
    t->width = std::max(1, t->width * maxSize / longest);
    t->height = std::max(1, t->height * maxSize / longest);
    t->pixels.assign(static_cast<std::size_t>(t->width) * t->height * t->channels, 0);
  }
  return t;
}

std::unique_ptr<services::LiveCamera> FakeCameras::Open(const services::CameraDevice& device,
                                                        services::CameraError& error) {
  opened.push_back(device.path);
  error = openError;
  if (openError != services::CameraError::None) return nullptr;
  // The frames move into this camera, so a later one needs new frames queued.
  return std::make_unique<FakeLiveCamera>(open_, std::move(frames));
}

}  // namespace test_support
