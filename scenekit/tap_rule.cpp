/*
 * Tests the frame's pointer motion against a strict limit (-9.9 passes, -10 does not) and plays
 * the shared punch.
 */
#include "scenekit/tap_rule.h"

#include "platform/engine/input.h"
#include "platform/engine/tween.h"

namespace tap_rule {

namespace {
constexpr float kSwipeLimit = -10;
}  // namespace

bool NotSwipingLeft() {
  return engine::Input::GetAxis("Mouse X") > kSwipeLimit;
}

void Punch(engine::Transform& target) {
  engine::Tween::PunchScale(target, kPunch, kPunchSeconds);
}

}  // namespace tap_rule
