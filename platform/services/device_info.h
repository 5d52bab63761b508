#pragma once

#include <string>

namespace services {

// What the device says about itself, for the contact form.
class DeviceInfo {
 public:
  virtual ~DeviceInfo() = default;
  // Operating system and its version ("Android OS 14 / API-34", "Linux 6.8.0").
  virtual std::string OperatingSystem() = 0;
  virtual std::string DeviceModel() = 0;
  // The game's version ("0.1.0").
  virtual std::string AppVersion() = 0;
};

}  // namespace services
