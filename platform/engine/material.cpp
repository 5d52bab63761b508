#include "platform/engine/material.h"

namespace engine {

float Material::GetFloat(std::string_view name, float def) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? def : it->second;
}

}  // namespace engine
