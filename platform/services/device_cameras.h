#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/sprite.h"

namespace services {

// A camera of the device, as the device list names it.
struct CameraDevice {
  std::string name;  // the device's own name ("Integrated Camera")
  std::string path;  // where the backend opens it ("/dev/video0")
};

// Why a camera did not open.
enum class CameraError { None, NoDevice, DeviceBusy, UnsupportedFormat, Failed };

// Text of a camera error, for the log.
const char* CameraErrorText(CameraError error);

// A started camera. Its live picture is a texture of RGB rows from the top; Update, called once a frame on
// the main thread, copies the newest frame into it without waiting. Destroying it closes the device.
class LiveCamera {
 public:
  virtual ~LiveCamera() = default;
  // The live picture (empty until the first frame came).
  virtual std::shared_ptr<engine::Texture> texture() const = 0;
  // Takes the newest frame if one came since the last call; true when the texture changed.
  virtual bool Update() = 0;
};

// The device's cameras.
class DeviceCameras {
 public:
  virtual ~DeviceCameras() = default;
  // The cameras present now, first the one the device lists first.
  virtual std::vector<CameraDevice> Devices() = 0;
  // Opens and starts a camera; nullptr with the reason in error when it cannot.
  virtual std::unique_ptr<LiveCamera> Open(const CameraDevice& device, CameraError& error) = 0;
};

}  // namespace services
