#include "home/move_start_scene.h"

#include <optional>
#include <string>
#include <utility>

#include "model/save_data.h"
#include "model/save_keys.h"
#include "platform/engine/application.h"
#include "platform/engine/log.h"
#include "platform/engine/preferences.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/text.h"
#include "platform/services/services.h"
#include "scenekit/scene_names.h"

void MoveStartScene::Start() {
  services::Current().rewardedVideo->Initialize();
  if (engine::Preferences::GetInt(pref_keys::save_flug, 0) == 0) {
    engine::Preferences::SetString(pref_keys::save_path, engine::Application::persistentDataPath());
    engine::Preferences::SetInt(pref_keys::save_flug, 1);
  }

  Prepare();
}

void MoveStartScene::Prepare() {
  // A save file that exists but cannot be read is never overwritten: the player is told first.
  if (auto failure = SaveData::LoadFailure()) {
    ShowUnreadableSave(*failure);
    return;
  }
  std::optional<TableSizes> sizes;
  try {
    sizes = ReadTableSizes();
  } catch (const std::exception& e) {
    // The game's own files are damaged: nothing can be shown, so say so and stop.
    engine::Log::Error(std::string("cannot start: ") + e.what());
    ShowMessage("ゲームのデータ", "ゲームのデータが見つかりません。\n\nインストールしなおしてください。",
                "おわる", [] { engine::Application::Quit(); });
    return;
  }
  try {
    ExtendLists(*sizes);
  } catch (const std::exception& e) {
    // A value of the file that is not what its key holds: the file counts as unreadable.
    SaveData::RejectLoadedSave(e.what());
    if (auto failure = SaveData::LoadFailure()) ShowUnreadableSave(*failure);
    return;
  }
  Route();
}

void MoveStartScene::ShowUnreadableSave(const SaveFileError& failure) {
  engine::Log::Error(std::string("save file unreadable: ") + failure.what());
  ShowMessage("セーブデータについて",
              "セーブデータを読み込めませんでした。\n\nファイルはそのまま残してあります：\n" +
                  failure.File().string() +
                  "\n\n「はじめから」で、このファイルを\n別名で残して新しく始めます。",
              "はじめから", [this] { ConfirmUnreadableSave(); });
}

void MoveStartScene::ShowMessage(const std::string& title, const std::string& message,
                                 const std::string& buttonText, std::function<void()> onClick) {
  if (!alert) return;
  if (auto* label = alert->transform().Find("title")) {
    if (auto* text = label->gameObject()->GetComponent<engine::Text>()) text->text = title;
  }
  if (auto* label = alert->transform().Find("message")) {
    if (auto* text = label->gameObject()->GetComponent<engine::Text>()) text->text = message;
  }
  if (auto* button = alert->transform().Find("hajimekara")) {
    if (auto* text = button->gameObject()->GetComponentInChildren<engine::Text>(true))
      text->text = buttonText;
  }
  alertAction = std::move(onClick);
  alert->SetActive(true);
}

void MoveStartScene::OnAlertButton() {
  if (alertAction) alertAction();
}

void MoveStartScene::ConfirmUnreadableSave() {
  const auto moved = SaveData::SetAsideUnreadableSave();
  if (!moved.empty()) engine::Log::Info("unreadable save file moved to " + moved.string());
  if (alert) alert->SetActive(false);
  Prepare();
}

MoveStartScene::TableSizes MoveStartScene::ReadTableSizes() {
  return {Data_Base.Zukan_list().size(), Data_Base.Gohan_list().size(), Data_Base.Acce_list().size(),
          Data_Base.Interior_list().size(), Data_Base.Kabegami_list().size()};
}

void MoveStartScene::ExtendLists(const TableSizes& rows) {
  struct Owned {
    const char* key;
    std::size_t rows;
  };
  const Owned lists[] = {
      {save_keys::zukan_list, rows.species},
      {save_keys::gohan_number, rows.foods},
      {save_keys::acce_number, rows.accessories},
      {save_keys::interior_number, rows.interiors},
      {save_keys::kabegami_number, rows.wallpapers},
      {save_keys::accessory_use_number, rows.accessories},
      {save_keys::interior_use_number, rows.interiors},
  };
  for (const Owned& owned : lists) {
    have_numberlist = SaveData::GetList<int>(owned.key, {});
    const bool wallpaper = std::string(owned.key) == save_keys::kabegami_number;
    for (std::size_t i = have_numberlist.size(); i <= owned.rows; ++i) {
      // The first wallpaper is owned from the start.
      have_numberlist.push_back(wallpaper && have_numberlist.empty() ? 1 : 0);
    }
    SaveData::SetList(owned.key, have_numberlist);
  }
}

void MoveStartScene::Route() {
  switch (SaveData::GetInt(save_keys::start, 0)) {
    case 1:
      SaveData::SetInt(save_keys::okaeri, 1);
      engine::SceneManager::LoadScene(scene_names::kMainScene);
      break;
    case 2:
      engine::SceneManager::LoadScene(scene_names::kTamagoScene);
      break;
    default:
      engine::SceneManager::LoadScene(scene_names::kTitleScene);
      break;
  }
}
