// The dress-up editor: the fairy standing still in the middle with what it wears, the palette with its layer
// and sort tabs at the top, the part an accessory hangs on beside the fairy, the buttons along the bottom,
// the show/hide control, the edit bubble, the alert and the first-visit panel.
#include "care/attach_page_scroll_rect.h"
#include "care/editor_layout.h"
#include "care/kisekae_sentaku.h"
#include "care/kisekae_start.h"
#include "care/scenes.h"
#include "model/item_data.h"
#include "model/placed_object.h"
#include "model/set_attach.h"
#include "model/set_c.h"
#include "platform/engine/collider.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/resources.h"
#include "scenekit/fairy_rig.h"
#include "scenekit/menu_list.h"
#include "scenekit/rev_main_scene.h"
#include "scenekit/ui_kit.h"

namespace care_scenes {
namespace {

using namespace editor_layout;

constexpr float kRigScale = 128 * 1.6f;  // the fairy a little larger than at home, to dress it

// A worn accessory, put on from the palette or rebuilt from the save; the editor adds its hit shape.
engine::GameObject* BuildAccessory(engine::Scene& scene) {
  engine::GameObject* object = fairy_rig::BuildAccessory(scene);
  object->AddComponent<MouseDragAttach>();
  object->AddComponent<AttachSentaku>();
  return object;
}

void MakeAlert(engine::Transform* canvas, KisekaeStart* start) {
  AlertFrame alert = MakeAlertFrame(canvas);
  MakeQuestion(
      alert.object, "reset_a", "アクセサリを\nぜんぶ はずしますか？", "はずす",
      [start] { start->Reset_Item(); }, alert.close);
  start->alert = Hidden(alert.object);
}

// The edit bubble of a worn accessory: its frame "fukidasi" and the buttons acting on it.
void MakeBubble(engine::Transform* canvas, KisekaeStart* start) {
  static constexpr BubbleButton<KisekaeStart> kButtons[] = {
      {"1up", "ひとつ前", &KisekaeStart::H_1up, 110, 300},
      {"1down", "ひとつ後", &KisekaeStart::H_1down, 310, 300},
      {"allup", "いちばん前", &KisekaeStart::H_allup, 510, 300},
      {"alldown", "いちばん後", &KisekaeStart::H_alldown, 110, 185},
      {"hanten", "はんてん", &KisekaeStart::H_mirror, 310, 185},
      {"elase", "はずす", &KisekaeStart::H_elase, 510, 185},
  };
  engine::GameObject* bubble = editor_layout::MakeBubble(canvas, {540, 960, 620, 360}, 190, start, kButtons);
  // The lock button sits under "hanten" so that its label is "hanten/kotei/Text", on a third row of the
  // frame.
  ui_kit::MakeButton(
      &bubble->transform().FindOrThrow("hanten"), "kotei", {95, -85, 190, 70}, "位置の固定",
      [start] { start->H_lock(); }, "ui/button_yellow", 28);
  start->fukidasi = Hidden(bubble);
}

void MakeStartInfo(engine::Transform* canvas, KisekaeStart* start) {
  start->StartInfo = editor_layout::MakeStartInfo(
      canvas, {540, 980, 960, 1200}, "きせかえのしかた", 1090,
      "・アクセサリを2回タップすると、ようせいにつけられます。\n\n"
      "・つけたものはドラッグでうごかし、からだの上ではなすとその場所につきます。\n\n"
      "・1本指でまわし、2本指で大きさをかえられます。\n\n"
      "・つけたものをタップすると、前後の入れかえ、はんてん、固定、はずすができます。\n\n"
      "・「うえ」「した」でからだの前とうしろをえらべます。「ほぞん」できまります。",
      {480, 600, 860, 800});
}

}  // namespace

void BuildKisekaeScene(engine::Scene& scene) {
  ui_kit::SetBackground(scene, {0.98f, 0.93f, 0.95f, 1});

  // The centre of the one-finger turn is the fairy's middle.
  engine::GameObject* script = engine::GameObject::Create("startscript");
  script->transform().SetPosition({0, -1.2f, 0});
  auto* start = script->AddComponent<KisekaeStart>();
  auto* rebuild = script->AddComponent<Set_Attach>();
  rebuild->attach_obj = engine::Prefab([](engine::Scene& s) { return BuildAccessory(s); });
  start->accessory_obj = rebuild->attach_obj;
  start->items = menu_layout::RowTemplate<KisekaeSentaku>(kPaletteRow);

  // The fairy stands still; its own sprite is drawn below every body part.
  engine::GameObject* kyara = fairy_rig::Build("kyara");
  kyara->transform().SetPosition({0, -1.6f, 0});
  kyara->transform().SetLocalScale({kRigScale, kRigScale, 1});
  auto* own = kyara->AddComponent<engine::SpriteRenderer>();
  own->sprite = engine::Resources::LoadSprite("kyara/hit");
  own->sortingOrder = -49;
  kyara->AddComponent<Set_c>();

  // Where the accessory last released hangs: that part's picture beside the fairy.
  engine::SpriteRenderer* parts = ui_kit::MakeSprite(nullptr, "attach_parts", "", {-2.0f, 1.9f, 0}, 30);
  parts->transform().SetLocalScale({96, 96, 1});

  engine::Canvas* canvas = ui_kit::MakeCanvas("Canvas");
  engine::GameObject* ui = engine::GameObject::CreateUI("ui_item", &canvas->transform());
  ui_kit::Place(ui, {540, 960, 1080, 1920});
  engine::Transform* root = &ui->transform();
  MakeTabRow(root, {290, 1862, 500, 84}, {KisekaeStart::kFront, KisekaeStart::kBack},
             [start](const std::string& l) { start->Change_Layer(l); });
  MakeTabRow(root, {790, 1862, 400, 84}, {menu_list::kNewest, menu_list::kCatalogue},
             [start](const std::string& s) { start->Change_Sort(s); });
  start->Contentinn = menu_layout::MakeList<AttachPageScrollRect>(root, {540, 1625, 1040, 360}, kPaletteGrid);
  ui_kit::MakeText(root, "parts_t", {180, 1200, 240, 44}, "つけるばしょ", 30)->raycastTarget = false;

  ui_kit::MakeButton(
      root, "hozon", {160, 80, 260, 110}, "ほぞん", [start] { start->Save_Accessory(); }, "ui/button_green",
      40);
  ui_kit::MakeButton(
      root, "reset", {540, 80, 260, 110}, "リセット",
      [start] {
        ShowAlertChild(start->alert, {"okonly", "reset_a"}, "reset_a");
      },
      "ui/button_blue", 38);
  engine::Button* back =
      ui_kit::MakeButton(root, "modoru", {920, 80, 260, 110}, "もどる", nullptr, "ui/button", 38);
  back->gameObject()->AddComponent<Rev_MainScene>();
  start->ui_item = ui;

  // The show/hide control stays when the controls are hidden.
  MakeShowHide(1300, [start] { start->Change_Display(); });

  engine::Canvas* canvas3 = ui_kit::MakeCanvas("Canvas3", 20);
  MakeBubble(&canvas3->transform(), start);
  MakeAlert(&canvas3->transform(), start);
  MakeStartInfo(&canvas3->transform(), start);
}

}  // namespace care_scenes
