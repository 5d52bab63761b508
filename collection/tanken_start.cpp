#include "collection/tanken_start.h"

#include "model/save_data.h"
#include "model/save_keys.h"
#include "platform/engine/clock.h"
#include "platform/engine/input.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/text_mesh.h"
#include "scenekit/scene_names.h"
#include "scenekit/scene_rules.h"

namespace {

struct Place {
  const char* key;
  const char* title;
  engine::Color color;
  const char* icon;
};

constexpr Place kPlaces[] = {
    {"火山", "メラメラ火山", {1, 0.5f, 0.5f, 1}, "t_kazan"},
    {"海", "キラキラ海岸", {0.5f, 0.5f, 1, 1}, "t_umi"},
    {"草原", "そよそよ草原", {0.5f, 1, 0.5f, 1}, "t_sougen"},
    {"街", "ざわざわタウン", {0.5f, 0.5f, 0.5f, 1}, "t_mati"},
    {"森", "ゆらゆら森", {0.5f, 0.7f, 0.5f, 1}, "t_mori"},
};

}  // namespace

void TankenStart::Start() {
  sound01 = GetComponent<engine::AudioSource>();
}

void TankenStart::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape) && !departed_)
    engine::SceneManager::LoadScene(scene_names::kMainScene);
}

bool TankenStart::Leaving() const {
  return departed_ || (modoru && modoru->Leaving());
}

void TankenStart::Sentaku_Place(const std::string& place) {
  // Pressed in the moment the way out was taken: the home scene is coming, no panel opens.
  if (Leaving()) return;
  if (alert_o) alert_o->SetActive(true);
  std::string title;
  std::string icon;
  engine::TextMesh* label = nullptr;
  if (alert_o) {
    if (engine::Transform* t = alert_o->transform().Find("sentaku_place_t")) {
      label = t->gameObject()->GetComponent<engine::TextMesh>();
    }
  }
  for (const Place& p : kPlaces) {
    if (place != p.key) continue;
    if (label) label->color = p.color;
    title = p.title;
    icon = p.icon;
    break;
  }
  if (label) label->text = title;
  if (alert_o) {
    if (engine::Transform* t = alert_o->transform().Find("place_i")) {
      if (auto* renderer = t->gameObject()->GetComponent<engine::SpriteRenderer>()) {
        renderer->sprite = icon.empty() ? nullptr : engine::Resources::LoadSprite("icons/" + icon);
      }
    }
  }
  SaveData::SetString(save_keys::tanken_place, place);
}

void TankenStart::Shuppatu(int time) {
  // The way out was pressed: no trip starts behind the player's back. A second departure button pressed in
  // the same moment as the first writes nothing again.
  if (Leaving()) return;
  if (alert_o) alert_o->SetActive(false);
  SaveData::Change change;
  SaveData::SetString(save_keys::tanken_time,
                      engine::Clock::FormatIso8601(engine::Clock::Current().UtcNow()));
  SaveData::SetInt(save_keys::tanken_time_v, time);
  SaveData::SetInt(save_keys::tanken_start_flug, 1);
  if (!change.Commit()) {
    // No trip starts: the panel stays with the place's buttons and says why.
    if (alert_o) {
      alert_o->SetActive(true);
      if (engine::Transform* t = alert_o->transform().Find("sentaku_place_t"))
        if (auto* label = t->gameObject()->GetComponent<engine::TextMesh>())
          label->text = scene_rules::kNotSaved;
    }
    return;
  }
  // The trip is written whole; the way out no longer takes a press.
  departed_ = true;
  if (modoru) modoru->Hold();
  engine::SceneManager::LoadScene(scene_names::kMainScene);
}
