/*
 * Keeps the property table and the copies of hue and saturation that drawing reads in step.
 */
#include "platform/engine/material.h"

#include "platform/engine/engine_state.h"

namespace engine {

void Material::SetFloat(std::string_view name, float value) {
  auto it = floats_.find(name);
  // Setting the same value again returns before NoteDrawChange, so it does not count as a change.
  if (it != floats_.end() && it->second == value) return;
  if (it == floats_.end())
    floats_.emplace(std::string(name), value);
  else
    it->second = value;
  if (name == "_Hue") hue_ = value;
  if (name == "_Sat") saturation_ = value;
  NoteDrawChange();  // a recolour draws differently
}

float Material::GetFloat(std::string_view name, float def) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? def : it->second;
}

}  // namespace engine
