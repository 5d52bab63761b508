#include "platform/services/services.h"

#include <utility>

namespace services {
namespace {

class NullNotifications final : public LocalNotifications {
 public:
  void RegisterChannel(const NotificationChannel&) override {}
  void Schedule(const ScheduledNotification&) override {}
  bool IsScheduled(int) override { return false; }
  void Cancel(int) override {}
  void CancelAllAndRemoveShown() override {}
};

class NullYesNoDialog final : public YesNoDialog {
 public:
  void Ask(const std::string&, const std::string&, const std::string&, const std::string&,
           std::function<void(bool)> answer) override {
    if (answer) answer(false);
  }
};

class NullFileDialogs final : public FileDialogs {
 public:
  void PickFile(const std::string&, const std::string&, const std::vector<std::string>&,
                std::function<void(const FileDialogResult&)> done) override {
    if (done) done(FileDialogResult{});
  }
  void PickFolder(const std::string&, const std::string&,
                  std::function<void(const FileDialogResult&)> done) override {
    if (done) done(FileDialogResult{});
  }
  void CreateDocument(const std::string&, const std::string&, const std::string&) override {}
};

class NullRewardedVideo final : public RewardedVideo {
 public:
  void Initialize() override {}
  void SetHandlers(Handlers handlers) override { handlers_ = std::move(handlers); }
  void Load(const std::string&) override {
    if (handlers_.failedToLoad) handlers_.failedToLoad("no ad service");
  }
  bool IsLoaded() override { return false; }
  void Show() override {}

 private:
  Handlers handlers_;
};

class NullWebBrowser final : public WebBrowser {
 public:
  bool OpenUrl(const std::string&) override { return false; }
};

// Without a store there is no review flow: the request fails.
class NullStoreReview final : public StoreReview {
 public:
  void RequestReviewFlow(std::function<void(const ReviewFlowInfo&)> done) override {
    if (done) done(ReviewFlowInfo{1, ""});
  }
  void LaunchReviewFlow(const ReviewFlowInfo&, std::function<void(int)> done) override {
    if (done) done(1);
  }
};

class NullDeviceInfo final : public DeviceInfo {
 public:
  std::string OperatingSystem() override { return "unknown"; }
  std::string DeviceModel() override { return "unknown"; }
  std::string AppVersion() override { return "unknown"; }
};

class NullClipboard final : public Clipboard {
 public:
  bool SetText(const std::string&) override { return false; }
  std::string GetText() override { return {}; }
};

void FillMissing(Services& s) {
  if (!s.notifications) s.notifications = MakeNullNotifications();
  if (!s.yesNoDialog) s.yesNoDialog = MakeNullYesNoDialog();
  if (!s.fileDialogs) s.fileDialogs = MakeNullFileDialogs();
  if (!s.rewardedVideo) s.rewardedVideo = MakeNullRewardedVideo();
  if (!s.webBrowser) s.webBrowser = MakeNullWebBrowser();
  if (!s.storeReview) s.storeReview = MakeNullStoreReview();
  if (!s.deviceInfo) s.deviceInfo = MakeNullDeviceInfo();
  if (!s.clipboard) s.clipboard = MakeNullClipboard();
}

Services& Storage() {
  static Services services;
  return services;
}

}  // namespace

Services& Current() {
  Services& s = Storage();
  FillMissing(s);
  return s;
}

void Install(Services services) {
  FillMissing(services);
  Storage() = std::move(services);
}

std::unique_ptr<LocalNotifications> MakeNullNotifications() {
  return std::make_unique<NullNotifications>();
}
std::unique_ptr<YesNoDialog> MakeNullYesNoDialog() {
  return std::make_unique<NullYesNoDialog>();
}
std::unique_ptr<FileDialogs> MakeNullFileDialogs() {
  return std::make_unique<NullFileDialogs>();
}
std::unique_ptr<RewardedVideo> MakeNullRewardedVideo() {
  return std::make_unique<NullRewardedVideo>();
}

std::unique_ptr<WebBrowser> MakeNullWebBrowser() {
  return std::make_unique<NullWebBrowser>();
}
std::unique_ptr<StoreReview> MakeNullStoreReview() {
  return std::make_unique<NullStoreReview>();
}
std::unique_ptr<DeviceInfo> MakeNullDeviceInfo() {
  return std::make_unique<NullDeviceInfo>();
}
std::unique_ptr<Clipboard> MakeNullClipboard() {
  return std::make_unique<NullClipboard>();
}

}  // namespace services
