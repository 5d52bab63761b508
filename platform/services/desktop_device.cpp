/*
 * Offers the store review as a web page and describes the machine from uname. A review takes two
 * calls: the request hands out the page's address in a ReviewFlowInfo, and the launch opens
 * whatever address it is given back, so the two share no other state. The system's names are read
 * once, at construction.
 */
#include "platform/services/desktop_device.h"

#include <sys/utsname.h>

#include <utility>

#include "platform/services/services.h"

namespace services {
namespace {

class DesktopStoreReview final : public StoreReview {
 public:
  explicit DesktopStoreReview(std::string url) : url_(std::move(url)) {}

  // Answers before returning: code 0 with the address, or 1 when no store page was given.
  void RequestReviewFlow(std::function<void(const ReviewFlowInfo&)> done) override {
    if (done) done(ReviewFlowInfo{url_.empty() ? 1 : 0, url_});
  }
  void LaunchReviewFlow(const ReviewFlowInfo& info, std::function<void(int)> done) override {
    // The browser service logs why it could not open the page.
    const bool opened = Current().webBrowser->OpenUrl(info.handle);
    if (done) done(opened ? 0 : 1);
  }

 private:
  std::string url_;
};

class DesktopDeviceInfo final : public DeviceInfo {
 public:
  explicit DesktopDeviceInfo(std::string version) : version_(std::move(version)) {
    // A failed uname leaves every name empty, which the methods below turn into "unknown" and
    // "PC".
    if (uname(&name_) != 0) name_ = {};
  }
  std::string OperatingSystem() override {
    std::string os = name_.sysname;
    if (name_.release[0] != '\0') os += std::string(" ") + name_.release;
    return os.empty() ? "unknown" : os;
  }
  std::string DeviceModel() override { return name_.machine[0] != '\0' ? name_.machine : "PC"; }
  std::string AppVersion() override { return version_; }

 private:
  std::string version_;
  utsname name_{};
};

}  // namespace

std::unique_ptr<StoreReview> MakeDesktopStoreReview(std::string storePageUrl) {
  return std::make_unique<DesktopStoreReview>(std::move(storePageUrl));
}
std::unique_ptr<DeviceInfo> MakeDesktopDeviceInfo(std::string appVersion) {
  return std::make_unique<DesktopDeviceInfo>(std::move(appVersion));
}

}  // namespace services
