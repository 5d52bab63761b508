// The encyclopedia: the chosen species (its name, a preview on a stage at the left, how to get it and its
// description at the right), the button for the fairy being raised, the list of every species, and the
// bottom bar.
#include "collection/scenes.h"
#include "collection/zukan_sentaku.h"
#include "collection/zukan_start.h"
#include "model/item_data.h"
#include "model/set_attach.h"
#include "model/set_c.h"
#include "platform/engine/animator.h"
#include "platform/engine/audio.h"
#include "platform/engine/grid_layout_group.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/resources.h"
#include "scenekit/fairy_rig.h"
#include "scenekit/menu_layout.h"
#include "scenekit/menu_list.h"
#include "scenekit/page_scroll_rect.h"
#include "scenekit/ui_kit.h"

namespace collection_scenes {
namespace {

// The list: two columns of wide rows, two rows to a scroll step.
constexpr engine::Vector2 kRowCell{470, 124};
constexpr engine::Vector2 kRowSpacing{20, 20};

// The preview stands on a world stage left of the texts (the canvas draws over the world, so the stage
// is left clear of UI panels).
constexpr engine::Vector3 kStage{-1.48f, 1.12f, 0};
constexpr engine::Vector2 kStageSize{2.4f, 4.3f};
// The preview is drawn larger than the fairy in its room (world_layout::kRigScale). The rig stands 4 above
// its species y, so the larger it is drawn the more a tall species' feet drop: at this scale every species
// stays on the stage.
constexpr float kPreviewScale = 150;

// The stage with the preview is part of the information panel: it shows and hides with it.
class StageOfPanel : public engine::Behaviour {
 public:
  engine::GameObject* stage = nullptr;
  void OnEnable() override { Show(true); }
  void OnDisable() override { Show(false); }

