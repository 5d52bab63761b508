#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "home/main_character.h"
#include "home/scenes.h"
#include "model/character.h"
#include "model/save_data.h"
#include "model/save_keys.h"
#include "platform/engine/application.h"
#include "platform/engine/clock.h"
#include "platform/engine/preferences.h"
#include "platform/services/services.h"
#include "tests/support/fresh_state.h"
#include "tests/support/game_driver.h"

namespace home_test {

// A yes/no dialog that answers as told and remembers what it was asked.
class ScriptedYesNo : public services::YesNoDialog {
 public:
  bool answer = false;
  std::vector<std::string> asked;
  void Ask(const std::string&, const std::string& message, const std::string&, const std::string&,
           std::function<void(bool)> done) override {
    asked.push_back(message);
    if (done) done(answer);
  }
};

// Local notifications that only count what was scheduled.
class CountingNotifications : public services::LocalNotifications {
 public:
  int scheduled = 0;
  void RegisterChannel(const services::NotificationChannel&) override {}
  void Schedule(const services::ScheduledNotification&) override { ++scheduled; }
  bool IsScheduled(int) override { return false; }
  void Cancel(int) override {}
  void CancelAllAndRemoveShown() override {}
};

// Every case starts from an empty save store and empty preferences, with the home scenes registered.
class HomeTest : public testing_support::FreshStateTest {
 protected:
  HomeTest() {
    services::Services s;
    auto yesNo = std::make_unique<ScriptedYesNo>();
    dialog = yesNo.get();
    s.yesNoDialog = std::move(yesNo);
    auto counting = std::make_unique<CountingNotifications>();
    notifications = counting.get();
    s.notifications = std::move(counting);
    services::Install(std::move(s));
    home_scenes::Register();
  }
  std::filesystem::path SaveFile() const {
    return engine::Application::DataFolder() / SaveData::SaveFileName();
  }
  std::string Now() { return engine::Clock::FormatIso8601(driver.clock().UtcNow()); }
  int Today() {
    engine::DateTime d = engine::Clock::Breakdown(driver.clock().UtcNow(), 0);
    return d.year * 10000 + d.month * 100 + d.day;
  }

  // A fairy in slot 0 of the given species name and stage, with every stamp at now and the day's rewards
  // already given, so that the home scene opens quietly.
  Character& RaiseFairy(const std::string& nowSpecies, int growth,
                        const std::string& egg = "うみあわたまご") {
    fairy = Character();
    fairy.name = "ぷにちゃん";
    fairy.species = egg;
    fairy.now_species = nowSpecies;
    fairy.fairy_growth = growth;
    SaveData::SetInt(save_keys::start, 1);
    SaveData::SetInt(save_keys::current_id, 0);
    SaveData::SetString(save_keys::fairy_id(0), egg);
    for (const char* key : {save_keys::onaka_time, save_keys::gokigen_time, save_keys::evolution_time,
                            save_keys::care_time, save_keys::tanken_time}) {
      SaveData::SetString(key, Now());
    }
    SaveData::SetInt(save_keys::reward_time, Today());
    SaveData::SetInt(save_keys::specialget_count, 2);
    SaveData::SetInt(save_keys::startstart, 1);
    return fairy;
  }
  // Stores the fairy set up by RaiseFairy (after the test changed it) and opens the home scene.
  void OpenHome() {
    SaveData::SetClass(save_keys::fairy(0), fairy);
    driver.LoadScene("MainScene");
  }
  MainCharacter& Driver() { return *engine::GameObject::FindOrThrow("kyara").GetComponent<MainCharacter>(); }
  Character Stored() { return SaveData::GetClass<Character>(save_keys::fairy(0), Character()); }

  testing_support::GameDriver driver;
  ScriptedYesNo* dialog = nullptr;
  CountingNotifications* notifications = nullptr;
  Character fairy;
};

}  // namespace home_test
