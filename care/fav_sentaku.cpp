/*
 * Turns a press and release on a tile into one question on the alert of "Canvas3". The
 * controller's fav_read chooses the question, and the slot is left in its fav_id for whatever
 * answers it.
 */
#include "care/fav_sentaku.h"

#include <string>

#include "care/moyougae_start.h"
#include "model/item_data.h"
#include "platform/engine/game_object.h"
#include "scenekit/menu_list.h"
#include "scenekit/panel_watch.h"
#include "scenekit/scene_rules.h"
#include "scenekit/tap_rule.h"

void FavSentaku::OnPointerDown(engine::PointerEventData&) {
  posX = transform().position().x;
}

void FavSentaku::OnPointerUp(engine::PointerEventData&) {
  // The comparison is exact, so the slightest sideways shift since the press cancels the tap;
  // vertical movement is not compared.
  if (transform().position().x != posX) return;
  if (!tap_rule::NotSwipingLeft()) return;
  engine::Transform& panel = engine::GameObject::FindOrThrow("Canvas3").transform().FindOrThrow("alert");
  alert = panel.gameObject();
  // One question at a time, and none from the second press of a double tap on the last one's buttons.
  if (PanelWatch::Covers(alert)) return;
  MoyougaeStart& start = scene_rules::Need<MoyougaeStart>("startscript");
  const bool read = start.fav_read;
  // The question is looked up before anything changes, so a missing child throws with fav_id and
  // the alert untouched.
  engine::GameObject& question = *panel.FindOrThrow(read ? "read" : "save").gameObject();
  tap_rule::Punch(transform());

  if (const auto* tag = GetComponent<ItemData>()) id = tag->id;
  start.fav_id = id;
  alert->SetActive(true);
  // The alert's children are all hidden first, since an earlier message may still be active inside
  // it.
  for (const char* child : {"save", "read", "okonly", "reset_a"})
    if (engine::Transform* t = alert->transform().Find(child)) t->gameObject()->SetActive(false);
  question.SetActive(true);
  const std::string slot = "☆" + std::to_string(id);
  menu_list::SetText(&question,
                     read ? slot + "のデータを読み込みます\n現在の配置は消去されますが\nよろしいですか？"
                          : slot + "に保存します\n前のデータは上書きされますが\nよろしいですか？");
}
