#pragma once

#include <memory>
#include <string>

#include "platform/services/device_info.h"
#include "platform/services/store_review.h"

namespace services {

// On the desktop the review flow opens the store page with the web browser service.
std::unique_ptr<StoreReview> MakeDesktopStoreReview(std::string storePageUrl);
// The desktop's system (uname) and the game's version.
std::unique_ptr<DeviceInfo> MakeDesktopDeviceInfo(std::string appVersion);

}  // namespace services
