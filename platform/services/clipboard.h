#pragma once

#include <string>

namespace services {

// The system clipboard (text only).
class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // Puts UTF-8 text on the clipboard; false when there is no clipboard.
  virtual bool SetText(const std::string& utf8) = 0;
  // The clipboard's text, empty when there is none.
  virtual std::string GetText() = 0;
};

}  // namespace services
