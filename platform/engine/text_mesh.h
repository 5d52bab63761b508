#pragma once

#include <string>

#include "platform/engine/behaviour.h"
#include "platform/engine/text_layout.h"

namespace engine {

// Text in the world (the speech bubble's label). One em is fontSize x characterSize / 64 world units,
// times the object's world scale; lines break only at "\n".
class TextMesh : public Behaviour {
 public:
  TextMesh() { kind_ |= kind::TextMesh; }
  enum class Alignment { Left, Center, Right };
  std::string text;
  int fontSize = 64;
  float characterSize = 0.2f;
  TextAnchor anchor = TextAnchor::MiddleCenter;
  Alignment alignment = Alignment::Center;
  float lineSpacing = 1;
  Color color;
  int sortingOrder = 0;

  // Height of one em in world units at scale 1.
  float EmWorldSize() const { return fontSize * characterSize / 64.f; }
};

}  // namespace engine
