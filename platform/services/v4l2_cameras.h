#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/device_cameras.h"

namespace services {

// The system calls the camera code makes, so that tests can answer them. Each returns what the call of
// the same name returns (-1 with errno on failure).
class V4l2Io {
 public:
  virtual ~V4l2Io() = default;
  virtual int Open(const std::string& path, int flags) = 0;
  virtual int Close(int fd) = 0;
  virtual int Ioctl(int fd, unsigned long request, void* arg) = 0;
  virtual long Read(int fd, void* buffer, std::size_t size) = 0;
  // The video device nodes present now ("/dev/video0", "/dev/video2", ...), by number.
  virtual std::vector<std::string> DeviceNodes() = 0;
};

// The calls through libv4l2, which converts whatever the camera sends into RGB.
std::shared_ptr<V4l2Io> MakeLibV4l2Io();

// The desktop's cameras: every V4L2 node that captures video. A camera opens at 640 x 480 RGB (or the
// size the driver offers instead) and is read without blocking, once a frame, on the main thread.
class V4l2Cameras final : public DeviceCameras {
 public:
  explicit V4l2Cameras(std::shared_ptr<V4l2Io> io = MakeLibV4l2Io());
  std::vector<CameraDevice> Devices() override;
  std::unique_ptr<LiveCamera> Open(const CameraDevice& device, CameraError& error) override;

 private:
  std::shared_ptr<V4l2Io> io_;
};

}  // namespace services
