/*
 * Boots the game. Start sets up the rewarded videos and the first-run preferences, then Prepare
 * checks the save, reads the table sizes, extends the owned lists and lets Route load a scene. A
 * failure on the way ends in ShowMessage instead, which keeps the button's action for
 * OnAlertButton. For an unreadable save that action leads back into Prepare, so all checks run
 * again.
 */
#include "home/move_start_scene.h"

#include <optional>
#include <string>
#include <utility>

#include "model/owned_lists.h"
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
  // The flag makes this happen once: later starts keep the path that was stored first.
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
  std::optional<owned_lists::TableSizes> sizes;
  try {
    // Reading the sizes apart from extending the lists tells the two failures apart: here the
    // game's data is at fault and quitting is offered, below it is the save.
    sizes = owned_lists::ReadTableSizes(Data_Base);
  } catch (const std::exception& e) {
    // The game's own files are damaged: nothing can be shown, so say so and stop.
    engine::Log::Error(std::string("cannot start: ") + e.what());
    ShowMessage("ゲームのデータ", "ゲームのデータが見つかりません。\n\nインストールしなおしてください。",
                "おわる", [] { engine::Application::Quit(); });
    return;
  }
  try {
    owned_lists::Extend(*sizes);
  } catch (const std::exception& e) {
    // A value of the file that is not what its key holds: the file counts as unreadable.
    SaveData::RejectLoadedSave(e.what());
    // Asking again after the rejection gives the same panel and the same way out as a file that
    // failed to load.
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
  // Hidden before Prepare runs, because Prepare may open the same panel again with another
  // message.
  if (alert) alert->SetActive(false);
  Prepare();
}

void MoveStartScene::Route() {
  // A save without a start value reads as 0 and so goes to the title.
  switch (SaveData::GetInt(save_keys::start, 0)) {
    case 1:
      // Set before the load, so that the home scene can already find it.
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
