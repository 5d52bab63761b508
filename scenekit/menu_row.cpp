#include "scenekit/menu_row.h"

#include "platform/engine/game_object.h"
#include "platform/engine/tween.h"

void MenuRow::OnPointerDown(engine::PointerEventData&) {
  posY = transform().position().y;
}

void MenuRow::OnPointerUp(engine::PointerEventData& e) {
  if (!AcceptTap(e)) return;
  TapRule rule = Rule();
  if (rule.punch != engine::Vector2{}) engine::Tween::PunchScale(transform(), rule.punch, rule.punchDuration);
  StartCoroutine(SentakuItem());
}

bool MenuRow::AcceptTap(const engine::PointerEventData& e) {
  TapRule rule = Rule();
  if (rule.pressReleaseTest && transform().position().y != posY) return false;
  OnPressReleased();
  // The engine ends a drag before the release reaches the row, so a release that ended a drag counts as
  // one too.
  if (rule.dragFlag && (*rule.dragFlag || e.dragging)) return false;
  if (rule.horizontalMotionTest && !tap_rule::NotSwipingLeft()) return false;
  if (const engine::GameObject* panel = OpenPanel(); panel && panel->activeInHierarchy()) return false;
  return true;
}
