/*
 * Handles a food row in two stages: a release gathers the food table, the row's id and the detail
 * texts, then a coroutine shows the food and either just selects the row or confirms it. A
 * confirmed food is passed to the main scene through saved values. The coroutine relies on the
 * release step having filled food_list and id.
 */
#include "care/gohan_sentaku.h"

#include "care/gohan_start.h"
#include "model/item_data.h"
#include "model/save_data.h"
#include "model/save_keys.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "scenekit/menu_list.h"
#include "scenekit/page_scroll_rect.h"
#include "scenekit/rev_main_scene.h"
#include "scenekit/scene_names.h"

MenuRow::TapRule GohanSentaku::Rule() const {
  return ListTapRule(&ItemPageScrollRect2::Item_drag);
}

void GohanSentaku::OnPressReleased() {
  food_list = Gohan_l.Gohan_list();
  Itemtitle = engine::GameObject::Find("itemtitle");
  Itemsetumei = engine::GameObject::Find("setumei");
  if (auto* tag = GetComponent<ItemData>()) id = tag->id;
  scriptD = engine::GameObject::FindOrThrow("startscript").GetComponent<GohanStart>();
}

engine::Coroutine GohanSentaku::SentakuItem() {
  co_await engine::Wait(0.2f);
  // The back button pressed meanwhile: the menu is being left, and no food goes with it.
  if (Rev_MainScene::SceneLeaving()) co_return;
  // An id outside the table, or a row too short for its columns, throws here instead of showing
  // wrong text.
  const std::vector<std::string>& food = food_list.at(id);
  menu_list::SetText(Itemtitle, food.at(1));
  menu_list::SetText(Itemsetumei, menu_list::WithLineBreaks(food.at(3)));
  for (const menu_list::FoodGain& gain : menu_list::kFoodGains)
    menu_list::SetText(gain.path, gain.label + food.at(gain.column));
  engine::GameObject* content =
      scriptD && scriptD->Contentinn ? scriptD->Contentinn : &engine::GameObject::FindOrThrow("Contentinn");
  // A press that only selects ends here, with the details shown and nothing saved.
  if (!menu_list::SelectOrConfirm(*gameObject(), content->transform())) co_return;
  // The values are set before the load so that they are in place when the main scene starts.
  SaveData::SetInt(save_keys::gohan_reflection, 0);
  SaveData::SetInt(save_keys::main_gohan_flug, 1);
  SaveData::SetInt(save_keys::main_gohan_id, id);
  engine::SceneManager::LoadScene(scene_names::kMainScene);
}
