/*
 * Carries out a tap on a row of the item bag. Once a press is released, the row looks up the
 * scene's objects; SentakuItem then waits briefly, reads the row's ItemData, shows the details
 * and, on a confirming tap, opens the sale panel. For food it first writes the item, its kind and
 * a quantity of 0 into ItemStart, whose buttons carry the sale on from there.
 */
#include "care/item_sentaku.h"

#include "care/item_start.h"
#include "model/item_data.h"
#include "model/save_data.h"
#include "platform/engine/game_object.h"
#include "scenekit/menu_list.h"
#include "scenekit/page_scroll_rect.h"
#include "scenekit/panel_watch.h"

namespace {

// Shows or hides the child of the sale panel.
void ShowChild(engine::GameObject* panel, const char* child, bool on) {
  if (engine::Transform* t = panel->transform().Find(child)) t->gameObject()->SetActive(on);
}

}  // namespace

MenuRow::TapRule ItemSentaku::Rule() const {
  return ListTapRule(&shopPageScrollRect::Shop_drag);
}

void ItemSentaku::OnPressReleased() {
  Itemtitle = engine::GameObject::Find("itemtitle");
  Itemsetumei = engine::GameObject::Find("setumei");
  s_script = engine::GameObject::FindOrThrow("startscript").GetComponent<ItemStart>();
}

// Besides answering which panel covers the rows, this refreshes the member alert, which
// SentakuItem uses later; it becomes null when the canvas or the child is not found.
const engine::GameObject* ItemSentaku::OpenPanel() {
  engine::GameObject* canvas = engine::GameObject::Find("Canvas2");
  engine::Transform* panel = canvas ? canvas->transform().Find("alert") : nullptr;
  alert = panel ? panel->gameObject() : nullptr;
  return alert;
}

engine::Coroutine ItemSentaku::SentakuItem() {
  co_await engine::Wait(0.2f);
  // A tap made while another row's step was opening the sale panel: the open panel keeps the rows from
  // taps, so the row neither takes the selection nor opens the panel again under the player's hands.
  if (PanelWatch::Covers(OpenPanel())) co_return;
  if (auto* tag = GetComponent<ItemData>()) {
    id = tag->id;
    category = tag->category;
    obj = tag->Object_o;
  }
  const ItemKind* kind = ItemStart::FindKind(category);
  // An unknown kind has no table to read, so the step ends before any text changes.
  if (!kind) co_return;
  item_list = (Item_l.*kind->table)();
  have_list = SaveData::GetList<int>(kind->owned, {});
  // The id serves as the position in the table, and at() throws if it lies outside.
  const std::vector<std::string>& row = item_list.at(id);
  const bool food = category == ItemStart::kFood;
  // Other kinds leave the gain texts alone; Display_Category has already emptied them when the tab
  // changed.
  if (food)
    for (const menu_list::FoodGain& gain : menu_list::kFoodGains)
      menu_list::SetText(gain.path, gain.label + row.at(gain.column));
  menu_list::SetText("setumei_w/setumei", menu_list::WithLineBreaks(row.at(3)));
  menu_list::SetText("name_window/itemtitle", row.at(1));

  engine::GameObject* content = s_script && s_script->Contentinn
                                    ? s_script->Contentinn
                                    : &engine::GameObject::FindOrThrow("Contentinn");
  // The details are written before this test, so a tap that only selects the row still shows them
  // and ends here.
  if (!menu_list::SelectOrConfirm(*gameObject(), content->transform())) co_return;
  if (!alert) co_return;
  if (!food) {
    alert->SetActive(true);
    ShowChild(alert, "nobaikyaku", true);
    ShowChild(alert, "kounyuu", false);
    co_return;
  }
  const int unit = ItemStart::UnitPrice(row);
  if (engine::Transform* question = alert->transform().Find("kounyuu"))
    menu_list::SetText(question->gameObject(),
                       row.at(1) + "(売値：" + std::to_string(unit) + ")\n売却しますか？");
  if (s_script) {
    // Quantity, id and kind are set before the panel appears, so its buttons never act on the item
    // of an earlier opening.
    menu_list::SetText(s_script->Value_t, "0こ");
    s_script->item_v = 0;
    s_script->sell_id = id;
    s_script->sell_category = category;
  }
  alert->SetActive(true);
  ShowChild(alert, "nobaikyaku", false);
  ShowChild(alert, "kounyuu", true);
}
