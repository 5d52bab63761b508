#pragma once

#include <map>
#include <string>
#include <string_view>

namespace engine {

// Named float properties of a renderer's drawing ("_Hue": hue shift in degrees, "_Sat": saturation factor; 0
// and 1 are neutral).
class Material {
 public:
  // Sets a property.
  void SetFloat(std::string_view name, float value) { floats_[std::string(name)] = value; }
  // A property, or def when never set.
  float GetFloat(std::string_view name, float def = 0) const;
  // True when the property was set.
  bool HasProperty(std::string_view name) const { return floats_.count(std::string(name)) != 0; }

 private:
  std::map<std::string, float, std::less<>> floats_;
};

}  // namespace engine
