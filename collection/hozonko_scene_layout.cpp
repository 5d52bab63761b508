// The storage: the button that stores the fairy being raised across the top, the information panel of
// the selected fairy with its preview, the places of the storage below it, the bottom bar, and the
// confirmation panel over everything.
//
// The fairies are sprite rigs, so the panel and the list live on a canvas laid in the world (the same
// 1080 x 1920 pixels as the screen's canvas), where a rig can hang inside a place and scroll with it.
#include "collection/hozon_sentaku.h"
#include "collection/hozonko_start.h"
#include "collection/scenes.h"
#include "model/item_data.h"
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
#include "scenekit/panel_watch.h"
#include "scenekit/ui_kit.h"
#include "scenekit/world_layout.h"

namespace collection_scenes {
namespace {

// The rig's scale in the list and in the preview, against its scale in the room.
constexpr float kPlaceScale = 0.5f;
constexpr float kPreviewScale = 1.0f;

// One place: the list's cell.
constexpr engine::Vector2 kPlace = menu_layout::kCell;

// Sorting order of the world's canvas: above the wallpaper, below every part of a fairy.
constexpr int kWorldCanvasOrder = -250;

engine::GameObject* BuildRig(engine::Transform* parent, float scale, engine::Vector2 at, float floor) {
  engine::GameObject* rig = fairy_rig::Build("kyara", parent);
  const float local = world_layout::kRigScale * scale / world_layout::kWorldPerPixel;
  rig->transform().SetLocalScale({local, local, 1});
  rig->transform().SetLocalPosition({at.x, at.y, 0});
  rig->AddComponent<Set_c>();
  rig->AddComponent<HozonStand>()->floor = floor;
  return rig;
}

// A place of the storage: a slot with a fairy rig standing on its lower edge.
engine::GameObject* BuildPlace(engine::Scene& scene) {
  engine::GameObject* row = scene.CreateGameObject("items", nullptr, true);
  row->rectTransform()->sizeDelta = kPlace;
  auto* slot = row->AddComponent<engine::Image>();
  slot->sprite = engine::Resources::LoadSprite("ui/slot_pick");
  slot->type = engine::Image::Type::Sliced;
  row->AddComponent<ItemData>();
  row->AddComponent<HozonSentaku>();
  const float floor = -kPlace.y / 2 + 26;
  BuildRig(&row->transform(), kPlaceScale, {0, floor}, floor);
  return row;
}

void MakeInformation(engine::Transform* parent, HozonkoStart* start) {
  constexpr ui_kit::Box kBox{540, 1435, 1000, 560};
  // What shows while no fairy is selected.
  engine::Image* hint = ui_kit::MakePanel(parent, "info_hint", kBox);
  hint->raycastTarget = false;
  ui_kit::MakeText(&hint->transform(), "Text", {kBox.w / 2, kBox.h / 2, kBox.w - 80, kBox.h - 80},
                   "フェアリーをタップすると\nここにくわしく出ます", 44);

  engine::Image* info = ui_kit::MakePanel(parent, "保存フェアリー情報", kBox, "ui/panel_blue");
  engine::Transform* box = &info->transform();
  engine::Image* stage = ui_kit::MakePanel(box, "butai", {250, 280, 440, 500});
  stage->raycastTarget = false;
  // The rig hangs on the panel itself, whose origin is its centre.
  const float floor = 280 - 250 - kBox.h / 2 + 34;
  BuildRig(box, kPreviewScale, {250 - kBox.w / 2, floor}, floor);
  // "なまえ：" and the longest name a label shows fit on one line.
  ui_kit::MakeText(box, "f_name", {735, 460, 500, 90}, "", 38);
  ui_kit::MakeText(box, "f_days", {735, 370, 480, 80}, "", 42);
  ui_kit::MakeButton(
      box, "koukan_b", {735, 215, 430, 120}, "こうかんする", [start] { start->Exchange_a(); },
      "ui/button_green", 44);
  ui_kit::MakeButton(
      box, "sudati_b", {735, 80, 430, 110}, "巣立たせる", [start] { start->ByeBye_a(); }, "ui/button", 42);
  info->gameObject()->SetActive(false);
  start->fairy_info = info->gameObject();
}

void MakeAlert(engine::Transform* parent, HozonkoStart* start) {
  // The shade takes every press while the panel is open.
  engine::Image* shade = ui_kit::MakeImage(parent, "alert_o", ui_kit::kFullScreen, "", ui_kit::kShade);
  engine::Transform* root = &shade->transform();
  ui_kit::MakePanel(root, "alert_w", {540, 960, 920, 640});
  ui_kit::MakeText(root, "alert_text", {540, 1050, 840, 400}, "", 46);
  engine::GameObject* panel = shade->gameObject();
  auto close = [panel] { panel->SetActive(false); };
  auto button = [root](const char* name, float x, const char* label, std::function<void()> onClick,
                       const char* frame) {
    return ui_kit::MakeButton(root, name, {x, 740, 340, 120}, label, std::move(onClick), frame, 46)
        ->gameObject();
  };
  start->alert_b_ok = button("alert_b_ok", 540, "OK", close, "ui/button_green");
  start->alert_b_ok_s = button(
      "alert_b_ok_s", 330, "はい", [start] { start->Add_fairy(); }, "ui/button_green");
  start->alert_b_ok_e = button(
      "alert_b_ok_e", 330, "はい", [start] { start->Exchange_fairy(); }, "ui/button_green");
  start->alert_b_ok_b = button(
      "alert_b_ok_b", 330, "はい", [start] { start->ByeBye_c_a(); }, "ui/button_green");
  // The second answer takes the first's place: it waits a moment, so that a double tap on the first
  // "はい" cannot answer both questions.
  start->alert_b_ok_bb = button(
      "alert_b_ok_bb", 330, "はい",
      [start] {
        if (PanelWatch::Settled(start->alert_b_ok_bb)) start->ByeBye();
      },
      "ui/button_green");
  PanelWatch::On(start->alert_b_ok_bb);
  start->alert_b_cancel_s = button("alert_b_cancel_s", 750, "いいえ", close, "ui/button");
  panel->SetActive(false);
  start->alert_o = panel;
}

}  // namespace

void BuildHozonkoScene(engine::Scene& scene) {
  ui_kit::SetBackground(scene, {0.95f, 0.93f, 0.88f, 1});
  ui_kit::MakeSprite(nullptr, "haikei", "kabegami/haikei1", {0, 0, 0}, -300)->color = {1, 1, 1, 0.45f};

  engine::GameObject* script = engine::GameObject::Create("startscript");
  script->AddComponent<engine::AudioSource>();
  script->AddComponent<engine::Animator>();
  auto* start = script->AddComponent<HozonkoStart>();
  start->hozon_fairies = engine::Prefab([](engine::Scene& s) { return BuildPlace(s); });
  start->attach_obj = engine::Prefab(fairy_rig::BuildAccessory);

  // The canvas in the world: the information panel and the list.
  engine::Canvas* world = ui_kit::MakeCanvas("Canvas_w", kWorldCanvasOrder);
  world->renderMode = engine::RenderMode::WorldSpace;
  world->gameObject()->rectTransform()->SetSize({1080, 1920});
  world->transform().SetLocalScale({world_layout::kWorldPerPixel, world_layout::kWorldPerPixel, 1});
  engine::Transform* field = &world->transform();
  MakeInformation(field, start);
  engine::GameObject* content = menu_layout::MakeList<PageScrollRect>(field, {540, 600, 1000, 880});
  start->Contentinn = content;

  // The screen's canvas: the top, the bottom bar and the confirmation panel.
  engine::Canvas* canvas = ui_kit::MakeCanvas("Canvas");
  engine::Transform* root = &canvas->transform();
  ui_kit::MakeText(root, "midasi", {230, 1850, 400, 100}, "ほぞんこ", 58);
  ui_kit::MakeButton(
      root, "hozon_b", {790, 1850, 500, 110}, "いまの子をあずける", [start] { start->Save_fairy(); },
      "ui/button_yellow", 42);
  menu_layout::MakeListBottomBar(
      root, [start] { return start->Contentinn; }, [start] { start->Rev_MainScene(); });
  MakeAlert(root, start);
}

}  // namespace collection_scenes
