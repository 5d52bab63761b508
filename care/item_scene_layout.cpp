// The item bag: the wallet, the chosen item's details, the kind and sort tabs, the list, the bottom bar,
// and the sale panel over everything.
#include "care/item_sentaku.h"
#include "care/item_start.h"
#include "care/scenes.h"
#include "platform/engine/audio.h"
#include "platform/engine/resources.h"
#include "scenekit/menu_layout.h"
#include "scenekit/menu_list.h"
#include "scenekit/page_scroll_rect.h"
#include "scenekit/panel_watch.h"
#include "scenekit/scene_rules.h"
#include "scenekit/ui_kit.h"

namespace care_scenes {
namespace {

using ui_kit::Box;

// A balance: its icon and its number on a soft frame.
void MakeWallet(engine::Transform* root, const std::string& name, Box box, const std::string& icon) {
  // Boxes give the centre, then width and height, and children measure from the frame's lower left
  // corner. A wallet centred at 225 and 390 wide therefore spans 30 to 420.
  engine::Image* frame = ui_kit::MakePanel(root, name, box, "ui/panel_blue");
  ui_kit::MakeImage(&frame->transform(), "icon", {60, box.h / 2, 70, 70}, "icons/" + icon)->raycastTarget =
      false;
  // The number is named after its icon, which gives the path "coin_w/coin" that ItemStart writes
  // to; renaming one side leaves the balance blank. At a width of 390 the text spans 90 to 360, to
  // the right of the icon.
  ui_kit::MakeText(&frame->transform(), icon, {box.w / 2 + 30, box.h / 2, box.w - 120, box.h}, "", 48,
                   engine::TextAnchor::MiddleRight);
}

// Builds three alternative contents inside one panel: the question for food, the cannot-sell note
// and the failed-save notice. ItemSentaku and ItemStart look these children up by name, so the
// strings here must match theirs. The buttons only call methods of start, which keeps the quantity
// and the item being sold.
void MakeSalePanel(ItemStart* start) {
  engine::Canvas* overlay = ui_kit::MakeCanvas("Canvas2", 10);
  engine::Image* shade =
      ui_kit::MakeImage(&overlay->transform(), "alert", ui_kit::kFullScreen, "", ui_kit::kShade);
  engine::Transform* alert = &shade->transform();
  ui_kit::MakePanel(alert, "waku", {540, 980, 900, 700});

  // For food: the question, the quantity and the sale.
  engine::Text* question =
      ui_kit::MakeText(alert, "kounyuu", {540, 990, 860, 600}, "", 48, engine::TextAnchor::UpperCenter);
  // The text box is 860 by 600, far larger than its words, so it is kept from catching presses
  // itself; the buttons below are separate targets.
  question->raycastTarget = false;
  engine::Transform* q = &question->transform();
  // 430 is the middle of the 860 wide question, with minus and plus 260 to either side. "0こ"
  // matches the quantity of 0 that ItemSentaku sets each time it opens the panel for food.
  engine::Text* value = ui_kit::MakeText(q, "value", {430, 330, 260, 110}, "0こ", 64);
  ui_kit::MakeButton(
      q, "minus", {170, 330, 130, 110}, "－", [start] { start->Move_value(-1); }, "ui/button_blue", 60);
  ui_kit::MakeButton(
      q, "plus", {690, 330, 130, 110}, "＋", [start] { start->Move_value(1); }, "ui/button_blue", 60);
  ui_kit::MakeButton(
      q, "all", {430, 200, 300, 96}, "ぜんぶ", [start] { start->Move_value_All(); }, "ui/button_yellow", 44);
  ui_kit::MakeButton(
      q, "baikyaku", {230, 60, 320, 110}, "うる", [start] { start->Shop_baikyaku(); }, "ui/button_green");
  ui_kit::MakeButton(q, "yameru", {630, 60, 320, 110}, "やめる", [start] { start->Shop_no(); });

  // For everything else: it cannot be sold.
  engine::GameObject* cannot = engine::GameObject::CreateUI("nobaikyaku", alert);
  ui_kit::Place(cannot, {540, 980, 860, 640});
  ui_kit::MakeText(&cannot->transform(), "message", {430, 420, 800, 200}, "これは 売ることが できません", 50);
  ui_kit::MakeButton(&cannot->transform(), "tojiru", {430, 90, 320, 110}, "とじる",
                     [start] { start->Shop_no(); });
  // Hidden until a second tap on something other than food; ItemSentaku switches this note and the
  // question in opposite directions on every opening.
  cannot->SetActive(false);

  // A sale the save file did not take.
  engine::GameObject* notice = engine::GameObject::CreateUI("notice", alert);
  ui_kit::Place(notice, {540, 980, 860, 640});
  ui_kit::MakeText(&notice->transform(), "message", {430, 420, 800, 200}, scene_rules::kNotSaved, 50);
  ui_kit::MakeButton(&notice->transform(), "tojiru", {430, 90, 320, 110}, "とじる",
                     [start] { start->Shop_no(); });
  // Shown only when Shop_baikyaku fails to commit; its button goes through Shop_no, which hides
  // the notice again before closing the panel.
  notice->SetActive(false);

  // Only the shade is switched off, not its canvas: ItemSentaku finds "Canvas2" first and then
  // asks it for the child "alert".
  shade->gameObject()->SetActive(false);
  // The rows behind wait a moment after it closes: the second press of a double tap on its buttons.
  PanelWatch::On(shade->gameObject());
  // Hands the panel and the quantity text to the controller, which needs them to close the panel
  // and to show each change of quantity.
  start->alert = shade->gameObject();
  start->Value_t = value->gameObject();
}

}  // namespace

// Creates the controller first, because the handlers of the tabs and buttons capture its pointer,
// and fills in its template, list content and sale panel along the way.
void BuildItemScene(engine::Scene& scene) {
  ui_kit::SetBackground(scene, {0.93f, 0.95f, 1.0f, 1});
  ui_kit::MakeSprite(nullptr, "haikei", "kabegami/haikei1", {0, 0, 0}, -300)->color = {1, 1, 1, 0.45f};

  engine::GameObject* script = engine::GameObject::Create("startscript");
  // The clip sits on the same object as ItemStart, which fetches this source in Start and plays it
  // at a sale.
  script->AddComponent<engine::AudioSource>()->clip = engine::Resources::LoadAudioClip("sounds/sell");
  auto* start = script->AddComponent<ItemStart>();
  start->items = menu_layout::RowTemplate<ItemSentaku>();

  engine::Canvas* canvas = ui_kit::MakeCanvas("Canvas");
  engine::Transform* root = &canvas->transform();
  MakeWallet(root, "coin_w", {225, 1850, 390, 100}, "coin");
  MakeWallet(root, "seisyouseki_w", {855, 1850, 390, 100}, "seisyouseki");
  ui_kit::MakeText(root, "midasi", {540, 1850, 230, 100}, "どうぐ", 56);

  // The chosen item: its name, its description and, for food, what it raises.
  engine::Image* nameWindow = ui_kit::MakePanel(root, "name_window", {540, 1725, 1000, 110}, "ui/panel_blue");
  ui_kit::MakeText(&nameWindow->transform(), "itemtitle", {500, 55, 940, 100}, "", 54);
  // Centred at 1470 and 370 high, the details reach from 1285 to 1655, between the kind tabs (up
  // to 1265) and the name window (from 1670). Changing one height means checking its neighbours.
  engine::Image* details = ui_kit::MakePanel(root, "setumei_w", {540, 1470, 1000, 370});
  ui_kit::MakeText(&details->transform(), "setumei", {500, 255, 920, 150}, "", 42,
                   engine::TextAnchor::UpperLeft);
  engine::GameObject* gains = engine::GameObject::CreateUI("gohanjousyou", &details->transform());
  ui_kit::Place(gains, {500, 80, 920, 130});
  static constexpr const char* kGainTexts[] = {"fire", "sky", "forest", "water", "dark", "light"};
  for (int i = 0; i < 6; ++i) {
    // Lays the six gains out as two rows of three: i = 4 ("dark") gives x = 155 + 305 = 460 and y
    // = 32. A step of 305 with a width of 290 leaves 15 between neighbours.
    const float x = 155 + 305 * static_cast<float>(i % 3);
    const float y = i < 3 ? 100 : 32;
    ui_kit::MakeText(&gains->transform(), kGainTexts[i], {x, y, 290, 64}, "", 42);
  }

  // The tab passes its own label on, and that label is also the key FindKind looks up, so the
  // texts in kKinds must equal those of the kind table.
  menu_layout::MakeTabs(root, {540, 1220, 1000, 90}, ItemStart::kKinds,
                        [start](const std::string& label) { start->Display_Category(label); });
  ui_kit::MakeText(root, "narabi", {300, 1118, 420, 80}, "ならびかえ", 40, engine::TextAnchor::MiddleRight,
                   {0.55f, 0.45f, 0.45f, 1});
  menu_layout::MakeTabs(root, {790, 1118, 500, 80}, {menu_list::kNewest, menu_list::kCatalogue},
                        [start](const std::string& sort) { start->Change_Sort(sort); });

  // The scroll type must be the one whose Shop_drag the rows name in their tap rule. The list
  // spans 190 to 1040 in height, just below the sort tabs.
  start->Contentinn = menu_layout::MakeList<shopPageScrollRect>(root, {540, 615, 1000, 850});
  menu_layout::MakeBottomBar(
      root, [start] { start->UpScroll(); }, [start] { start->DownScroll(); });

  MakeSalePanel(start);
}

}  // namespace care_scenes