 private:
  void Show(bool shown) {
    if (stage && !stage->destroyed() && stage->activeSelf() != shown) stage->SetActive(shown);
  }
};

// One species row: a plain strip with its number and name in "word".
engine::GameObject* BuildSpeciesRow(engine::Scene& scene) {
  engine::GameObject* row = scene.CreateGameObject("items", nullptr, true);
  row->rectTransform()->sizeDelta = kRowCell;
  auto* strip = row->AddComponent<engine::Image>();
  strip->sprite = engine::Resources::LoadSprite("ui/row");
  strip->type = engine::Image::Type::Sliced;
  ui_kit::MakeText(&row->transform(), "word",
                   {kRowCell.x / 2, kRowCell.y / 2, kRowCell.x - 48, kRowCell.y - 20}, "", 36,
                   engine::TextAnchor::MiddleLeft)
      ->raycastTarget = false;
  row->AddComponent<ItemData>();
  row->AddComponent<ZukanSentaku>();
  return row;
}

void MakeStatus(engine::Transform* parent, ZukanStart* start) {
  engine::Image* status = ui_kit::MakePanel(parent, "f_status", {275, 215, 530, 400}, "ui/panel_blue");
  engine::Transform* box = &status->transform();
  ui_kit::MakeText(box, "f_days", {265, 345, 480, 60}, "", 42);
  struct Stat {
    const char* label;
    const char* value;
    engine::Color colour;
  };
  static constexpr Stat kStats[] = {
      {"火", "fire_i", {0.85f, 0.35f, 0.3f, 1}},  {"空", "sky_i", {0.3f, 0.55f, 0.85f, 1}},
      {"森", "forest_i", {0.3f, 0.6f, 0.35f, 1}}, {"水", "water_i", {0.25f, 0.5f, 0.75f, 1}},
      {"闇", "dark_i", {0.45f, 0.3f, 0.6f, 1}},   {"光", "light_i", {0.75f, 0.6f, 0.15f, 1}},
  };
  for (int i = 0; i < 6; ++i) {
    const float x = i % 2 == 0 ? 30 : 275;
    const float y = 270 - 70 * static_cast<float>(i / 2);
    ui_kit::MakeText(box, std::string("label_") + kStats[i].value, {x + 50, y, 100, 60},
                     std::string(kStats[i].label) + "：", 40, engine::TextAnchor::MiddleLeft,
                     kStats[i].colour);
    ui_kit::MakeText(box, kStats[i].value, {x + 160, y, 130, 60}, "", 40, engine::TextAnchor::MiddleLeft,
                     kStats[i].colour);
  }
  ui_kit::MakeText(box, "label_love_i", {160, 60, 270, 60}, "あいじょう：", 40,
                   engine::TextAnchor::MiddleLeft, {0.85f, 0.4f, 0.55f, 1});
  ui_kit::MakeText(box, "love_i", {385, 60, 180, 60}, "", 40, engine::TextAnchor::MiddleLeft,
                   {0.85f, 0.4f, 0.55f, 1});
  status->gameObject()->SetActive(false);
  start->f_status = status->gameObject();
}

}  // namespace

void BuildZukanScene(engine::Scene& scene) {
  ui_kit::SetBackground(scene, {0.93f, 0.92f, 0.98f, 1});
  ui_kit::MakeSprite(nullptr, "haikei", "kabegami/haikei1", {0, 0, 0}, -300)->color = {1, 1, 1, 0.45f};

  engine::GameObject* script = engine::GameObject::Create("startscript");
  script->AddComponent<engine::AudioSource>();
  script->AddComponent<engine::Animator>();
  auto* start = script->AddComponent<ZukanStart>();
  script->AddComponent<Set_Attach>()->attach_obj = engine::Prefab(fairy_rig::BuildAccessory);
  start->zukan_fairies = engine::Prefab([](engine::Scene& s) { return BuildSpeciesRow(s); });

  // The stage and the preview rig.
  engine::GameObject* stage = engine::GameObject::Create("butai");
  engine::SpriteRenderer* floor =
      ui_kit::MakeSprite(&stage->transform(), "butai_w", "ui/panel", kStage, -200);
  floor->drawMode = engine::SpriteDrawMode::Sliced;
  floor->size = kStageSize;
  engine::GameObject* kyara = fairy_rig::Build("kyara", &stage->transform());
  kyara->transform().SetPosition({kStage.x, -3.9f, 0});
  kyara->transform().SetLocalScale({kPreviewScale, kPreviewScale, 1});
  kyara->AddComponent<Set_c>();
  start->f_kyara = kyara;

  engine::Canvas* canvas = ui_kit::MakeCanvas("Canvas");
  engine::Transform* root = &canvas->transform();
  ui_kit::MakeText(root, "midasi", {250, 1850, 440, 100}, "ずかん", 58);
  ui_kit::MakeButton(
      root, "now_fairy_b", {790, 1850, 500, 110}, "そだてている子", [start] { start->Display_now_fairy(); },
      "ui/button_green", 44);

  // The information panel: the name across the top, the texts at the right of the stage.
  engine::GameObject* info = engine::GameObject::CreateUI("fairy_info", root);
  ui_kit::Place(info, {540, 1240, 1080, 960});
  engine::Image* nameWindow =
      ui_kit::MakePanel(&info->transform(), "name_window", {540, 900, 1000, 110}, "ui/panel_blue");
  ui_kit::MakeText(&nameWindow->transform(), "f_name", {500, 55, 940, 90}, "", 50);
  engine::Image* texts = ui_kit::MakePanel(&info->transform(), "setumei_w", {770, 415, 550, 830});
  ui_kit::MakeText(&texts->transform(), "f_condition", {275, 730, 500, 130}, "", 38,
                   engine::TextAnchor::UpperLeft);
  ui_kit::MakeText(&texts->transform(), "f_explain", {275, 320, 500, 520}, "", 38,
                   engine::TextAnchor::UpperLeft);
  MakeStatus(&texts->transform(), start);
  info->AddComponent<StageOfPanel>()->stage = stage;
  start->fairy_info = info;

  // Every species, two to a line.
  start->Contentinn = menu_layout::MakeList<PageScrollRect>(
      root, {540, 440, 1000, 500}, {.cell = kRowCell, .spacing = kRowSpacing, .columns = 2});

  menu_layout::MakeListBottomBar(root, [start] { return start->Contentinn; });
}

}  // namespace collection_scenes
