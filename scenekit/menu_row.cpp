#include "scenekit/menu_row.h"

#include "platform/engine/game_object.h"
#include "platform/engine/tween.h"
#include "scenekit/panel_watch.h"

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
  // A panel with a watch keeps the rows waiting a moment after it closes, so that the second press of a
  // double tap on its button does not reach the row behind.
  if (PanelWatch::Covers(OpenPanel())) return false;
  return true;
}
