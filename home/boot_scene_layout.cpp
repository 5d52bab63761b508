// The boot scene: a quiet screen while the save store is prepared, and the message for a save file that
// cannot be read.
#include "home/move_start_scene.h"
#include "home/scenes.h"
#include "scenekit/ui_kit.h"

namespace home_scenes {

void BuildBootScene(engine::Scene& scene) {
  ui_kit::SetBackground(scene, {1.0f, 0.93f, 0.9f, 1});

  engine::Canvas* canvas = ui_kit::MakeCanvas("Canvas");
  engine::Transform* root = &canvas->transform();

  engine::Image* alert = ui_kit::MakePanel(root, "alert", {540, 960, 940, 900});
  engine::Transform* panel = &alert->transform();
  ui_kit::MakeText(panel, "title", {470, 790, 840, 100}, "セーブデータについて", 56);
  ui_kit::MakeText(panel, "message", {470, 470, 820, 520}, "", 38, engine::TextAnchor::MiddleLeft);

  engine::GameObject* controller = engine::GameObject::Create("MoveStartScene");
  auto* boot = controller->AddComponent<MoveStartScene>();
  boot->alert = alert->gameObject();
  ui_kit::MakeButton(panel, "hajimekara", {470, 110, 420, 120}, "はじめから",
                     [boot] { boot->OnAlertButton(); });
  alert->gameObject()->SetActive(false);
}

}  // namespace home_scenes
