#include "home/move_start_scene.h"

#include <string>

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

  // A save file that exists but cannot be read is never overwritten: the player is told first.
  if (auto failure = SaveData::LoadFailure()) {
    engine::Log::Error(std::string("save file unreadable: ") + failure->what());
    if (alert) {
      if (auto* label = alert->transform().Find("message")) {
        if (auto* text = label->gameObject()->GetComponent<engine::Text>()) {
          text->text = "セーブデータを読み込めませんでした。\n\nファイルはそのまま残してあります：\n" +
                       failure->File().string() +
                       "\n\n「はじめから」で、このファイルを\n別名で残して新しく始めます。";
        }
      }
      alert->SetActive(true);
    }
    return;
  }
  ExtendLists();
  Route();
}

void MoveStartScene::ConfirmUnreadableSave() {
  const auto moved = SaveData::SetAsideUnreadableSave();
  if (!moved.empty()) engine::Log::Info("unreadable save file moved to " + moved.string());
  if (alert) alert->SetActive(false);
  ExtendLists();
  Route();
}

void MoveStartScene::ExtendLists() {
  struct Owned {
    const char* key;
    std::size_t rows;
  };
  const std::size_t species = Data_Base.Zukan_list().size();
  const std::size_t foods = Data_Base.Gohan_list().size();
  const std::size_t accessories = Data_Base.Acce_list().size();
  const std::size_t interiors = Data_Base.Interior_list().size();
  const std::size_t wallpapers = Data_Base.Kabegami_list().size();
  const Owned lists[] = {
      {save_keys::zukan_list, species},
      {save_keys::gohan_number, foods},
      {save_keys::acce_number, accessories},
      {save_keys::interior_number, interiors},
      {save_keys::kabegami_number, wallpapers},
      {save_keys::accessory_use_number, accessories},
      {save_keys::interior_use_number, interiors},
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
