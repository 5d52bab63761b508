#pragma once

// Base of the list rows' tap handlers (GohanSentaku, ItemSentaku, ...). A press keeps the row's world y;
// the release is a tap only when every test of the screen's rule passes, in this order: the row has not
// moved (a list scrolled by any amount turns the gesture into no tap), the screen's drag flag is down,
// the pointer is not swiping fast to the left, the screen's panel is closed. An accepted tap punches the
// row and starts the screen's selection step.

#include "platform/engine/behaviour.h"
#include "platform/engine/coroutine.h"
#include "platform/engine/math.h"
#include "scenekit/tap_rule.h"

namespace engine {
class GameObject;
}

class MenuRow : public engine::Behaviour {
 public:
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;

 protected:
  struct TapRule {
    bool pressReleaseTest = true;       // the row must not have moved since the press
    const bool* dragFlag = nullptr;     // scroll-view flag that must be down, when the screen reads one
    bool horizontalMotionTest = false;  // a fast leftward swipe is no tap
    engine::Vector2 punch;              // punch-scale amount, none when zero
    float punchDuration = 0;
  };

  // The rule of the feeding, item-bag and shop lists: every test, the given drag flag, a 0.2 punch for 0.3 s.
  static TapRule ListTapRule(const bool* dragFlag) {
    TapRule rule;
    rule.dragFlag = dragFlag;
    rule.horizontalMotionTest = true;
    rule.punch = tap_rule::kPunch;
    rule.punchDuration = tap_rule::kPunchSeconds;
    return rule;
  }

  // The screen's rule.
  virtual TapRule Rule() const = 0;
  // Runs after the press/release test, before the others (the rows look up the scene's objects here).
  virtual void OnPressReleased() {}
  // The screen's panel that blocks the rows while it is open (and, with a PanelWatch, a moment after it
  // closed), else nullptr (asked after the drag and motion tests).
  virtual const engine::GameObject* OpenPanel() { return nullptr; }
  // The selection step, started for an accepted tap.
  virtual engine::Coroutine SentakuItem() = 0;

  float posY = 0;  // the row's world y at the last press

 private:
  bool AcceptTap(const engine::PointerEventData& e);
};
