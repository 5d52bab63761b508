#pragma once

#include <string>

#include "platform/engine/graphic.h"
#include "platform/engine/text_layout.h"

namespace engine {

// A UI text label (UTF-8), wrapped to its RectTransform's width and placed by alignment.
class Text : public Graphic {
 public:
  std::string text;
  int fontSize = 40;  // canvas pixels
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1;
  // false: lines are not wrapped at the width.
  bool wrap = true;

  Text() {
    kind_ |= kind::Text;
    color = Color{0.196f, 0.196f, 0.196f, 1};
  }
  // Width the text needs without wrapping, canvas pixels.
  float preferredWidth() const;
  // Height the wrapped text needs at the current width, canvas pixels.
  float preferredHeight() const;
};

}  // namespace engine
