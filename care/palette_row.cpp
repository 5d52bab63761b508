/*
 * Runs a row's delayed selection through a ticket that is redeemed once, by the coroutine or by an
 * earlier Finish.
 */
#include "care/palette_row.h"

#include <algorithm>

#include "care/attach_editor.h"
#include "platform/engine/game_object.h"

void PaletteRow::BeginStep(AttachEditor& editor) {
  const int ticket = editor.NextStep();
  waiting_.push_back(ticket);
  if (!StartCoroutine(SentakuItem(ticket))) std::erase(waiting_, ticket);
}

void PaletteRow::OnDisable() {
  if (!gameObject()->activeInHierarchy()) waiting_.clear();
}

engine::Coroutine PaletteRow::SentakuItem(int ticket) {
  co_await engine::Wait(kStepSeconds);
  Finish(ticket);
}

void PaletteRow::Finish(int ticket) {
  auto at = std::find(waiting_.begin(), waiting_.end(), ticket);
  if (at == waiting_.end()) return;
  // Taken out before Act, so a Finish of the same ticket from inside Act finds nothing to run.
  waiting_.erase(at);
  Act();
}
