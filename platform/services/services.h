#pragma once

#include <memory>

#include "platform/services/clipboard.h"
#include "platform/services/device_cameras.h"
#include "platform/services/device_info.h"
#include "platform/services/dialogs.h"
#include "platform/services/gallery.h"
#include "platform/services/local_notifications.h"
#include "platform/services/rewarded_video.h"
#include "platform/services/share_sheet.h"
#include "platform/services/store_review.h"
#include "platform/services/web_browser.h"

namespace services {

// What the phone's OS gives the game, one backend per service. The binary installs the desktop backends,
// tests install fakes; until then every service is a null backend that does nothing and confirms nothing.
struct Services {
  std::unique_ptr<LocalNotifications> notifications;
  std::unique_ptr<YesNoDialog> yesNoDialog;
  std::unique_ptr<FileDialogs> fileDialogs;
  std::unique_ptr<RewardedVideo> rewardedVideo;
  std::unique_ptr<WebBrowser> webBrowser;
  std::unique_ptr<StoreReview> storeReview;
  std::unique_ptr<DeviceInfo> deviceInfo;
  std::unique_ptr<Clipboard> clipboard;
  std::unique_ptr<Gallery> gallery;
  std::unique_ptr<ShareSheet> shareSheet;
  std::unique_ptr<DeviceCameras> cameras;
};

// The services of this process. Never null: a missing backend is replaced by its null backend.
Services& Current();

// Replaces the services of this process; members left empty get null backends.
void Install(Services services);

// Null backends, for the parts of a test that do not care.
std::unique_ptr<LocalNotifications> MakeNullNotifications();
std::unique_ptr<YesNoDialog> MakeNullYesNoDialog();
std::unique_ptr<FileDialogs> MakeNullFileDialogs();
std::unique_ptr<RewardedVideo> MakeNullRewardedVideo();
std::unique_ptr<WebBrowser> MakeNullWebBrowser();
std::unique_ptr<StoreReview> MakeNullStoreReview();
std::unique_ptr<DeviceInfo> MakeNullDeviceInfo();
std::unique_ptr<Clipboard> MakeNullClipboard();
// No album folder, nothing stored, nothing loaded.
std::unique_ptr<Gallery> MakeNullGallery();
std::unique_ptr<ShareSheet> MakeNullShareSheet();
// A device without cameras.
std::unique_ptr<DeviceCameras> MakeNullCameras();

}  // namespace services
