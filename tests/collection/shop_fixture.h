#pragma once

#include <gtest/gtest.h>
#include "collection/scenes.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "collection/shop_sentaku.h"
#include "collection/shop_start.h"
#include "model/character.h"
#include "model/data_base.h"
#include "model/item_data.h"
#include "model/save_data.h"
#include "model/save_keys.h"
#include "platform/engine/application.h"
#include "platform/engine/image.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/text.h"
#include "platform/services/services.h"
#include "scenekit/list_geometry.h"
#include "scenekit/panel_watch.h"
#include "tests/support/fresh_state.h"
#include "tests/support/game_driver.h"
#include "tests/support/scripted_rewarded_video.h"

namespace shop_test {

// Every case starts from an empty save store with a hatched fairy in slot 0, 10000 coins and 50 stones,
// and a scripted video service. "MainScene" is a bare stand-in, so the shop's way home can be seen.
class ShopTest : public testing_support::FreshStateTest {
 protected:
  ShopTest() {
    services::Services s;
    auto scripted = std::make_unique<testing_support::ScriptedRewardedVideo>();
    video = scripted.get();
    s.rewardedVideo = std::move(scripted);
    services::Install(std::move(s));
    fairy.name = "ぷにちゃん";
    fairy.species = "うみあわたまご";
    fairy.now_species = "うみあわっこ";
    fairy.fairy_growth = 1;
    Wallet(10000, 50);
    driver.RegisterScene("MainScene", [](engine::Scene&) {});
  }

  // The store emptied again, fairy slot 0 chosen and the wallet filled: where a table of cases starts each
  // case afresh.
  static void Afresh(int coins, int stones) {
    SaveData::Unload();
    Wallet(coins, stones);
  }
  static void Wallet(int coins, int stones) {
    SaveData::SetInt(save_keys::current_id, 0);
    SaveData::SetInt(save_keys::coin, coins);
    SaveData::SetInt(save_keys::seisyouseki, stones);
  }

  // Stores the fairy and opens the shop.
  void OpenShop() {
    SaveData::SetClass(save_keys::fairy(0), fairy);
    driver.LoadScene("ShopScene", collection_scenes::BuildShopScene);
  }
  ShopStart& Shop() { return *engine::GameObject::FindOrThrow("startscript").GetComponent<ShopStart>(); }

  static TableRows Table(const std::string& category) {
    return (DataBase{}.*ShopStart::Category(category).table)();
  }
  static int Price(const std::string& category, int id) {
    return DataBase::Int(Table(category).at(id).at(4));
  }
  // The list place of an item id (its display number).
  static int PlaceOf(const std::string& category, int id) {
    return DataBase::Int(Table(category).at(id).at(16));
  }

  engine::GameObject& Row(int place) {
    return engine::GameObject::FindOrThrow("Contentinn/items (" + std::to_string(place) + ")");
  }
  float RowAlpha(int place) { return Row(place).GetComponent<engine::Image>()->color.a; }

  // Shows a category by its tab.
  void ShowTab(const std::string& category) { driver.ClickButton(category); }
  // Scrolls the list so that the row at place is in view, taps it and lets the selection step run.
  void TapPlace(int place) {
    // A rebuilt list has its size after a frame, and the rows take taps a moment after the panel closed.
    driver.StepSeconds(static_cast<float>(PanelWatch::kSettleSeconds));
    engine::RectTransform* content = engine::GameObject::FindOrThrow("Contentinn").rectTransform();
    engine::Vector3 p = content->localPosition();
    const float bottom =
        content->size().y - content->transform().parent()->gameObject()->rectTransform()->size().y;
    content->SetLocalPosition({p.x,
                               std::clamp(list_geometry::kScrollStep * static_cast<float>((place - 1) / 4),
                                          0.f, std::max(bottom, 0.f)),
                               p.z});
    driver.Step();
    driver.Tap("Contentinn/items (" + std::to_string(place) + ")");
    driver.StepSeconds(0.3f);
  }
  void TapItem(const std::string& category, int id) { TapPlace(PlaceOf(category, id)); }
  // Selects a good and taps it again: the buy dialog or the not-enough message opens.
  void OpenDialog(const std::string& category, int id) {
    ShowTab(category);
    TapItem(category, id);
    TapItem(category, id);
  }
  // Confirms the open buy dialog and lets the completion finish.
  void ConfirmBuy() {
    driver.ClickButton("kounyuu/kau");
    driver.StepSeconds(0.7f);
  }

  std::string Message() { return driver.TextOf("alert/tarinai/tarinai_t"); }
  // What the save file holds, read back by a fresh store.
  int SavedInt(const std::string& key) {
    SaveData::Unload();
    return SaveData::GetInt(key, -1);
  }

  testing_support::ScriptedRewardedVideo* video = nullptr;
  Character fairy;
  testing_support::GameDriver driver;
};

}  // namespace shop_test
