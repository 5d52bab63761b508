#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen this frame. Positions are screen pixels, origin bottom-left.
struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode { Escape, Return, Backspace };

// Pointer and key state of the current frame (the mouse acts as finger 0). Needs a running Engine.
class Input {
 public:
  // Fingers down (or lifted) this frame.
  static int touchCount();
  // Finger i (0..touchCount-1) of this frame.
  static Touch GetTouch(int i);
  // Every finger of this frame.
  static const std::vector<Touch>& touches();
  // True in the frame the first pointer went down (button 0 only).
  static bool GetMouseButtonDown(int button);
  // True while the first pointer is held.
  static bool GetMouseButton(int button);
  // True in the frame the first pointer was lifted.
  static bool GetMouseButtonUp(int button);
  // Last position of the first pointer, screen pixels.
  static Vector2 mousePosition();
  // "Mouse X" / "Mouse Y": the first pointer's motion this frame in screen pixels times 0.1 (0 for others).
  static float GetAxis(std::string_view axis);
  // True in the frame the key went down (Escape = the phone's back key).
  static bool GetKeyDown(KeyCode key);
  // Takes this frame's press of the key: GetKeyDown reports false for it from now on (a panel over the scene
  // that answers the back key itself, as a phone's dialog takes it from the app).
  static void UseKeyDown(KeyCode key);
  // True while the key is held.
  static bool GetKey(KeyCode key);
  // Text typed this frame (UTF-8).
  static const std::string& inputString();
};

// What a platform backend pushes into the engine (Engine::Push), in the order it happened. Positions are
// screen pixels with the origin at the bottom-left.
struct InputEvent {
  enum class Type { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Text, Pause, Resume, Quit };
  Type type = Type::PointerDown;
  int pointerId = 0;  // 0 = mouse or first finger
  Vector2 position;
  KeyCode key = KeyCode::Escape;
  std::string text;  // Text: typed UTF-8

  static InputEvent PointerDown(int id, Vector2 p) { return {Type::PointerDown, id, p, {}, {}}; }
  static InputEvent PointerMove(int id, Vector2 p) { return {Type::PointerMove, id, p, {}, {}}; }
  static InputEvent PointerUp(int id, Vector2 p) { return {Type::PointerUp, id, p, {}, {}}; }
  static InputEvent Key(KeyCode k, bool down = true) {
    return {down ? Type::KeyDown : Type::KeyUp, 0, {}, k, {}};
  }
  static InputEvent TextInput(std::string t) { return {Type::Text, 0, {}, {}, std::move(t)}; }
  static InputEvent Of(Type t) { return {t, 0, {}, {}, {}}; }
};

}  // namespace engine
