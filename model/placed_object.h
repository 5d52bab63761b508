#pragma once

#include "platform/engine/behaviour.h"

// The components of an object placed by the dress-up and room editors. The rebuild of saved layouts sets
// their saved state; the editors give them their behaviour (select, drag, lock, edit bubble).

// Select and drag of a placed object.
class MouseDragAttach : public engine::Behaviour {
 public:
  // The lock: a locked object is not dragged, rotated or pinched.
  bool cannot_drag = false;
};

// Opens the edit bubble of a placed object on a tap.
class AttachSentaku : public engine::Behaviour {};
