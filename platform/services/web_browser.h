#pragma once

#include <string>

namespace services {

// Opens a web address (store page, contact form, how-to pages) with the desktop's or phone's handler.
class WebBrowser {
 public:
  virtual ~WebBrowser() = default;
  // Opens the address; false when the platform could not hand it on.
  virtual bool OpenUrl(const std::string& url) = 0;
};

}  // namespace services
