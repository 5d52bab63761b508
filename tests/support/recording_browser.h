#pragma once

#include <string>
#include <vector>

#include "platform/services/web_browser.h"

namespace test_support {

// A web browser that keeps the addresses it was asked to open.
class RecordingBrowser : public services::WebBrowser {
 public:
  std::vector<std::string> opened;
  bool OpenUrl(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
};

}  // namespace test_support
