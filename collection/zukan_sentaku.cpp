#include "collection/zukan_sentaku.h"

#include "collection/zukan_start.h"
#include "model/item_data.h"
#include "platform/engine/game_object.h"

MenuRow::TapRule ZukanSentaku::Rule() const {
  return TapRule{};  // the press/release test alone
}

void ZukanSentaku::OnPressReleased() {
  if (auto* tag = GetComponent<ItemData>()) id = tag->id;
}

engine::Coroutine ZukanSentaku::SentakuItem() {
  co_await engine::Wait(0.2f);
  if (auto* start = engine::GameObject::FindOrThrow("startscript").GetComponent<ZukanStart>())
    start->Display_fairy(id);
}
