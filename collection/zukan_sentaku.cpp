#include "collection/zukan_sentaku.h"

#include "collection/zukan_start.h"
#include "model/item_data.h"
#include "platform/engine/game_object.h"

MenuRow::TapRule ZukanSentaku::Rule() const {
  return TapRule{};  // the press/release test alone
}

void ZukanSentaku::OnPressReleased() {
  if (auto* tag = GetComponent<ItemData>()) id = tag->id;
  start_ = engine::GameObject::FindOrThrow("startscript").GetComponent<ZukanStart>();
}

engine::Coroutine ZukanSentaku::SentakuItem() {
  ZukanStart* start = start_;
  if (!start) co_return;
  const int request = start->AskForView();
  const int shown = id;
  co_await engine::Wait(0.2f);
  // A later tap or the fairy button is what the player meant.
  if (start->LatestView(request)) start->Display_fairy(shown);
}
