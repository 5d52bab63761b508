/*
 * Clears the game's static state between tests. The store is unloaded before its files are
 * deleted, and the preferences are reloaded only afterwards, so that they find nothing left to
 * read.
 */
#include "tests/support/fresh_state.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "home/touch_components.h"
#include "model/android_notification_controller.h"
#include "model/save_data.h"
#include "platform/engine/application.h"
#include "platform/engine/clock.h"
#include "platform/engine/preferences.h"
#include "platform/services/services.h"
#include "scenekit/page_scroll_rect.h"

namespace testing_support {

void ResetGlobalState() {
  SaveData::Unload();
  // Only ever the test's own data folder (test_main sets it), never a player's.
  if (const char* own = std::getenv("BLOOMHOLLOW_DATA_DIR"); own && *own) {
    std::error_code ec;
    // The entries are gathered first because deleting from a folder while iterating over it may or
    // may not affect what the iterator still returns.
    std::vector<std::filesystem::path> entries;
    for (const auto& entry : std::filesystem::directory_iterator(engine::Application::DataFolder(), ec))
      if (!entry.path().filename().string().starts_with("log.txt"))
        entries.push_back(entry.path());  // the log stays open
    for (const auto& entry : entries)
      std::filesystem::remove_all(entry, ec);
  }
  engine::Preferences::Reload();
  // An empty set of services takes the place of any a test installed.
  services::Install({});
  engine::Clock::Install(nullptr);

  AndroidNotificationController::isInitialized = false;
  AndroidNotificationController::androidNotificationStackList.clear();

  TouchManager::instance = nullptr;
  TouchManager::touchedObject = nullptr;

  PageScrollRect::Kisekae_drag = false;
  ItemPageScrollRect::Item_drag = false;
  ItemPageScrollRect2::Item_drag = false;
  shopPageScrollRect::Shop_drag = false;
}

}  // namespace testing_support
