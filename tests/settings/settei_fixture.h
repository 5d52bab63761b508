/*
 * Gives the settings tests a running scene: the fixture's constructor sets the clock, installs
 * scripted services, writes and saves a known game and then loads SetteiScene, so a test body
 * starts with the scene up. A test scripts the doubles through raw pointers, presses buttons with
 * the driver and reads what the doubles recorded. The installed services own those doubles, so a
 * pointer must not be used after a test replaces its service.
 */
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "model/android_notification_controller.h"
#include "model/character.h"
#include "model/save_data.h"
#include "model/save_keys.h"
#include "platform/engine/application.h"
#include "platform/engine/preferences.h"
#include "platform/engine/text.h"
#include "platform/services/services.h"
#include "settings/scenes.h"
#include "tests/support/fresh_state.h"
#include "tests/support/game_driver.h"
#include "tests/support/recording_browser.h"
#include "tests/support/recording_notifications.h"

namespace settei_test {

// File dialogs that answer as scripted and remember what they were given.
class ScriptedFileDialogs : public services::FileDialogs {
 public:
  // One answer serves both PickFile and PickFolder, so it has to be set before the press that
  // opens the dialog.
  services::FileDialogResult answer;
  std::vector<std::string> pickedFilters;
  struct Document {
    std::string fileName, mimeType, text;
  };
  std::vector<Document> documents;
  int folderPicks = 0;

  void PickFile(const std::string&, const std::string&, const std::vector<std::string>& extensions,
                std::function<void(const services::FileDialogResult&)> done) override {
    pickedFilters = extensions;
    // Answers before PickFile returns, so the caller's callback runs inside its own call.
    done(answer);
  }
  void PickFolder(const std::string&, const std::string&,
                  std::function<void(const services::FileDialogResult&)> done) override {
    ++folderPicks;
    done(answer);
  }
  void CreateDocument(const std::string& fileName, const std::string& mimeType,
                      const std::string& text) override {
    documents.push_back({fileName, mimeType, text});
  }
};

using test_support::RecordingBrowser;

// A review flow whose request fails with requestError (0 = it works); calls are recorded in order.
class ScriptedReview : public services::StoreReview {
 public:
  int requestError = 0;
  std::vector<std::string> calls;
  void RequestReviewFlow(std::function<void(const services::ReviewFlowInfo&)> done) override {
    calls.push_back("request");
    // The handle goes out even with an error, so a launch wrongly made after a failed request
    // would be recorded as "launch flow-7".
    done({requestError, "flow-7"});
  }
  void LaunchReviewFlow(const services::ReviewFlowInfo& info, std::function<void(int)> done) override {
    calls.push_back("launch " + info.handle);
    done(0);
  }
};

class FakeDevice : public services::DeviceInfo {
 public:
  std::string os = "Android OS 14 / API-34", model = "Pixel 7", version = "1.2.0";
  std::string OperatingSystem() override { return os; }
  std::string DeviceModel() override { return model; }
  std::string AppVersion() override { return version; }
};

// The settings scene on a fresh store holding fairy "ぴよ" in slot 0, reminders on, at 10:00 UTC.
class SetteiTest : public testing_support::FreshStateTest {
 protected:
  SetteiTest() {
    // Set before the scene loads. With a UTC offset of 0 the local hour is 10 as well.
    driver.clock().Set(std::chrono::sys_days{std::chrono::year{2026} / 12 / 26} + std::chrono::hours{10});
    driver.clock().SetUtcOffset(0);

    services::Services s;
    s.fileDialogs = std::unique_ptr<services::FileDialogs>(dialogs = new ScriptedFileDialogs);
    s.webBrowser = std::unique_ptr<services::WebBrowser>(browser = new RecordingBrowser);
    s.storeReview = std::unique_ptr<services::StoreReview>(review = new ScriptedReview);
    s.deviceInfo = std::unique_ptr<services::DeviceInfo>(device = new FakeDevice);
    services::Install(std::move(s));
    os.Install();

    Character fairy;
    fairy.name = "ぴよ";
    fairy.onaka = 1.0f;
    fairy.gokigen = 0.5f;
    SaveData::SetClass(save_keys::fairy(0), fairy);
    SaveData::SetInt(save_keys::current_id, 0);
    SaveData::SetString(save_keys::master_name, "はな");
    for (const char* key : {save_keys::gohan_push, save_keys::gokigen_push, save_keys::tanken_push})
      SaveData::SetFloat(key, 1);
    SaveData::SetFloat(save_keys::serifu_fre, 5);
    // ReloadFromFile drops the live store, so without this save a test that reloads would lose the
    // values above.
    SaveData::Save();

    settings_scenes::Register();
    driver.RegisterScene("MainScene", [](engine::Scene&) {});
    driver.LoadScene("SetteiScene");
  }
  static std::filesystem::path SaveFile() {
    return engine::Application::DataFolder() / SaveData::SaveFileName();
  }
  // What the file holds: the store read back from disk (the live store is dropped).
  static void ReloadFromFile() { SaveData::Unload(); }

  // An object under the canvas by path, active or not.
  engine::GameObject* UiObject(const char* path) {
    // Canvas itself has to exist, while a missing path under it gives nullptr.
    engine::Transform* found = driver.scene().Find("Canvas")->transform().Find(path);
    return found ? found->gameObject() : nullptr;
  }

  std::string Label(const char* path) {
    auto* object = engine::GameObject::Find(path);
    auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "<none>";
  }

  // The queued reminder of an id, or nullptr.
  static const AndroidNotificationStackData* Reminder(int id) {
    for (const auto& entry : AndroidNotificationController::androidNotificationStackList)
      if (entry.NotificationId() == id) return &entry;
    return nullptr;
  }
  // Parked: queued a million days ahead, as a switched-off or quiet reminder is.
  bool Parked(int id) {
    // A fire time more than 365 days ahead is enough, far below the million. A reminder that is
    // not queued gives false, so false alone does not show that one is due soon.
    const auto* entry = Reminder(id);
    return entry && entry->FireTime() > notification_time::Now() + std::chrono::days{365};
  }

  ScriptedFileDialogs* dialogs = nullptr;
  RecordingBrowser* browser = nullptr;
  ScriptedReview* review = nullptr;
  FakeDevice* device = nullptr;
  test_support::RecordingNotifications os;
  // Declared after os, so it is destroyed first and the notification recorder outlives it.
  testing_support::GameDriver driver;
};

}  // namespace settei_test
