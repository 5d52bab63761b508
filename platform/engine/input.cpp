/*
 * Turns the queued platform events into one frame's picture of pointers, touches, keys and typed
 * text, held in the engine state that the Input getters read. ProcessInput first clears what lasts
 * one frame only, then drains the queue in order, then rebuilds the touch list and drops lifted
 * pointers. Answers such as GetKeyDown therefore hold from one ProcessInput call to the next.
 */
#include "platform/engine/input.h"

#include "platform/engine/engine.h"
#include "platform/engine/engine_state.h"
#include "platform/engine/frame_code.h"
#include "platform/engine/input_field.h"

namespace engine {

namespace {
EngineState& S() {
  return Engine::Current().state();
}

// A repeated Pause or Resume changes nothing, so behaviours hear of each change once. The flag is
// already set when their handlers run.
void SendPause(EngineState& s, bool paused) {
  if (s.paused == paused) return;
  s.paused = paused;
  auto list = s.active->behaviours();
  for (Behaviour* b : list) {
    // Tested right before each call, since an earlier handler may have destroyed or disabled this
    // behaviour.
    if (b->destroyed() || !b->isActiveAndEnabled()) continue;
    Guard(b->name(), [&] { b->OnApplicationPause(paused); });
  }
}
}  // namespace

struct InputInternals {
  static void Process(EngineState& s);
};

ENGINE_EVERY_FRAME void ProcessInput(EngineState& s) {
  InputInternals::Process(s);
}

ENGINE_EVERY_FRAME void InputInternals::Process(EngineState& s) {
  if (!s.keysDown.empty()) s.keysDown.clear();
  s.typed.clear();
  s.firstDown = s.firstUp = false;
  s.mouseDelta = {};
  s.framePointerEvents.clear();
  // No pointer known and nothing new (a scene left alone): no touches, and nothing below would change.
  if (s.pointers.empty() && s.events.empty()) {
    s.touches.clear();
    return;
  }
  // Fingers lifted last frame are gone; the rest stand still until an event moves them.
  std::map<int, Touch> touches;
  // Pointers that are up get no entry here, which is how a touch reported as Ended disappears one
  // frame later.
  for (auto& [id, p] : s.pointers) {
    p.pressedThisFrame = p.releasedThisFrame = false;
    p.frameDelta = {};
    if (p.down) touches[id] = Touch{id, p.position, {}, TouchPhase::Stationary};
  }
  // The queue is tested anew each round, so an event a handler adds to it is still handled this
  // frame.
  while (!s.events.empty()) {
    InputEvent e = std::move(s.events.front());
    s.events.pop_front();
    switch (e.type) {
      case InputEvent::Type::PointerDown: {
        PointerState& p = s.pointers[e.pointerId];
        if (p.down) break;  // a second press without a release: keep the first
        p.down = true;
        p.pressedThisFrame = true;
        p.position = p.pressPosition = p.lastEventPosition = e.position;
        touches[e.pointerId] = Touch{e.pointerId, e.position, {}, TouchPhase::Began};
        // A press moves the last position before any motion counts: a pointer is not tracked between
        // presses, so the jump from the last release is no motion of this frame.
        if (e.pointerId == 0) {
          s.firstDown = true;
          s.mousePosition = e.position;
        }
        s.framePointerEvents.push_back(e);
        break;
      }
      case InputEvent::Type::PointerMove: {
        PointerState& p = s.pointers[e.pointerId];
        // Several moves in one frame add up: from x 100, moves to 104 and 110 give 4 + 6 = 10.
        Vector2 delta = e.position - p.position;
        p.position = e.position;
        p.frameDelta += delta;
        if (e.pointerId == 0) {
          s.mouseDelta += delta;
          s.mousePosition = e.position;
        }
        if (!p.down) break;  // hover: nothing to dispatch
        Touch& t = touches[e.pointerId];
        t.fingerId = e.pointerId;
        t.position = e.position;
        t.deltaPosition += delta;
        // A finger that went down this frame stays Began even when it also moved, so the press is
        // not missed.
        if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
        s.framePointerEvents.push_back(e);
        break;
      }
      case InputEvent::Type::PointerUp: {
        PointerState& p = s.pointers[e.pointerId];
        // A release without a press is dropped and reports no touch.
        if (!p.down) break;
        Vector2 delta = e.position - p.position;
        p.position = e.position;
        p.down = false;
        p.releasedThisFrame = true;
        Touch& t = touches[e.pointerId];
        t.fingerId = e.pointerId;
        t.deltaPosition += delta;
        t.position = e.position;
        // A finger that goes down and up within one frame shows as a single Ended touch, with both
        // pressedThisFrame and releasedThisFrame set.
        t.phase = TouchPhase::Ended;
        if (e.pointerId == 0) {
          s.firstUp = true;
          s.mouseDelta += delta;
          s.mousePosition = e.position;
        }
        s.framePointerEvents.push_back(e);
        break;
      }
      case InputEvent::Type::KeyDown:
        // Must come before the insert below: a repeated KeyDown of a held key is no new press. The
        // focused field still gets each repeat, so holding Backspace can go on deleting.
        if (!s.keysHeld.count(static_cast<int>(e.key))) s.keysDown.insert(static_cast<int>(e.key));
        s.keysHeld.insert(static_cast<int>(e.key));
        if (s.focused && !s.focused->destroyed()) {
          InputField* f = s.focused;
          if (e.key == KeyCode::Backspace) Guard(f->name(), [&] { f->Backspace(); });
          if (e.key == KeyCode::Return) Guard(f->name(), [&] { f->Submit(); });
        }
        break;
      case InputEvent::Type::KeyUp:
        s.keysHeld.erase(static_cast<int>(e.key));
        break;
      case InputEvent::Type::Text:
        // Gathered whether or not a field has the focus; several Text events in a frame are joined
        // in order.
        s.typed += e.text;
        if (s.focused && !s.focused->destroyed()) {
          InputField* f = s.focused;
          Guard(f->name(), [&] { f->Type(e.text); });
        }
        break;
      case InputEvent::Type::Wheel:
        s.framePointerEvents.push_back(e);
        break;
      case InputEvent::Type::Pause:
        SendPause(s, true);
        break;
      case InputEvent::Type::Resume:
        SendPause(s, false);
        break;
      case InputEvent::Type::Quit:
        s.quit = true;
        break;
    }
  }
  s.touches.clear();
  // The map is sorted by finger id, so the index GetTouch takes is not the id: fingers 2 and 5 are
  // touches 0 and 1.
  for (auto& [id, t] : touches)
    s.touches.push_back(t);
  // A finger lifted now survives this pass and goes in the next call, which resets
  // releasedThisFrame at its start. Pointer 0 stays, so its next move is measured from its last
  // position.
  for (auto it = s.pointers.begin(); it != s.pointers.end();) {
    // Keep lifted pointers only while something still refers to them this frame.
    if (!it->second.down && !it->second.releasedThisFrame && it->first != 0)
      it = s.pointers.erase(it);
    else
      ++it;
  }
}

ENGINE_EVERY_FRAME int Input::touchCount() {
  return static_cast<int>(S().touches.size());
}

Touch Input::GetTouch(int i) {
  auto& t = S().touches;
  if (i < 0 || i >= static_cast<int>(t.size()))
    throw std::out_of_range("Input::GetTouch: no touch " + std::to_string(i));
  return t[i];
}

// The list itself, not a copy: the next ProcessInput clears and refills it.
const std::vector<Touch>& Input::touches() {
  return S().touches;
}

bool Input::GetMouseButtonDown(int button) {
  return button == 0 && S().firstDown;
}

bool Input::GetMouseButton(int button) {
  if (button != 0) return false;
  auto& s = S();
  // Looked up with find, because operator[] would add a pointer that no event has reported.
  auto it = s.pointers.find(0);
  return it != s.pointers.end() && it->second.down;
}

bool Input::GetMouseButtonUp(int button) {
  return button == 0 && S().firstUp;
}

Vector2 Input::mousePosition() {
  return S().mousePosition;
}

float Input::GetAxis(std::string_view axis) {
  if (axis == "Mouse X") return S().mouseDelta.x * 0.1f;
  if (axis == "Mouse Y") return S().mouseDelta.y * 0.1f;
  return 0;
}

ENGINE_EVERY_FRAME bool Input::GetKeyDown(KeyCode key) {
  return S().keysDown.count(static_cast<int>(key)) != 0;
}

// The key stays in keysHeld, so GetKey remains true and GetKeyDown needs a release and a new
// press.
void Input::UseKeyDown(KeyCode key) {
  S().keysDown.erase(static_cast<int>(key));
}

bool Input::GetKey(KeyCode key) {
  return S().keysHeld.count(static_cast<int>(key)) != 0;
}

const std::string& Input::inputString() {
  return S().typed;
}

}  // namespace engine
