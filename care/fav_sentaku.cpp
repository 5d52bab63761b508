#include "care/fav_sentaku.h"

#include <string>

#include "care/moyougae_start.h"
#include "model/item_data.h"
#include "platform/engine/game_object.h"
#include "scenekit/menu_list.h"
#include "scenekit/tap_rule.h"

void FavSentaku::OnPointerDown(engine::PointerEventData&) {
  posX = transform().position().x;
}

void FavSentaku::OnPointerUp(engine::PointerEventData&) {
  if (transform().position().x != posX) return;
  if (!tap_rule::NotSwipingLeft()) return;
  engine::GameObject* canvas = engine::GameObject::Find("Canvas3");
  engine::Transform* panel = canvas ? canvas->transform().Find("alert") : nullptr;
  alert = panel ? panel->gameObject() : nullptr;
  if (!alert || alert->activeSelf()) return;
  tap_rule::Punch(transform());

  if (const auto* tag = GetComponent<ItemData>()) id = tag->id;
  alert->SetActive(true);
  for (const char* child : {"save", "read", "okonly", "reset_a"})
    if (engine::Transform* t = alert->transform().Find(child)) t->gameObject()->SetActive(false);
  auto* start = engine::GameObject::FindOrThrow("startscript").GetComponent<MoyougaeStart>();
  if (!start) return;
  start->fav_id = id;
  const bool read = start->fav_read;
  engine::Transform* question = alert->transform().Find(read ? "read" : "save");
  if (!question) return;
  question->gameObject()->SetActive(true);
  const std::string slot = "☆" + std::to_string(id);
  menu_list::SetText(question->gameObject(),
                     read ? slot + "のデータを読み込みます\n現在の配置は消去されますが\nよろしいですか？"
                          : slot + "に保存します\n前のデータは上書きされますが\nよろしいですか？");
}
