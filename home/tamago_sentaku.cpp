/*
 * Runs the egg choice from the first tap to the saved fairy. A tap on an egg shows the confirm
 * frame half a second later with that egg's name and icon. From there the back button hides the
 * frame, or the decide button saves the egg in a free slot and loads the main scene. The choice is
 * not handed from class to class: it is read back from the sprite on the "sentakutamago" object.
 * The two buttons check each other's flag, so once one has acted the other refuses.
 */
#include "home/tamago_sentaku.h"

#include <string>

#include "model/character.h"
#include "model/save_data.h"
#include "model/save_keys.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/tween.h"
#include "scenekit/panel_watch.h"
#include "scenekit/scene_names.h"
#include "scenekit/scene_rules.h"

namespace {

engine::SpriteRenderer* ChosenEggRenderer() {
  auto* shown = engine::GameObject::Find("sentakutamago");
  return shown ? shown->GetComponent<engine::SpriteRenderer>() : nullptr;
}

}  // namespace

void TamagoSentaku::OpenFrame() {
  engine::Tween::PunchScale(transform(), {0.05f, 0.05f}, 0.5f);
  Invoke(
      [this] {
        if (TamagoWaku) {
          TamagoWaku->SetActive(true);
          if (engine::Transform* notice = TamagoWaku->transform().Find("notice"))
            notice->gameObject()->SetActive(false);
        }
        if (Tamago) {
          Tamago->SetActive(true);
          targetText = Tamago->GetComponentInChildren<engine::TextMesh>(true);
          if (targetText && Tamago_name) targetText->text = Tamago_name->name;
        }
        iconRenderer = ChosenEggRenderer();
        if (iconRenderer && Tamago_name) {
          // This sprite also records the choice: Tamagodecide takes the egg's name from its path.
          iconRenderer->sprite = engine::Resources::LoadSprite("icons/" + Tamago_name->name);
        }
      },
      0.5f);
}

void TamagoSentaku::OnPointerDown(engine::PointerEventData&) {
  if (TamagoWaku && TamagoWaku->activeInHierarchy()) return;
  OpenFrame();
}

void Input_MasterName::OnPointerDown(engine::PointerEventData&) {
  OpenFrame();
}

void Rev_TamagoSentaku::OnPointerDown(engine::PointerEventData&) {
  if (closing_ || (decide && decide->decided()) || !PanelWatch::Settled(gameObject())) return;
  // Set before the half-second wait, so the decide button already refuses while the frame is still
  // visible.
  closing_ = true;
  engine::Tween::PunchScale(transform(), {0.03f, 0.03f}, 0.5f);
  Invoke(
      [] {
        if (auto* frame = engine::GameObject::Find("tamagowaku")) frame->SetActive(false);
      },
      0.5f);
}

void DecideTamago::Tamagodecide() {
  if (decided_ || (back && back->closing())) return;
  gameobject = engine::GameObject::Find("変数");
  int slot = 0;
  // An empty id marks a free slot: with ids in slots 0 and 1 and none in slot 2, the loop stops at
  // 2.
  while (!SaveData::GetString(save_keys::fairy_id(slot), "").empty())
    ++slot;

  iconRenderer = ChosenEggRenderer();
  // The egg's name is the name of the sprite the frame shows.
  std::string egg;
  if (iconRenderer && iconRenderer->sprite) {
    const std::string& path = iconRenderer->sprite->path;
    // "icons/pi" gives "pi". Without a slash, npos + 1 wraps to 0 and the whole path is kept.
    egg = path.substr(path.find_last_of('/') + 1);
  }
  if (egg.empty()) {
    engine::Log::Warning("egg choice: no egg shown in the frame");
    return;
  }

  SaveData::Change change;
  SaveData::SetString(save_keys::fairy_id(slot), egg);
  SaveData::SetInt(save_keys::current_id, slot);
  SaveData::SetInt(save_keys::start, 1);
  SaveData::SetString(save_keys::care_time, "");
  // The slot is free: a record left there that cannot be read (an edited save) gives way to a new one.
  Character fairy;
  scene_rules::Rebuild("egg choice: the free slot's old record",
                       [&] { fairy = SaveData::GetClass<Character>(save_keys::fairy(slot), Character()); });
  fairy.species = egg;
  fairy.now_species = egg;
  SaveData::SetClass(save_keys::fairy(slot), fairy);
  if (!change.Commit()) {
    // No egg is taken: the frame stays open with the egg, for another try.
    if (notice) notice->SetActive(true);
    return;
  }
  // Set after the commit, so a failed save leaves both buttons of the frame working.
  decided_ = true;
  engine::SceneManager::LoadScene(scene_names::kMainScene);
}
