/*
 * Holds the one Services object of the process and the null backends that fill its gaps. Install
 * completes the set it is given and moves it into that object; Current completes the object again
 * on each call and returns a reference to it, so it works before Install too. Where a null backend
 * has a result callback, it runs inside the call itself, with a refusal or an error. No lock
 * guards the shared object, so calls from several threads need an order imposed from outside.
 */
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
    // The answer is "no" and arrives before Ask returns, so callers must have their state ready
    // before asking. An empty callback is skipped, since calling one would throw
    // std::bad_function_call.
    if (answer) answer(false);
  }
};

class NullFileDialogs final : public FileDialogs {
 public:
  void PickFile(const std::string&, const std::string&, const std::vector<std::string>&,
                std::function<void(const FileDialogResult&)> done) override {
    // A default result is also what the cancel button of FilePicker's panel reports, so callers
    // see a cancelled choice.
    if (done) done(FileDialogResult{});
  }
  void PickFolder(const std::string&, const std::string&,
                  std::function<void(const FileDialogResult&)> done) override {
    if (done) done(FileDialogResult{});
  }
  void CreateDocument(const std::string&, const std::string&, const std::string&) override {}
};

// Each Load ends in failedToLoad and no other event is raised, so a caller that waits for loaded
// or closed has to treat the failure as the end.
class NullRewardedVideo final : public RewardedVideo {
 public:
  void Initialize() override {}
  void SetHandlers(Handlers handlers) override { handlers_ = std::move(handlers); }
  void Load(const std::string&) override {
    // Runs inside Load. A handler that retries by calling Load directly would recurse without end.
    // After an empty set of handlers, Load is silent.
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
    // Any code but 0 means failure; the handle stays empty because there is nothing to launch.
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

class NullGallery final : public Gallery {
 public:
  std::string SaveImageToGallery(const engine::Texture&, const std::string&, const std::string&) override {
    return {};
  }
  std::string GetAlbumPath(const std::string&) override { return {}; }
  bool IsMediaPickerBusy() override { return false; }
  std::shared_ptr<engine::Texture> LoadImageAtPath(const std::string&, int) override { return nullptr; }
};

class NullShareSheet final : public ShareSheet {
 public:
  bool Share(const std::string&, const std::string&, const std::string&) override { return false; }
};

class NullCameras final : public DeviceCameras {
 public:
  std::vector<CameraDevice> Devices() override { return {}; }
  std::unique_ptr<LiveCamera> Open(const CameraDevice&, CameraError& error) override {
    // The reason is set together with the null result; CameraErrorText turns it into "no such
    // camera".
    error = CameraError::NoDevice;
    return nullptr;
  }
};

// Fills only empty members, so installed backends stay, and a null backend once created is kept
// along with its state, such as the ad handlers. A member added to Services needs its line here,
// or Current can hand out a null pointer.
void FillMissing(Services& s) {
  if (!s.notifications) s.notifications = MakeNullNotifications();
  if (!s.yesNoDialog) s.yesNoDialog = MakeNullYesNoDialog();
  if (!s.fileDialogs) s.fileDialogs = MakeNullFileDialogs();
  if (!s.rewardedVideo) s.rewardedVideo = MakeNullRewardedVideo();
  if (!s.webBrowser) s.webBrowser = MakeNullWebBrowser();
  if (!s.storeReview) s.storeReview = MakeNullStoreReview();
  if (!s.deviceInfo) s.deviceInfo = MakeNullDeviceInfo();
  if (!s.clipboard) s.clipboard = MakeNullClipboard();
  if (!s.gallery) s.gallery = MakeNullGallery();
  if (!s.shareSheet) s.shareSheet = MakeNullShareSheet();
  if (!s.cameras) s.cameras = MakeNullCameras();
}

// Built on the first call rather than at program start, so other static initialisers can already
// use it.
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

// Filled before the move, so the shared object never holds a gap in between. The move assignment
// destroys the old backends: a reference from Current stays valid, but a raw pointer to one of its
// former backends dangles.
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

std::unique_ptr<Gallery> MakeNullGallery() {
  return std::make_unique<NullGallery>();
}
std::unique_ptr<ShareSheet> MakeNullShareSheet() {
  return std::make_unique<NullShareSheet>();
}
std::unique_ptr<DeviceCameras> MakeNullCameras() {
  return std::make_unique<NullCameras>();
}

// Returns string literals, which the caller must not free. The switch has no default, so a
// compiler can warn when a new enumerator is not handled; Failed, like a value outside the enum,
// reaches the last return.
const char* CameraErrorText(CameraError error) {
  switch (error) {
    case CameraError::None:
      return "no error";
    case CameraError::NoDevice:
      return "no such camera";
    case CameraError::DeviceBusy:
      return "the camera is in use by another program";
    case CameraError::UnsupportedFormat:
      return "the camera gives no picture format the game can show";
    case CameraError::Failed:
      break;
  }
  return "the camera failed";
}

}  // namespace services
