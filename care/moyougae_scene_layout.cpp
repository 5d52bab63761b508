// The room editor: the room (wallpaper, placed objects, the dressed fairy standing still), the palette with
// its category and sort tabs at the top, the buttons along the bottom, the show/hide control, the
// favourites panel, the edit bubble and the alert.
#include "care/attach_page_scroll_rect.h"
#include "care/fav_sentaku.h"
#include "care/moyougae_sentaku.h"
#include "care/moyougae_start.h"
#include "care/scenes.h"
#include "model/item_data.h"
#include "model/placed_object.h"
#include "model/set_attach.h"
#include "model/set_c.h"
#include "platform/engine/collider.h"
#include "platform/engine/grid_layout_group.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/resources.h"
#include "platform/engine/scroll_rect.h"
#include "scenekit/fairy_rig.h"
#include "scenekit/menu_list.h"
#include "scenekit/rev_main_scene.h"
#include "scenekit/ui_kit.h"

namespace care_scenes {
namespace {

using ui_kit::Box;

constexpr engine::Vector2 kPaletteCell{150, 170};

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

// A palette row: a small slot with the item's picture and its count, dimmed so that a first press selects.
engine::GameObject* BuildPaletteRow(engine::Scene& scene) {
  engine::GameObject* row = scene.CreateGameObject("items", nullptr, true);
  row->rectTransform()->sizeDelta = kPaletteCell;
  auto* slot = row->AddComponent<engine::Image>();
  slot->sprite = engine::Resources::LoadSprite("ui/slot_pick");
  slot->type = engine::Image::Type::Sliced;
  slot->color = menu_list::kDimmedRow;
  engine::Image* icon = ui_kit::MakeImage(&row->transform(), "icon", {kPaletteCell.x / 2, 100, 110, 110}, "");
  icon->preserveAspect = true;
  icon->raycastTarget = false;
  ui_kit::MakeText(&row->transform(), "value", {kPaletteCell.x / 2, 28, kPaletteCell.x - 10, 44}, "", 32)
      ->raycastTarget = false;
  row->AddComponent<ItemData>();
  row->AddComponent<MoyougaeSentaku>();
  return row;
}

// The palette's scroll view at box with the grid content "Content".
engine::GameObject* MakePalette(engine::Transform* parent, Box box) {
  ui_kit::MakePanel(parent, "palette_w", {box.x, box.y, box.w + 20, box.h + 20})->raycastTarget = false;
  engine::Image* well = ui_kit::MakeImage(parent, "scroll", box, "", {1, 1, 1, 0.01f});
  engine::RectTransform* view = well->rectTransform();
  view->pivot = {0.5f, 1};
  view->anchoredPosition.y += box.h / 2;
  engine::GameObject* content = engine::GameObject::CreateUI("Content", &view->transform());
  engine::RectTransform* rt = content->rectTransform();
  rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 1};
  rt->sizeDelta = {box.w, box.h};
  auto* grid = content->AddComponent<engine::GridLayoutGroup>();
  grid->cellSize = kPaletteCell;
  grid->spacing = {12, 12};
  grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 6;
  grid->paddingLeft = (box.w - 6 * kPaletteCell.x - 5 * 12) / 2;
  grid->paddingTop = 10;
  grid->paddingBottom = 10;
  content->AddComponent<engine::ContentSizeFitter>();
  auto* scroll = well->gameObject()->AddComponent<AttachPageScrollRect>();
  scroll->content = rt;
  return content;
}

void MakeTabRow(engine::Transform* parent, Box box, std::initializer_list<const char*> labels,
                std::function<void(const std::string&)> onTab) {
  const float gap = 10, n = static_cast<float>(labels.size());
  const float w = (box.w - gap * (n - 1)) / n;
  float x = box.x - box.w / 2 + w / 2;
  for (const char* label : labels) {
    const std::string name(label);
    ui_kit::MakeButton(
        parent, name, {x, box.y, w, box.h}, name, [onTab, name] { onTab(name); }, "ui/tab", 38);
    x += w + gap;
  }
}

engine::GameObject* Hidden(engine::GameObject* object) {
  object->SetActive(false);
  return object;
}

// One question of the alert: its text on the panel and a yes and a no button.
engine::GameObject* MakeQuestion(engine::Transform* alert, const std::string& name, const std::string& text,
                                 const char* yes, std::function<void()> onYes, std::function<void()> onNo) {
  engine::Text* question = ui_kit::MakeText(alert, name, {540, 1000, 840, 560}, text, 46);
  engine::Transform* q = &question->transform();
  ui_kit::MakeButton(q, "hai", {220, 60, 320, 110}, yes, std::move(onYes), "ui/button_green");
  ui_kit::MakeButton(q, "iie", {620, 60, 320, 110}, "やめる", std::move(onNo));
  return Hidden(question->gameObject());
}

void MakeAlert(engine::Transform* canvas, MoyougaeStart* start) {
  engine::Image* shade = ui_kit::MakeImage(canvas, "alert", {540, 960, 1080, 1920}, "", ui_kit::kShade);
  engine::Transform* alert = &shade->transform();
  engine::GameObject* a = shade->gameObject();
  ui_kit::MakePanel(alert, "waku", {540, 980, 900, 640});
  auto close = [a] { a->SetActive(false); };

  engine::Text* okonly = ui_kit::MakeText(alert, "okonly", {540, 1000, 840, 560}, "", 50);
  ui_kit::MakeButton(&okonly->transform(), "ok", {420, 60, 320, 110}, "OK", close, "ui/button_blue");
  Hidden(okonly->gameObject());
  MakeQuestion(
      alert, "save", "", "ほぞんする", [start] { start->Save_Interior(-1); }, close);
  MakeQuestion(
      alert, "read", "", "よみこむ", [start] { start->Attach_Fav(); }, close);
  MakeQuestion(
      alert, "reset_a", "おへやのインテリアを\nぜんぶ かたづけますか？", "かたづける",
      [start] { start->Reset_Item(); }, close);
  start->alert = Hidden(a);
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

// The edit bubble of a placed object: its frame "fukidasi" and the buttons acting on the object, the lock
// under the mirror button (its label is "hanten/kotei/Text").
void MakeBubble(engine::Transform* canvas, MoyougaeStart* start) {
  engine::GameObject* bubble = engine::GameObject::CreateUI("o_fukidasi", canvas);
  ui_kit::Place(bubble, {540, 960, 640, 400});
  engine::Image* frame = ui_kit::MakePanel(&bubble->transform(), "fukidasi", {320, 200, 640, 400});
  frame->raycastTarget = false;
  struct Entry {
    const char* name;
    const char* label;
    void (MoyougaeStart::*action)();
    float x, y;
  };
  static constexpr Entry kButtons[] = {
      {"1up", "ひとつ前", &MoyougaeStart::H_1up, 115, 320},
      {"1down", "ひとつ後", &MoyougaeStart::H_1down, 320, 320},
      {"allup", "いちばん前", &MoyougaeStart::H_allup, 525, 320},
      {"alldown", "いちばん後", &MoyougaeStart::H_alldown, 115, 200},
      {"hanten", "はんてん", &MoyougaeStart::H_mirror, 320, 200},
      {"elase", "かたづける", &MoyougaeStart::H_elase, 525, 200},
  };
  for (const Entry& e : kButtons) {
    auto action = e.action;
    ui_kit::MakeButton(
        &bubble->transform(), e.name, {e.x, e.y, 195, 100}, e.label, [start, action] { (start->*action)(); },
        "ui/button_blue", 30);
  }
  ui_kit::MakeButton(
      &engine::GameObject::FindOrThrow("o_fukidasi/hanten").transform(), "kotei", {97, -70, 400, 90},
      "位置の固定", [start] { start->H_lock(); }, "ui/button_yellow", 32);
  start->fukidasi = Hidden(bubble);
}

void MakeStartInfo(engine::Transform* canvas, MoyougaeStart* start) {
  engine::Image* info = ui_kit::MakePanel(canvas, "StartInfo", {540, 1000, 960, 1000}, "ui/panel_blue");
  engine::Transform* sp = &info->transform();
  ui_kit::MakeText(sp, "midasi", {480, 900, 880, 100}, "もようがえのしかた", 54);
  ui_kit::MakeText(sp, "setumei", {480, 510, 860, 640},
                   "・「インテリア」を2回タップすると、おへやにおけます。\n\n"
                   "・おいたものはドラッグでうごかし、1本指でまわし、2本指で大きさをかえられます。\n\n"
                   "・おいたものをタップすると、前後の入れかえ、はんてん、固定、かたづけができます。\n\n"
                   "・「かべがみ」はタップするだけでかわります。\n\n"
                   "・「ほぞん」でおへやが決まります。おきにいりは10こまでとっておけます。",
                   40, engine::TextAnchor::UpperLeft);
  ui_kit::MakeButton(
      sp, "tojiru", {480, 90, 320, 100}, "とじる", [info] { info->gameObject()->SetActive(false); },
      "ui/button_blue");
  start->StartInfo = Hidden(info->gameObject());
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
  start->items = engine::Prefab([](engine::Scene& s) { return BuildPaletteRow(s); });

  // The fairy stands in the room, dressed, as on the home scene.
  engine::GameObject* kyara = fairy_rig::Build("kyara");
  kyara->transform().SetPosition({0, -3.2f, 0});
  kyara->AddComponent<Set_c>();
  kyara->AddComponent<Set_Attach>()->attach_obj = engine::Prefab([](engine::Scene& s) {
    engine::GameObject* accessory = s.CreateGameObject("i_items");
    accessory->AddComponent<engine::SpriteRenderer>();
    accessory->AddComponent<ItemData>();
    accessory->AddComponent<MouseDragAttach>();
    return accessory;
  });

  // The editing controls: tabs and palette at the top, the buttons along the bottom.
  engine::Canvas* canvas = ui_kit::MakeCanvas("Canvas");
  engine::GameObject* ui = engine::GameObject::CreateUI("ui_item", &canvas->transform());
  ui_kit::Place(ui, {540, 960, 1080, 1920});
  engine::Transform* root = &ui->transform();
  MakeTabRow(root, {290, 1862, 500, 84}, {MoyougaeStart::kInterior, MoyougaeStart::kKabegami},
             [start](const std::string& c) { start->Display_Category(c); });
  MakeTabRow(root, {790, 1862, 400, 84}, {menu_list::kNewest, menu_list::kCatalogue},
             [start](const std::string& s) { start->Change_Sort(s); });
  start->Contentinn = MakePalette(root, {540, 1625, 1040, 360});

  struct BarButton {
    const char* name;
    const char* label;
    float x;
    const char* frame;
  };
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
        if (!start->alert) return;
        start->alert->SetActive(true);
        for (const char* child : {"okonly", "save", "read", "reset_a"})
          if (engine::Transform* t = start->alert->transform().Find(child))
            t->gameObject()->SetActive(std::string_view(child) == "reset_a");
      },
      "ui/button_blue", 38);
  engine::Button* back =
      ui_kit::MakeButton(root, "modoru", {955, 80, 200, 110}, "もどる", nullptr, "ui/button", 38);
  back->gameObject()->AddComponent<Rev_MainScene>();
  start->ui_item = ui;

  // The show/hide control stays when the controls are hidden.
  engine::Canvas* canvas1 = ui_kit::MakeCanvas("Canvas1", 5);
  engine::Button* hyouji = ui_kit::MakeButton(
      &canvas1->transform(), "hyouji", {930, 1410, 260, 80}, "", [start] { start->Change_Display(); },
      "ui/button_blue", 32);
  ui_kit::MakeText(&hyouji->transform(), "hyoujitext", {130, 40, 250, 70}, "UIを非表示", 32)->raycastTarget =
      false;
  start->hyouji = hyouji->gameObject();

  MakeFavourites(start);

  engine::Canvas* canvas3 = ui_kit::MakeCanvas("Canvas3", 20);
  MakeBubble(&canvas3->transform(), start);
  MakeAlert(&canvas3->transform(), start);
  MakeStartInfo(&canvas3->transform(), start);
}

}  // namespace care_scenes
