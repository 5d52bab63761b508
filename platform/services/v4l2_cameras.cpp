/*
 * Finds the V4L2 nodes that capture video and reads RGB pictures from them, with all device access
 * going through V4l2Io. Devices opens each node just long enough to query it. Open opens the
 * chosen node again, negotiates the format and hands the descriptor to a V4l2LiveCamera, which
 * closes it in its destructor. Each Update of that camera reads into a private buffer and copies
 * only a complete frame into the shared texture.
 */
#include "platform/services/v4l2_cameras.h"

#include <fcntl.h>
#include <libv4l2.h>
#include <linux/videodev2.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <utility>

#include "platform/engine/log.h"

namespace services {
namespace {

constexpr int kWantWidth = 640, kWantHeight = 480;
// Bounds what the driver may answer: the texture needs at most 8192 x 8192 x 3 = 201,326,592
// bytes, and both sides fit an int.
constexpr std::uint32_t kMaxSide = 8192;

class LibV4l2Io final : public V4l2Io {
 public:
  // Close-on-exec keeps helper programs from inheriting the camera's descriptor and holding the
  // device open.
  int Open(const std::string& path, int flags) override { return v4l2_open(path.c_str(), flags | O_CLOEXEC); }
  int Close(int fd) override { return v4l2_close(fd); }
  int Ioctl(int fd, unsigned long request, void* arg) override {
    int r;
    // A signal can interrupt the call before it is done; only that case is repeated, and other
    // errors go back with errno intact.
    do {
      r = v4l2_ioctl(fd, request, arg);
    } while (r < 0 && errno == EINTR);
    return r;
  }
  long Read(int fd, void* buffer, std::size_t size) override { return v4l2_read(fd, buffer, size); }
  std::vector<std::string> DeviceNodes() override {
    std::vector<std::pair<int, std::string>> nodes;
    std::error_code ec;
    // If /dev cannot be opened, ec takes the error and the loop has no entries, so the result is
    // an empty list.
    for (const auto& entry : std::filesystem::directory_iterator("/dev", ec)) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("video", 0) != 0 || name.size() == 5) continue;
      int number = 0;
      const auto [end, err] = std::from_chars(name.data() + 5, name.data() + name.size(), number);
      // The whole rest must be a number that fits an int: "video2" passes, "video2a" does not.
      if (err != std::errc() || end != name.data() + name.size()) continue;
      nodes.emplace_back(number, entry.path().string());
    }
    // Pairs sort by number first, which puts video2 before video10; sorting by name would reverse
    // them.
    std::sort(nodes.begin(), nodes.end());
    std::vector<std::string> out;
    for (auto& n : nodes)
      out.push_back(std::move(n.second));
    return out;
  }
};

// Takes errno as saved right after the failed call. Codes not listed, such as EACCES, become
// Failed.
CameraError FromErrno(int e) {
  switch (e) {
    case ENOENT:
    case ENODEV:
    case ENXIO:
    case ENOTTY:
      return CameraError::NoDevice;
    case EBUSY:
      return CameraError::DeviceBusy;
    default:
      return CameraError::Failed;
  }
}

// True when the node captures video (and is not, say, a metadata node of the same camera).
bool Captures(V4l2Io& io, int fd, std::string& card) {
  v4l2_capability cap{};
  if (io.Ioctl(fd, VIDIOC_QUERYCAP, &cap) != 0) return false;
  // capabilities describes the whole device, device_caps just this node. Without the choice, a
  // metadata node could pass because its sibling captures video.
  const std::uint32_t caps = (cap.capabilities & V4L2_CAP_DEVICE_CAPS) ? cap.device_caps : cap.capabilities;
  // The name sits in a fixed array, so the length is bounded by the array's size in case no
  // terminator is found.
  card.assign(reinterpret_cast<const char*>(cap.card),
              strnlen(reinterpret_cast<const char*>(cap.card), sizeof cap.card));
  // Streaming alone is enough, because libv4l2 emulates read() on top of it.
  return (caps & V4L2_CAP_VIDEO_CAPTURE) != 0 && (caps & (V4L2_CAP_READWRITE | V4L2_CAP_STREAMING)) != 0;
}

class V4l2LiveCamera final : public LiveCamera {
 public:
  V4l2LiveCamera(std::shared_ptr<V4l2Io> io, int fd, std::string path, const v4l2_pix_format& format)
      : io_(std::move(io)), fd_(fd), path_(std::move(path)), texture_(std::make_shared<engine::Texture>()) {
    width_ = static_cast<int>(format.width);
    height_ = static_cast<int>(format.height);
    // Drivers may pad rows. At width 640 a row needs 1920 bytes: a reported 0 gives 1920, a
    // reported 2048 stays 2048.
    stride_ = std::max<std::size_t>(format.bytesperline, static_cast<std::size_t>(width_) * 3);
    // At least stride times height, so the row copies in Update stay inside the buffer whatever
    // sizeimage says.
    frame_.resize(std::max<std::size_t>(format.sizeimage, stride_ * height_));
    texture_->channels = 3;
  }
  ~V4l2LiveCamera() override { io_->Close(fd_); }

