// The dress-up editor: the fairy standing still in the middle with what it wears, the palette with its layer
// and sort tabs at the top, the part an accessory hangs on beside the fairy, the buttons along the bottom,
// the show/hide control, the edit bubble, the alert and the first-visit panel.
#include "care/attach_page_scroll_rect.h"
#include "care/kisekae_sentaku.h"
#include "care/kisekae_start.h"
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
constexpr float kRigScale = 128 * 1.6f;  // the fairy a little larger than at home, to dress it

// A worn accessory, put on from the palette or rebuilt from the save; the editor adds its hit shape.
engine::GameObject* BuildAccessory(engine::Scene& scene) {
  engine::GameObject* object = scene.CreateGameObject("i_items");
  object->tag = "acce";
  object->AddComponent<engine::SpriteRenderer>();
  object->AddComponent<ItemData>();
  object->AddComponent<MouseDragAttach>();
  object->AddComponent<AttachSentaku>();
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
  row->AddComponent<KisekaeSentaku>();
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

void MakeAlert(engine::Transform* canvas, KisekaeStart* start) {
  engine::Image* shade = ui_kit::MakeImage(canvas, "alert", {540, 960, 1080, 1920}, "", ui_kit::kShade);
  engine::Transform* alert = &shade->transform();
  engine::GameObject* a = shade->gameObject();
  ui_kit::MakePanel(alert, "waku", {540, 980, 900, 640});
  auto close = [a] { a->SetActive(false); };
  engine::Text* okonly = ui_kit::MakeText(alert, "okonly", {540, 1000, 840, 560}, "", 50);
  ui_kit::MakeButton(&okonly->transform(), "ok", {420, 60, 320, 110}, "OK", close, "ui/button_blue");
  Hidden(okonly->gameObject());
  engine::Text* question =
      ui_kit::MakeText(alert, "reset_a", {540, 1000, 840, 560}, "アクセサリを\nぜんぶ はずしますか？", 46);
  engine::Transform* q = &question->transform();
  ui_kit::MakeButton(
      q, "hai", {220, 60, 320, 110}, "はずす", [start] { start->Reset_Item(); }, "ui/button_green");
  ui_kit::MakeButton(q, "iie", {620, 60, 320, 110}, "やめる", close);
  Hidden(question->gameObject());
  start->alert = Hidden(a);
}

// The edit bubble of a worn accessory: its frame "fukidasi" and the buttons acting on it.
void MakeBubble(engine::Transform* canvas, KisekaeStart* start) {
  engine::GameObject* bubble = engine::GameObject::CreateUI("o_fukidasi", canvas);
  ui_kit::Place(bubble, {540, 960, 620, 300});
  engine::Image* frame = ui_kit::MakePanel(&bubble->transform(), "fukidasi", {310, 150, 620, 300});
  frame->raycastTarget = false;
  struct Entry {
    const char* name;
    const char* label;
    void (KisekaeStart::*action)();
    float x, y;
  };
  static constexpr Entry kButtons[] = {
      {"1up", "ひとつ前", &KisekaeStart::H_1up, 110, 245},
      {"1down", "ひとつ後", &KisekaeStart::H_1down, 310, 245},
      {"allup", "いちばん前", &KisekaeStart::H_allup, 510, 245},
      {"alldown", "いちばん後", &KisekaeStart::H_alldown, 110, 145},
      {"hanten", "はんてん", &KisekaeStart::H_mirror, 310, 145},
      {"elase", "はずす", &KisekaeStart::H_elase, 510, 145},
  };
  for (const Entry& e : kButtons) {
    auto action = e.action;
    ui_kit::MakeButton(
        &bubble->transform(), e.name, {e.x, e.y, 190, 90}, e.label, [start, action] { (start->*action)(); },
        "ui/button_blue", 30);
  }
  // The lock button sits under "hanten" so that its label is "hanten/kotei/Text", on a third row of the
  // frame.
  ui_kit::MakeButton(
      &bubble->transform().FindOrThrow("hanten"), "kotei", {95, -50, 190, 70}, "位置の固定",
      [start] { start->H_lock(); }, "ui/button_yellow", 28);
  start->fukidasi = Hidden(bubble);
}

void MakeStartInfo(engine::Transform* canvas, KisekaeStart* start) {
  engine::Image* info = ui_kit::MakePanel(canvas, "StartInfo", {540, 980, 960, 1200}, "ui/panel_blue");
  engine::Transform* sp = &info->transform();
  ui_kit::MakeText(sp, "midasi", {480, 1090, 880, 100}, "きせかえのしかた", 54);
  ui_kit::MakeText(sp, "setumei", {480, 600, 860, 800},
                   "・アクセサリを2回タップすると、ようせいにつけられます。\n\n"
                   "・つけたものはドラッグでうごかし、からだの上ではなすとその場所につきます。\n\n"
                   "・1本指でまわし、2本指で大きさをかえられます。\n\n"
                   "・つけたものをタップすると、前後の入れかえ、はんてん、固定、はずすができます。\n\n"
                   "・「うえ」「した」でからだの前とうしろをえらべます。「ほぞん」できまります。",
                   40, engine::TextAnchor::UpperLeft);
  ui_kit::MakeButton(
      sp, "tojiru", {480, 90, 320, 100}, "とじる", [info] { info->gameObject()->SetActive(false); },
      "ui/button_blue");
  start->StartInfo = Hidden(info->gameObject());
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
  start->items = engine::Prefab([](engine::Scene& s) { return BuildPaletteRow(s); });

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
  start->Contentinn = MakePalette(root, {540, 1625, 1040, 360});
  ui_kit::MakeText(root, "parts_t", {180, 1200, 240, 44}, "つけるばしょ", 30)->raycastTarget = false;

  ui_kit::MakeButton(
      root, "hozon", {160, 80, 260, 110}, "ほぞん", [start] { start->Save_Accessory(); }, "ui/button_green",
      40);
  ui_kit::MakeButton(
      root, "reset", {540, 80, 260, 110}, "リセット",
      [start] {
        if (!start->alert) return;
        start->alert->SetActive(true);
        for (const char* child : {"okonly", "reset_a"})
          if (engine::Transform* t = start->alert->transform().Find(child))
            t->gameObject()->SetActive(std::string_view(child) == "reset_a");
      },
      "ui/button_blue", 38);
  engine::Button* back =
      ui_kit::MakeButton(root, "modoru", {920, 80, 260, 110}, "もどる", nullptr, "ui/button", 38);
  back->gameObject()->AddComponent<Rev_MainScene>();
  start->ui_item = ui;

  // The show/hide control stays when the controls are hidden.
  engine::Canvas* canvas1 = ui_kit::MakeCanvas("Canvas1", 5);
  engine::Button* hyouji = ui_kit::MakeButton(
      &canvas1->transform(), "hyouji", {930, 1300, 260, 80}, "", [start] { start->Change_Display(); },
      "ui/button_blue", 32);
  ui_kit::MakeText(&hyouji->transform(), "hyoujitext", {130, 40, 250, 70}, "UIを非表示", 32)->raycastTarget =
      false;

  engine::Canvas* canvas3 = ui_kit::MakeCanvas("Canvas3", 20);
  MakeBubble(&canvas3->transform(), start);
  MakeAlert(&canvas3->transform(), start);
  MakeStartInfo(&canvas3->transform(), start);
}

}  // namespace care_scenes
