#pragma once

// A quick double tap on a panel's button: the second press arrives after the panel has gone, on what it
// covered, or on a button that has just taken the pressed one's place. A watch on the panel (or the button)
// keeps when it last appeared and went; the rows behind a panel and the buttons that take another's place
// ask it before they act.

#include "platform/engine/behaviour.h"

namespace engine {
class GameObject;
}

class PanelWatch : public engine::Behaviour {
 public:
  // How long a panel that went still covers what lay under it, and how long a button that appeared waits
  // before it takes a press.
  static constexpr double kSettleSeconds = 0.2;

  // Puts a watch on object, once.
  static void On(engine::GameObject* object);
  // Whether object covers what lies under it: shown, or gone less than kSettleSeconds ago. An object
  // without a watch covers while it is shown.
  static bool Covers(const engine::GameObject* object);
  // Whether object is shown and has been for kSettleSeconds. An object without a watch: while it is shown.
  static bool Settled(const engine::GameObject* object);

  void OnEnable() override;
  void OnDisable() override;

 private:
  double shownAt_ = 0;
  double hiddenAt_ = -kSettleSeconds;  // never hidden: covers nothing
};
