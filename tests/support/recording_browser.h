#pragma once

#include <string>
#include <vector>

#include "platform/services/web_browser.h"

namespace test_support {

// A web browser that keeps the addresses it was asked to open, and opens them or not as told.
class RecordingBrowser : public services::WebBrowser {
 public:
  std::vector<std::string> opened;
  bool opens = true;  // false: as a desktop where nothing can open an address
  bool OpenUrl(const std::string& url) override {
    opened.push_back(url);
    return opens;
  }
};

}  // namespace test_support
