// The room editor: the room (wallpaper, placed objects, the dressed fairy standing still), the palette with
// its category and sort tabs at the top, the buttons along the bottom, the show/hide control, the
// favourites panel, the edit bubble and the alert.
#include "care/attach_page_scroll_rect.h"
#include "care/editor_layout.h"
#include "care/fav_sentaku.h"
#include "care/moyougae_sentaku.h"
#include "care/moyougae_start.h"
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
#include "scenekit/panel_watch.h"
#include "scenekit/rev_main_scene.h"
#include "scenekit/ui_kit.h"

namespace care_scenes {
namespace {

using namespace editor_layout;

// A room object, placed from the palette or rebuilt from a layout. It carries its hit shape, so objects
// loaded from a favourite can be pressed, dragged and tapped at once.
engine::GameObject* BuildRoomObject(engine::Scene& scene) {
  engine::GameObject* object = scene.CreateGameObject("i_items");
  object->AddComponent<engine::SpriteRenderer>();
  object->AddComponent<ItemData>();
  object->AddComponent<MouseDragAttach>();
  object->AddComponent<AttachSentaku>();
  object->AddComponent<engine::PolygonCollider2D>()->isTrigger = true;
  return object;
}

void MakeAlert(engine::Transform* canvas, MoyougaeStart* start) {
  AlertFrame alert = MakeAlertFrame(canvas);
  engine::GameObject* a = alert.object;
  const std::function<void()>& close = alert.close;
  MakeQuestion(
      a, "save", "", "ほぞんする", [start] { start->Save_Interior(-1); }, close);
  MakeQuestion(
      a, "read", "", "よみこむ", [start] { start->Attach_Fav(); }, close);
  MakeQuestion(
      a, "reset_a", "おへやのインテリアを\nぜんぶ かたづけますか？", "かたづける",
      [start] { start->Reset_Item(); }, close);
  start->alert = Hidden(a);
  // The tiles behind wait a moment after it closes: the second press of a double tap on its buttons.
  PanelWatch::On(a);
}

void MakeFavourites(MoyougaeStart* start) {
  engine::Canvas* canvas2 = ui_kit::MakeCanvas("Canvas2", 10);
  engine::Image* panel = ui_kit::MakePanel(&canvas2->transform(), "fav_w", {540, 1000, 1040, 1060});
  engine::Transform* p = &panel->transform();
  ui_kit::MakeText(p, "fav_text", {520, 990, 960, 80}, "", 46);
  for (int k = 0; k < MoyougaeStart::kFavourites; ++k) {
    const float x = 112 + 204 * static_cast<float>(k % 5);
    const float y = k < 5 ? 730 : 340;
    engine::Image* tile = ui_kit::MakeImage(p, "favitems (" + std::to_string(k) + ")", {x, y, 184, 360},
                                            "ui/slot", engine::Color::white());
    tile->type = engine::Image::Type::Sliced;
    tile->gameObject()->AddComponent<ItemData>()->id = k + 1;
    tile->gameObject()->AddComponent<FavSentaku>();
    engine::GameObject* icon = engine::GameObject::CreateUI("icon", &tile->transform());
    ui_kit::Place(icon, {92, 190, 160, 284});
    auto* picture = icon->AddComponent<engine::RawImage>();
    picture->color = {0.92f, 0.9f, 0.88f, 1};
    picture->raycastTarget = false;
    ui_kit::MakeText(&tile->transform(), "number", {92, 26, 170, 44}, "☆" + std::to_string(k + 1), 34)
        ->raycastTarget = false;
  }
  ui_kit::MakeButton(
      p, "tojiru", {520, 70, 300, 100}, "とじる", [panel] { panel->gameObject()->SetActive(false); },
      "ui/button_blue");
  start->fav_w = Hidden(panel->gameObject());
}

// The edit bubble of a placed object; the lock under the mirror button spans the frame.
void MakeBubble(engine::Transform* canvas, MoyougaeStart* start) {
  MakeEditBubble(canvas,
                 {.box = {540, 960, 640, 400},
                  .buttonWidth = 195,
                  .upperY = 320,
                  .lowerY = 200,
                  .lock = {97, -70, 400, 90},
                  .lockFontSize = 32},
                 start, "かたづける", [start] { start->H_elase(); });
}

void MakeStartInfo(engine::Transform* canvas, MoyougaeStart* start) {
  start->StartInfo = editor_layout::MakeStartInfo(
      canvas, {540, 1000, 960, 1000}, "もようがえのしかた", 900,
      "・「インテリア」を2回タップすると、おへやにおけます。\n\n"
      "・おいたものはドラッグでうごかし、1本指でまわし、2本指で大きさをかえられます。\n\n"
      "・おいたものをタップすると、前後の入れかえ、はんてん、固定、かたづけができます。\n\n"
      "・「かべがみ」はタップするだけでかわります。\n\n"
      "・「ほぞん」でおへやが決まります。おきにいりは10こまでとっておけます。",
      {480, 510, 860, 640});
}

}  // namespace

void BuildMoyougaeScene(engine::Scene& scene) {
  ui_kit::SetBackground(scene, {1.0f, 0.95f, 0.9f, 1});
  ui_kit::MakeSprite(nullptr, "haikei", "", {0, 0, 0}, -300);
  engine::GameObject::Create("interiors");

  engine::GameObject* script = engine::GameObject::Create("startscript");
  auto* start = script->AddComponent<MoyougaeStart>();
  auto* rebuild = script->AddComponent<Set_Attach>();
  rebuild->attach_obj = engine::Prefab([](engine::Scene& s) { return BuildRoomObject(s); });
  start->interior_obj = rebuild->attach_obj;
  start->items = menu_layout::RowTemplate<MoyougaeSentaku>(kPaletteRow);

  // The fairy stands in the room, dressed, as on the home scene.
  engine::GameObject* kyara = fairy_rig::Build("kyara");
  kyara->transform().SetPosition({0, -3.2f, 0});
  kyara->AddComponent<Set_c>();
  kyara->AddComponent<Set_Attach>()->attach_obj = engine::Prefab(fairy_rig::BuildAccessory);

  // The editing controls: tabs and palette at the top, the buttons along the bottom.
  const EditorScreen screen = MakeEditorScreen(
      start, {MoyougaeStart::kInterior, MoyougaeStart::kKabegami},
      [start](const std::string& c) { start->Display_Category(c); },
      [start](const std::string& s) { start->Change_Sort(s); }, {955, 80, 200, 110}, 1410);
  engine::Transform* root = screen.controls;
  start->hyouji = screen.showHide;
  ui_kit::MakeButton(
      root, "hozon", {115, 80, 200, 110}, "ほぞん", [start] { start->Save_Interior(0); }, "ui/button_green",
      40);
  ui_kit::MakeButton(
      root, "okiniiri", {325, 80, 200, 110}, "おきにいり", [start] { start->Add_Fav(); }, "ui/button_yellow",
      34);
  ui_kit::MakeButton(
      root, "yobidasi", {535, 80, 200, 110}, "よびだし", [start] { start->Read_Fav(); }, "ui/button_yellow",
      36);
  ui_kit::MakeButton(
      root, "reset", {745, 80, 200, 110}, "リセット",
      [start] {
        ShowAlertChild(start->alert, {"okonly", "save", "read", "reset_a"}, "reset_a");
      },
      "ui/button_blue", 38);

  MakeFavourites(start);

  engine::Canvas* canvas3 = ui_kit::MakeCanvas("Canvas3", 20);
  MakeBubble(&canvas3->transform(), start);
  MakeAlert(&canvas3->transform(), start);
  MakeStartInfo(&canvas3->transform(), start);
}

}  // namespace care_scenes
