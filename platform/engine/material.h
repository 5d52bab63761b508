#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/sprite.h"

namespace engine {

// Named float properties of a renderer's drawing ("_Hue": hue shift in degrees, "_Sat": saturation factor; 0
// and 1 are neutral).
class Material {
 public:
  // The picture a mesh renderer draws (a loaded photo, the live camera); sprites bring their own.
  std::shared_ptr<const Texture> mainTexture;

  // Sets a property.
  void SetFloat(std::string_view name, float value);
  // A property, or def when never set.
  float GetFloat(std::string_view name, float def = 0) const;
  // True when the property was set.
  bool HasProperty(std::string_view name) const { return floats_.count(std::string(name)) != 0; }
  // What drawing reads, kept beside the table: "_Hue" (0 when never set) and "_Sat" (1 when never set).
  float hue() const { return hue_; }
  float saturation() const { return saturation_; }

 private:
  std::map<std::string, float, std::less<>> floats_;
  float hue_ = 0, saturation_ = 1;
};

}  // namespace engine
