#pragma once

// The storage scene run headless on a save put together by each case: a fairy per slot, the slot being
// raised, the stored slots and the capacity. "MainScene" and "TamagoScene" are bare stand-ins, so the ways
// out can be seen.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "collection/hozon_sentaku.h"
#include "collection/hozonko_start.h"
#include "collection/scenes.h"
#include "model/character.h"
#include "model/item_data.h"
#include "model/save_data.h"
#include "model/save_keys.h"
#include "platform/engine/all.h"
#include "scenekit/panel_watch.h"
#include "tests/support/fresh_state.h"
#include "tests/support/game_driver.h"

namespace hozonko_test {

using engine::GameObject;
using engine::Vector2;

// The game's line when stored data did not allow what was asked.
inline constexpr char kCannot[] = "データが正しくないため\nできませんでした";

class HozonkoTest : public testing_support::FreshStateTest {
 protected:
  HozonkoTest() {
    collection_scenes::Register();
    driver.RegisterScene("MainScene", [](engine::Scene&) {});
    driver.RegisterScene("TamagoScene", [](engine::Scene&) {});
  }

  static std::filesystem::path SaveFile() {
    return engine::Application::DataFolder() / SaveData::SaveFileName();
  }

  // A fairy in use in slot, named, hatched into the first species.
  static Character Put(int slot, const std::string& name, int careMinutes = 0) {
    Character c;
    c.name = name;
    c.species = "うみあわたまご";
    c.now_species = "うみあわっこ";
    c.fairy_growth = 1;
    c.care_days = careMinutes;
    SaveData::SetString(save_keys::fairy_id(slot), c.species);
    SaveData::SetClass(save_keys::fairy(slot), c);
    return c;
  }
  // The fairy of slot wears these accessories, one per part name (placement records apart).
  static void Dress(int slot, std::vector<std::string> parts, std::vector<std::string> names) {
    Character c = SaveData::GetClass(save_keys::fairy(slot), Character());
    c.accessory_parent_list = std::move(parts);
    c.accessory_name_list = std::move(names);
    SaveData::SetClass(save_keys::fairy(slot), c);
  }
  // Slot current raised, the stored slots in order, the capacity; then the scene.
  void Open(int current, const std::vector<int>& stored, int capacity) {
    SaveData::SetInt(save_keys::current_id, current);
    SaveData::SetList(save_keys::fairyid_list, stored);
    SaveData::SetInt(save_keys::hozonko_size, capacity);
    driver.LoadScene("HozonkoScene");
    driver.Step();
  }
  HozonkoStart& Start() { return *GameObject::FindOrThrow("startscript").GetComponent<HozonkoStart>(); }
  std::vector<GameObject*> Places() {
    std::vector<GameObject*> out;
    for (engine::Transform* t : GameObject::FindOrThrow("Contentinn").transform().children())
      if (!t->gameObject()->destroyed()) out.push_back(t->gameObject());
    return out;
  }
  // Whether place i shows a fairy.
  bool Drawn(int i) {
    return GameObject::FindOrThrow("items (" + std::to_string(i) + ")/kyara/body")
               .GetComponent<engine::SpriteRenderer>()
               ->sprite != nullptr;
  }
  // A tap on place i, and time for the selection to show.
  void TapPlace(int i) {
    driver.Tap("items (" + std::to_string(i) + ")");
    driver.StepSeconds(0.3f);
  }
  // "はい" to the second release question, once it has been shown long enough to take a press.
  void AnswerTheSecondQuestion() {
    driver.StepSeconds(static_cast<float>(PanelWatch::kSettleSeconds));
    driver.Tap("alert_b_ok_bb");
  }
  std::string Message() { return driver.TextOf("alert_o/alert_text"); }
  // The confirmation buttons shown, in the panel's order.
  std::vector<std::string> Buttons() {
    std::vector<std::string> out;
    for (const char* b :
         {"alert_b_ok", "alert_b_ok_s", "alert_b_ok_e", "alert_b_ok_b", "alert_b_ok_bb", "alert_b_cancel_s"})
      if (driver.Shown(b)) out.push_back(b);
    return out;
  }
  GameObject& Preview() { return GameObject::FindOrThrow("保存フェアリー情報/kyara"); }
  // The accessories hanging on the preview, outside the destroy queue.
  std::vector<GameObject*> Hung() {
    std::vector<GameObject*> out;
    for (engine::Transform* part : Preview().transform().children()) {
      if (part->gameObject()->CompareTag("acce") && !part->gameObject()->destroyed())
        out.push_back(part->gameObject());
      for (engine::Transform* t : part->children())
        if (t->gameObject()->CompareTag("acce") && !t->gameObject()->destroyed())
          out.push_back(t->gameObject());
    }
    return out;
  }
  testing_support::GameDriver driver;
};

}  // namespace hozonko_test
