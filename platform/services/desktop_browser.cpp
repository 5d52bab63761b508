/*
 * Hands a web address to xdg-open and turns what becomes of that program into a yes or no. The
 * checks in OpenUrl run in order: an address at all, the program on the PATH, its start, its exit
 * status. An empty address is refused silently, the other refusals leave a warning.
 */
#include "platform/services/desktop_browser.h"

#include <string>

#include "platform/engine/log.h"
#include "platform/services/programs.h"

namespace services {
namespace {

class DesktopWebBrowser final : public WebBrowser {
 public:
  explicit DesktopWebBrowser(std::chrono::milliseconds wait) : wait_(wait) {}

  bool OpenUrl(const std::string& url) override {
    if (url.empty()) return false;
    if (!OnPath("xdg-open")) {
      engine::Log::Warning("cannot open " + url +
                           ": no xdg-open to hand web addresses to (package xdg-utils)");
      return false;
    }
    const HandOverResult r = HandOver({"xdg-open", url}, wait_);
    if (!r.started) {
      engine::Log::Warning("cannot open " + url + ": xdg-open did not start");
      return false;
    }
    // The exit code counts only once the program has exited; one still running falls through to
    // true.
    if (r.exited && r.exitCode != 0) {
      engine::Log::Warning("cannot open " + url + ": xdg-open found nothing to open it with (exit code " +
                           std::to_string(r.exitCode) + ")");
      return false;
    }
    return true;
  }

 private:
  std::chrono::milliseconds wait_;
};

}  // namespace

std::unique_ptr<WebBrowser> MakeDesktopWebBrowser(std::chrono::milliseconds wait) {
  return std::make_unique<DesktopWebBrowser>(wait);
}

}  // namespace services
