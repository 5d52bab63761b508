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
  // "Mouse X" / "Mouse Y": the first pointer's motion this frame in screen pixels times 0.1 (0 for others),
  // counted from its press (where it went down, not from where it was last lifted).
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
  enum class Type { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Text, Wheel, Pause, Resume, Quit };
  Type type = Type::PointerDown;
  int pointerId = 0;  // 0 = mouse or first finger
  Vector2 position;   // Wheel: where the mouse pointer is
  KeyCode key = KeyCode::Escape;
  std::string text;  // Text: typed UTF-8
  Vector2 wheel;     // Wheel: notches turned, x to the right, y away from the player (up the page)

  static InputEvent PointerDown(int id, Vector2 p) { return Make(Type::PointerDown, id, p); }
  static InputEvent PointerMove(int id, Vector2 p) { return Make(Type::PointerMove, id, p); }
  static InputEvent PointerUp(int id, Vector2 p) { return Make(Type::PointerUp, id, p); }
  static InputEvent Key(KeyCode k, bool down = true) {
    InputEvent e = Make(down ? Type::KeyDown : Type::KeyUp);
    e.key = k;
    return e;
  }
  static InputEvent TextInput(std::string t) {
    InputEvent e = Make(Type::Text);
    e.text = std::move(t);
    return e;
  }
  static InputEvent Wheel(Vector2 p, Vector2 notches) {
    InputEvent e = Make(Type::Wheel, 0, p);
    e.wheel = notches;
    return e;
  }
  static InputEvent Of(Type t) { return Make(t); }

 private:
  static InputEvent Make(Type t, int id = 0, Vector2 p = {}) {
    InputEvent e;
    e.type = t;
    e.pointerId = id;
    e.position = p;
    return e;
  }
};

}  // namespace engine
