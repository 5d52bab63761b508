#pragma once

#include <string>

namespace services {

// The phone's share sheet: hands a text, a link and a picture to another app the player picks.
class ShareSheet {
 public:
  virtual ~ShareSheet() = default;
  // Offers the text, the link and the picture file for sharing; false when nothing could be offered.
  virtual bool Share(const std::string& text, const std::string& url, const std::string& imagePath) = 0;
};

}  // namespace services
