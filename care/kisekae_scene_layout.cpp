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
#include "scenekit/world_layout.h"

namespace care_scenes {
namespace {

using namespace editor_layout;

// The fairy a little larger than at home, to dress it.
constexpr float kRigScale = world_layout::kRigScale * 1.6f;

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

// The edit bubble of a worn accessory; the lock has its own row inside the frame.
void MakeBubble(engine::Transform* canvas, KisekaeStart* start) {
  MakeEditBubble(canvas,
                 {.box = {540, 960, 620, 360},
                  .buttonWidth = 190,
                  .upperY = 300,
                  .lowerY = 185,
                  .lock = {95, -85, 190, 70},
                  .lockFontSize = 28},
                 start, "はずす", [start] { start->H_elase(); });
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

  engine::Transform* root =
      MakeEditorScreen(
          start, {KisekaeStart::kFront, KisekaeStart::kBack},
          [start](const std::string& l) { start->Change_Layer(l); },
          [start](const std::string& s) { start->Change_Sort(s); }, {920, 80, 260, 110}, 1300)
          .controls;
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

  engine::Canvas* canvas3 = ui_kit::MakeCanvas("Canvas3", 20);
  MakeBubble(&canvas3->transform(), start);
  MakeAlert(&canvas3->transform(), start);
  MakeStartInfo(&canvas3->transform(), start);
}

}  // namespace care_scenes
