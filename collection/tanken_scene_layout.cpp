// The exploration departure screen: five places, and the panel that sends the fairy off.
#include "collection/scenes.h"
#include "collection/tanken_start.h"
#include "model/tanken_list.h"
#include "scenekit/panel_watch.h"
#include "scenekit/rev_main_scene.h"
#include "scenekit/scene_names.h"
#include "scenekit/ui_kit.h"

namespace collection_scenes {
namespace {

struct PlaceButton {
  const char* key;
  const char* title;
  const char* icon;
};

constexpr PlaceButton kPlaceButtons[] = {
    {"火山", "メラメラ火山", "icons/t_kazan"},  {"海", "キラキラ海岸", "icons/t_umi"},
    {"草原", "そよそよ草原", "icons/t_sougen"}, {"街", "ざわざわタウン", "icons/t_mati"},
    {"森", "ゆらゆら森", "icons/t_mori"},
};

}  // namespace

void BuildTankenScene(engine::Scene& scene) {
  ui_kit::SetBackground(scene, {0.86f, 0.95f, 0.88f, 1});
  ui_kit::MakeSprite(nullptr, "haikei", "kabegami/haikei1", {0, 0, 0}, -300)->color = {1, 1, 1, 0.6f};

  engine::GameObject* controller = engine::GameObject::Create("TankenStart");
  controller->AddComponent<engine::AudioSource>();
  auto* start = controller->AddComponent<TankenStart>();

  ui_kit::MakeWorldText(nullptr, "midasi", {0, 4.1f, 0}, "どこへ たんけんに いく？", 0.42f, 10);

  float y = 2.7f;
  for (const PlaceButton& p : kPlaceButtons) {
    const std::string key = p.key;
    engine::GameObject* button = ui_kit::MakeWorldButton(nullptr, std::string("place_") + p.key, {0, y, 0},
                                                         {4.4f, 1.15f}, "", 10, [start, key] {
                                                           // The second press of a double tap on the panel's
                                                           // buttons lands here.
                                                           if (!PanelWatch::Covers(start->alert_o))
                                                             start->Sentaku_Place(key);
                                                         });
    ui_kit::MakeSprite(&button->transform(), "icon", p.icon, {-1.55f, 0, 0}, 12)
        ->transform()
        .SetLocalScale({0.75f, 0.75f, 1});
    ui_kit::MakeWorldText(&button->transform(), "title", {0.45f, 0, 0}, p.title, 0.36f, 12);
    y -= 1.35f;
  }

  engine::GameObject* back =
      ui_kit::MakeWorldButton(nullptr, "modoru", {0, -4.1f, 0}, {2.2f, 0.85f}, "もどる", 10, nullptr);
  start->modoru = back->AddComponent<Rev_MainScene>();

  // The departure panel.
  engine::GameObject* panel = engine::GameObject::Create("alert");
  panel->transform().SetPosition({0, 0, -1});  // in front of the place buttons, so it takes their presses
  engine::SpriteRenderer* shade = ui_kit::MakeSprite(&panel->transform(), "shade", "ui/flash", {0, 0, 0}, 40);
  shade->drawMode = engine::SpriteDrawMode::Sliced;
  shade->size = {6, 10.2f};
  shade->color = {0.2f, 0.2f, 0.25f, 0.45f};
  ui_kit::BlockPresses(shade->gameObject(), shade->size);
  engine::SpriteRenderer* frame =
      ui_kit::MakeSprite(&panel->transform(), "waku", "ui/panel", {0, 0.3f, 0}, 50);
  frame->drawMode = engine::SpriteDrawMode::Sliced;
  frame->size = {4.8f, 5.4f};
  ui_kit::MakeWorldText(&panel->transform(), "sentaku_place_t", {0, 2.3f, 0}, "", 0.46f, 52);
  engine::SpriteRenderer* icon = ui_kit::MakeSprite(&panel->transform(), "place_i", "", {0, 1.0f, 0}, 52);
  icon->transform().SetLocalScale({1.2f, 1.2f, 1});
  ui_kit::MakeWorldText(&panel->transform(), "question", {0, -0.25f, 0}, "どのくらい いってくる？", 0.32f,
                        52);
  // The panel's buttons lie over place buttons: they act once the panel has been shown a moment, so that
  // the second press of a double tap on a place neither departs nor closes the panel again.
  ui_kit::MakeWorldButton(
      &panel->transform(), "shuppatu15", {-1.1f, -1.0f, 0}, {1.9f, 0.85f}, "15分", 52,
      [start, panel] {
        if (PanelWatch::Settled(panel)) start->Shuppatu(trip::kShort);
      },
      "ui/button_green");
  ui_kit::MakeWorldButton(
      &panel->transform(), "shuppatu60", {1.1f, -1.0f, 0}, {1.9f, 0.85f}, "60分", 52,
      [start, panel] {
        if (PanelWatch::Settled(panel)) start->Shuppatu(trip::kLong);
      },
      "ui/button_yellow");
  ui_kit::MakeWorldButton(
      &panel->transform(), "yameru", {0, -1.95f, 0}, {1.9f, 0.75f}, "やめる", 52,
      [start, panel] {
        if (PanelWatch::Settled(panel) && !start->Leaving()) panel->SetActive(false);
      },
      "ui/button_blue");
  panel->SetActive(false);
  PanelWatch::On(panel);
  start->alert_o = panel;
}

}  // namespace collection_scenes
