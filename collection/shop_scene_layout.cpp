// The shop: the wallet, a window on the room with the preview fairy, the details of the selected good, the
// five category tabs, the list, and the panel of the buy dialog, the messages and the video offer.
#include "collection/scenes.h"
#include "collection/shop_sentaku.h"
#include "collection/shop_start.h"
#include "model/item_data.h"
#include "model/set_attach.h"
#include "model/set_c.h"
#include "platform/engine/audio.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/resources.h"
#include "scenekit/fairy_rig.h"
#include "scenekit/menu_layout.h"
#include "scenekit/menu_list.h"
#include "scenekit/page_scroll_rect.h"
#include "scenekit/panel_watch.h"
#include "scenekit/ui_kit.h"

namespace collection_scenes {
namespace {

using ui_kit::Box;

constexpr engine::Color kDialogInk{0.4f, 0.28f, 0.3f, 1};
constexpr engine::Color kGold{0.85f, 0.6f, 0.1f, 1};

// One good in the list: its picture, its price with the currency icon, and the owned-wallpaper mark.
engine::GameObject* BuildShopRow(engine::Scene& scene) {
  // A box gives the centre and the size of an element within its parent. Pieces placed from the
  // cell size follow when the cell changes; the price line keeps its fixed position.
  const engine::Vector2 cell = menu_layout::kCell;
  engine::GameObject* row = scene.CreateGameObject("items", nullptr, true);
  row->rectTransform()->sizeDelta = cell;
  auto* slot = row->AddComponent<engine::Image>();
  slot->sprite = engine::Resources::LoadSprite("ui/slot");
  slot->type = engine::Image::Type::Sliced;
  slot->color = menu_list::kDimmedRow;
  engine::Image* icon = ui_kit::MakeImage(&row->transform(), "icon", {cell.x / 2, 164, 160, 160}, "");
  icon->preserveAspect = true;
  // The pictures in the row take no raycasts, so a tap on them lands on the row's own image, on
  // the object that carries ShopSentaku.
  icon->raycastTarget = false;
  ui_kit::MakeImage(&row->transform(), "m_icon", {48, 46, 52, 52}, "icons/coin")->raycastTarget = false;
  ui_kit::MakeText(&row->transform(), "money", {152, 46, 140, 56}, "", 40, engine::TextAnchor::MiddleLeft);
  // The mark is placed from the far corner of the cell: a centre 44 and 36 inside it with a size
  // of 72 by 52 leaves margins of 8 and 10. Its text is a child, so hiding the mark hides both.
  engine::Image* sumi =
      ui_kit::MakeImage(&row->transform(), "sumi", {cell.x - 44, cell.y - 36, 72, 52}, "", ui_kit::kPink);
  sumi->raycastTarget = false;
  ui_kit::MakeText(&sumi->transform(), "Text", {36, 26, 72, 52}, "済", 36, engine::TextAnchor::MiddleCenter,
                   engine::Color::white());
  row->AddComponent<ItemData>();
  row->AddComponent<ShopSentaku>();
  return row;
}

// A wallet label: the currency icon and the amount in the text child named label.
void MakeWallet(engine::Transform* parent, const std::string& name, const std::string& label, Box box,
                const std::string& icon) {
  engine::Image* frame = ui_kit::MakePanel(parent, name, box);
  frame->raycastTarget = false;
  ui_kit::MakeImage(&frame->transform(), "icon", {56, box.h / 2, 72, 72}, icon)->raycastTarget = false;
  // The amount starts just past the icon. In a box 500 wide the icon covers 20 to 92 and the text,
  // centred at 286 and 380 wide, covers 96 to 476, so a right-aligned amount ends 24 before the
  // edge.
  ui_kit::MakeText(&frame->transform(), label, {box.w / 2 + 36, box.h / 2, box.w - 120, box.h}, "0", 50,
                   engine::TextAnchor::MiddleRight);
}

// A white panel of the alert with its frame.
engine::Image* MakeDialog(engine::Transform* parent, const std::string& name, Box box) {
  engine::Image* panel = ui_kit::MakePanel(parent, name, box);
  // Dialogs start hidden inside the shade, so showing one takes two steps: the shade and the
  // dialog must both be active.
  panel->gameObject()->SetActive(false);
  return panel;
}

// The three dialogs are children of one full-screen shade, so hiding the shade hides whichever is
// open. The button actions keep the plain pointer start, so the controller has to live as long as
// these buttons.
void BuildAlert(engine::Transform* canvas, ShopStart* start) {
  engine::Image* shade = ui_kit::MakeImage(canvas, "alert", ui_kit::kFullScreen, "", ui_kit::kShade);
  engine::Transform* alert = &shade->transform();
  start->alert = shade->gameObject();
  // One action serves the closing button of all three dialogs, so a change to Shop_tarinaibatu
  // affects the message, the buy dialog and the video offer alike.
  const auto close = [start] { start->Shop_tarinaibatu(); };

  // A message and its close button.
  engine::Image* tarinai = MakeDialog(alert, "tarinai", {540, 1000, 860, 560});
  ui_kit::MakeText(&tarinai->transform(), "tarinai_t", {430, 330, 760, 300}, "", 48,
                   engine::TextAnchor::MiddleCenter, kDialogInk);
  ui_kit::MakeButton(&tarinai->transform(), "tojiru", {430, 100, 360, 120}, "とじる", close,
                     "ui/button_blue");
  start->Tarinai = tarinai->gameObject();

  // The buy dialog.
  engine::Transform* kounyuu = &MakeDialog(alert, "kounyuu", {540, 1000, 900, 1060})->transform();
  ui_kit::MakeText(kounyuu, "kounyuu_t", {450, 890, 820, 220}, "", 44, engine::TextAnchor::MiddleCenter,
                   kDialogInk);
  engine::Image* item = ui_kit::MakeImage(kounyuu, "item_i", {450, 640, 240, 240}, "");
  item->preserveAspect = true;
  item->raycastTarget = false;
  ui_kit::MakeImage(kounyuu, "coin_i", {330, 460, 72, 72}, "icons/coin")->raycastTarget = false;
  ui_kit::MakeText(kounyuu, "coin", {500, 460, 260, 80}, "", 56, engine::TextAnchor::MiddleLeft, kGold);
  // A holder for the amount row: the step buttons and the number are placed relative to it, so the
  // row moves as one.
  engine::GameObject* value = engine::GameObject::CreateUI("i_value", kounyuu);
  ui_kit::Place(value, {450, 320, 860, 120});
  struct Step {
    const char* name;
    const char* label;
    int step;
    float x;
  };
  // The x values leave 20 between the neighbours around the number: the 120 wide "-1" ends at 280,
  // the 260 wide field covers 300 to 560, and "+1" starts at 580. Label and step are separate
  // entries and must be changed together.
  constexpr Step kSteps[] = {{"minus10", "-10", -10, 80},
                             {"minus1", "-1", -1, 220},
                             {"plus1", "+1", 1, 640},
                             {"plus10", "+10", 10, 780}};
  for (const Step& s : kSteps) {
    // The action runs long after this loop, when s and kSteps are gone, so it captures a copy of
    // the number and not a reference to the table.
    const int step = s.step;
    ui_kit::MakeButton(
        &value->transform(), s.name, {s.x, 60, 120, 104}, s.label, [start, step] { start->Move_value(step); },
        "ui/button_yellow", 40);
  }
  ui_kit::MakeImage(&value->transform(), "i_value_w", {430, 60, 260, 104}, "", engine::Color::white())
      ->raycastTarget = false;
  // The controller gets this text to rewrite as the amount changes; "1こ" is what it reads until
  // then.
  start->Value_t = ui_kit::MakeText(&value->transform(), "i_value_t", {430, 60, 260, 104}, "1こ", 52,
                                    engine::TextAnchor::MiddleCenter, kDialogInk);
  ui_kit::MakeButton(
      kounyuu, "kau", {250, 120, 320, 130}, "かう", [start] { start->Shop_kounyu(); }, "ui/button_green");
  ui_kit::MakeButton(kounyuu, "yameru", {650, 120, 320, 130}, "やめる", close, "ui/button_blue");

  // The video offer.
  engine::Image* movie = MakeDialog(alert, "movie", {540, 1000, 860, 560});
  ui_kit::MakeText(&movie->transform(), "movie_t", {430, 350, 780, 240}, "", 46,
                   engine::TextAnchor::MiddleCenter, kDialogInk);
  ui_kit::MakeButton(
      &movie->transform(), "miru", {230, 110, 320, 120}, "みる", [start] { start->LoadStart(); },
      "ui/button_green");
  ui_kit::MakeButton(&movie->transform(), "yameru", {630, 110, 320, 120}, "やめる", close, "ui/button_blue");

  shade->gameObject()->SetActive(false);
  // The rows wait a moment after it closes: a double tap on "かう" must not open the dialog again.
  PanelWatch::On(shade->gameObject());
}

}  // namespace

// The controller is created before the interface because the buttons capture start and the dialogs
// are handed over through its public fields. Passing it to BuildAlert last is fine for the same
// reason: start already exists by then.
void BuildShopScene(engine::Scene& scene) {
  ui_kit::SetBackground(scene, {1.0f, 0.95f, 0.9f, 1});
  ui_kit::MakeSprite(nullptr, "haikei", "kabegami/haikei1", {0, 0, 0}, -300);

  engine::GameObject* controller = engine::GameObject::Create("startscript");
  controller->AddComponent<engine::AudioSource>()->clip = engine::Resources::LoadAudioClip("sounds/buy");
  auto* start = controller->AddComponent<ShopStart>();
  // The prefab holds a function, not a finished row, and the lambda captures nothing: the row is
  // built in whichever scene is passed in.
  start->items = engine::Prefab([](engine::Scene& s) { return BuildShopRow(s); });
  start->tarinai_message = "たりないみたい…\nコインや精晶石をためてね";

  // The preview fairy stands in the room window above the details; it waits behind the camera.
  engine::GameObject* kyara = fairy_rig::Build("kyara");
  kyara->transform().SetPosition({0, 3.1f, -15000});
  kyara->AddComponent<Set_c>();
  // The preview builds its accessories through this prefab, so it must be set on the component
  // that dresses the rig.
  kyara->AddComponent<Set_Attach>()->attach_obj = engine::Prefab(fairy_rig::BuildAccessory);
  start->Kyara = kyara;

  engine::Transform* root = &ui_kit::MakeCanvas("Canvas")->transform();
  MakeWallet(root, "coin_w", "coin", {280, 1850, 500, 100}, "icons/coin");
  MakeWallet(root, "seisyouseki_w", "seisyouseki", {800, 1850, 500, 100}, "icons/seisyouseki");
  engine::Button* offer = ui_kit::MakeButton(
      root, "RewardAlert", {860, 1720, 380, 110}, "動画で精晶石", [start] { start->Show_rewardAlert(); },
      "ui/button_yellow", 40);
  // The offer starts hidden and is handed to the controller, so it appears only once something
  // activates RewardAlert.
  offer->gameObject()->SetActive(false);
  start->RewardAlert = offer->gameObject();

  // Details of the selected good.
  engine::Image* details = ui_kit::MakePanel(root, "setumei_w", {540, 1190, 1040, 330});
  details->raycastTarget = false;
  engine::Transform* d = &details->transform();
  ui_kit::MakeText(d, "itemtitle", {370, 285, 680, 64}, "", 50, engine::TextAnchor::MiddleLeft, kDialogInk);
  ui_kit::MakeText(d, "syojisuu", {860, 285, 300, 64}, "", 40, engine::TextAnchor::MiddleRight, kDialogInk);
  ui_kit::MakeText(d, "setumei", {520, 170, 960, 140}, "", 38, engine::TextAnchor::MiddleLeft);
  engine::GameObject* gains = engine::GameObject::CreateUI("gohanjousyou", d);
  ui_kit::Place(gains, {520, 50, 960, 60});
  // Names and colours are matched by index, so an entry added, removed or moved in one array needs
  // the same change in the other, and the count in the loop must follow.
  constexpr const char* kGainNames[] = {"fire", "sky", "forest", "water", "dark", "light"};
  constexpr engine::Color kGainColours[] = {{0.85f, 0.3f, 0.25f, 1}, {0.3f, 0.55f, 0.85f, 1},
                                            {0.3f, 0.62f, 0.3f, 1},  {0.2f, 0.45f, 0.75f, 1},
                                            {0.45f, 0.3f, 0.55f, 1}, {0.8f, 0.62f, 0.1f, 1}};
  // Six columns of 160 fill the 960 of the parent exactly: the first is centred at 80 and covers 0
  // to 160, the last is centred at 880 and ends at 960.
  for (int i = 0; i < 6; ++i)
    ui_kit::MakeText(&gains->transform(), kGainNames[i], {80.f + 160 * i, 30, 160, 60}, "", 36,
                     engine::TextAnchor::MiddleCenter, kGainColours[i]);

  // The tabs use the category constants of ShopStart, and the callback passes the chosen one
  // straight to Display_Category, so both sides share one spelling.
  menu_layout::MakeTabs(root, {540, 950, 1040, 110},
                        {ShopStart::kFood, ShopStart::kAccessories, ShopStart::kInteriors,
                         ShopStart::kWallpapers, ShopStart::kSpecial},
                        [start](const std::string& category) { start->Display_Category(category); });
  // The blocks are stacked by hand: the list covers 245 to 865 in height, the tabs 895 to 1005 and
  // the details 1025 to 1355. Making one taller means moving its neighbours.
  menu_layout::MakeList<shopPageScrollRect>(root, {540, 555, 1020, 620});
  menu_layout::MakeBottomBar(
      root, [start] { start->UpScroll(); }, [start] { start->DownScroll(); });

  // The alert has a canvas of its own, apart from the wallet, tabs and list, so its shade is not a
  // sibling of the elements it has to cover.
  engine::Canvas* overlay = ui_kit::MakeCanvas("Canvas2", 10);
  BuildAlert(&overlay->transform(), start);
}

}  // namespace collection_scenes