  std::shared_ptr<engine::Texture> texture() const override { return texture_; }

  bool Update() override {
    if (failed_) return false;
    const long n = io_->Read(fd_, frame_.data(), frame_.size());
    if (n < 0) {
      if (errno == EAGAIN || errno == EINTR) return false;  // no new frame yet
      // Permanent: later calls return at once, the warning is logged once, and the texture keeps
      // its last picture.
      failed_ = true;
      engine::Log::Warning("camera " + path_ + ": " + std::strerror(errno) + "; no more pictures from it");
      return false;
    }
    // With a stride of 1920 and 480 rows, 921,600 bytes give 480 rows; one byte less gives 479 and
    // the frame is dropped.
    const std::size_t rows = std::min<std::size_t>(static_cast<std::size_t>(n) / stride_, height_);
    if (rows < static_cast<std::size_t>(height_)) return false;  // a short frame: keep the last one
    texture_->width = width_;
    texture_->height = height_;
    texture_->pixels.resize(static_cast<std::size_t>(width_) * height_ * 3);
    for (int y = 0; y < height_; ++y) {
      // Copies the visible bytes of each row and leaves the padding behind, so the texture's rows
      // are tightly packed.
      std::memcpy(texture_->pixels.data() + static_cast<std::size_t>(y) * width_ * 3,
                  frame_.data() + y * stride_, static_cast<std::size_t>(width_) * 3);
    }
    texture_->Modify();
    return true;
  }

 private:
  // Shared, so that the destructor can still close the descriptor after the V4l2Cameras that
  // opened it is gone.
  std::shared_ptr<V4l2Io> io_;
  int fd_;
  std::string path_;
  std::shared_ptr<engine::Texture> texture_;
  int width_ = 0, height_ = 0;
  std::size_t stride_ = 0;
  std::vector<std::uint8_t> frame_;
  bool failed_ = false;
};

}  // namespace

std::shared_ptr<V4l2Io> MakeLibV4l2Io() {
  return std::make_shared<LibV4l2Io>();
}

V4l2Cameras::V4l2Cameras(std::shared_ptr<V4l2Io> io) : io_(std::move(io)) {}

std::vector<CameraDevice> V4l2Cameras::Devices() {
  std::vector<CameraDevice> out;
  for (const std::string& node : io_->DeviceNodes()) {
    const int fd = io_->Open(node, O_RDWR | O_NONBLOCK);
    if (fd < 0) continue;
    std::string card;
    // The name is for display and may repeat between equal cameras; Open goes by the path.
    if (Captures(*io_, fd, card)) out.push_back({card.empty() ? node : card, node});
    io_->Close(fd);
  }
  return out;
}

std::unique_ptr<LiveCamera> V4l2Cameras::Open(const CameraDevice& device, CameraError& error) {
  error = CameraError::None;
  const int fd = io_->Open(device.path, O_RDWR | O_NONBLOCK);
  if (fd < 0) {
    error = FromErrno(errno);
    return nullptr;
  }
  // Until a V4l2LiveCamera owns the descriptor, each failing exit must come through here to close
  // it. The reason is evaluated before the body runs, so Close cannot disturb the errno it was
  // derived from.
  auto give_up = [&](CameraError why) -> std::unique_ptr<LiveCamera> {
    io_->Close(fd);
    error = why;
    return nullptr;
  };
  std::string card;
  if (!Captures(*io_, fd, card)) return give_up(CameraError::NoDevice);

  v4l2_format format{};
  format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  format.fmt.pix.width = kWantWidth;
  format.fmt.pix.height = kWantHeight;
  format.fmt.pix.pixelformat = V4L2_PIX_FMT_RGB24;
  format.fmt.pix.field = V4L2_FIELD_ANY;
  // The driver writes what it will really deliver back into format. Success does not mean the
  // request was met, hence the checks that follow.
  if (io_->Ioctl(fd, VIDIOC_S_FMT, &format) != 0) {
    return give_up(errno == EBUSY    ? CameraError::DeviceBusy
                   : errno == EINVAL ? CameraError::UnsupportedFormat
                                     : CameraError::Failed);
  }
  const v4l2_pix_format& pix = format.fmt.pix;
  // Separate or interlaced fields are refused because Update copies the buffer as one whole
  // picture, top row to bottom row.
  if (pix.pixelformat != V4L2_PIX_FMT_RGB24 || pix.width == 0 || pix.height == 0 || pix.width > kMaxSide ||
      pix.height > kMaxSide || (pix.field != V4L2_FIELD_NONE && pix.field != V4L2_FIELD_ANY)) {
    return give_up(CameraError::UnsupportedFormat);
  }
  return std::make_unique<V4l2LiveCamera>(io_, fd, device.path, pix);
}

}  // namespace services
