#pragma once

#include <vector>

#include "platform/engine/math.h"

namespace engine {

class GameObject;

// UI hit testing over the active scene's canvases.
class EventSystem {
 public:
  // True when the pointer (id, or any pointer when -1) lies over a UI graphic that is a raycast target.
  static bool IsPointerOverGameObject(int pointerId = -1);
  // UI graphics under a screen point that are raycast targets, topmost first.
  static std::vector<GameObject*> RaycastAll(Vector2 screenPoint);
  // The topmost UI graphic under a screen point, or nullptr.
  static GameObject* RaycastTop(Vector2 screenPoint);
};

}  // namespace engine
