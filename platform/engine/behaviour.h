#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/coroutine.h"
#include "platform/engine/math.h"

namespace engine {

class Behaviour;

// What the engine passes with pointer and drag events. Positions are screen pixels, origin bottom-left.
struct PointerEventData {
  int pointerId = 0;              // 0 = mouse or first finger, -1 = the mouse wheel
  Vector2 position;               // current screen position
  Vector2 delta;                  // motion since the last event, screen pixels
  Vector2 pressPosition;          // where the press began
  Vector3 worldPosition;          // position on the z = 0 plane of the main camera (world objects)
  bool dragging = false;          // a drag has begun for this press
  bool used = false;              // set by a handler that consumed the event
  GameObject* pressed = nullptr;  // object that received the press
};

// The enabled switch of a Behaviour: reads like a bool, and assigning it runs OnEnable/OnDisable.
class EnabledFlag {
 public:
  explicit EnabledFlag(Behaviour* owner) : owner_(owner) {}
  EnabledFlag(const EnabledFlag&) = delete;
  // Switches the behaviour on or off (OnEnable/OnDisable run when its active state changes).
  EnabledFlag& operator=(bool on);
  operator bool() const { return value_; }  // NOLINT: reads like the field it stands for

 private:
  friend class Behaviour;
  Behaviour* owner_;
  bool value_ = true;
};

// The update order of a Behaviour: reads like an int, and assigning it tells the frame loop to look at the
// order again (it sorts only after such a write or a change of the scene's behaviours).
class ExecutionOrder {
 public:
  ExecutionOrder() = default;
  ExecutionOrder(const ExecutionOrder&) = delete;
  ExecutionOrder& operator=(int order);
  ExecutionOrder& operator=(const ExecutionOrder& other) { return *this = static_cast<int>(other); }
  operator int() const { return value_; }  // NOLINT: reads like the field it stands for

 private:
  int value_ = 0;
};

// Base of every game component. Override what you need; every call from the engine into these hooks is
// guarded: an exception ends only that call, is logged as "<object name>: <what>", and the frame goes on.
class Behaviour : public Component {
 public:
  Behaviour();
  ~Behaviour() override;

  // Switch: a disabled behaviour gets no Start, Update or pointer events.
  EnabledFlag enabled;
  // Start and update order within a frame: lower goes first; equal orders go by creation.
  ExecutionOrder executionOrder;

  // True when enabled and its object is active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Called once when the component is created (for scene building and Instantiate: after the builder
  // or prefab returns, so fields set by the layout are in place) and its object is active.
  virtual void Awake() {}
  // Called each time the behaviour becomes enabled and active (after Awake).
  virtual void OnEnable() {}
  // Called once before its first Update, in the frame after it was created.
  virtual void Start() {}
  // Called every frame while enabled and active.
  virtual void Update() {}
  // Called every frame after waits and delayed calls (tweens, animators, particles, scroll views).
  virtual void LateUpdate() {}
  // Called each time the behaviour stops being enabled and active.
  virtual void OnDisable() {}
  // Called when the component or its object is destroyed (at the end of the frame, or with its scene).
  virtual void OnDestroy() {}
  // The app went to the background (true) or came back (false).
  virtual void OnApplicationPause(bool paused) { (void)paused; }
  // A particle system on this object finished playing.
  virtual void OnParticleSystemStopped() {}

  // Pointer pressed on this object's hit shape (a 2D collider, or a UI graphic that is a raycast target).
  // The object that got the press gets every drag and the release, wherever the pointer goes. The pointer
  // and drag hooks below only count as handled when overridden: a UI event that no behaviour of the hit
  // object overrides bubbles up to its parent.
  virtual void OnPointerDown(PointerEventData& e);
  // Every frame while the press that began on this object is held.
  virtual void OnPointerDrag(PointerEventData& e);
  // The press that began on this object ended.
  virtual void OnPointerUp(PointerEventData& e);
  // A press began below this object (UI): the drag events below go to the nearest such handler.
  virtual void OnInitializePotentialDrag(PointerEventData& e);
  // The pointer moved far enough after a press to count as a drag.
  virtual void OnBeginDrag(PointerEventData& e);
  // Each pointer motion during a drag.
  virtual void OnDrag(PointerEventData& e);
  // The drag ended (pointer released).
  virtual void OnEndDrag(PointerEventData& e);

  // Starts a wait sequence owned by this behaviour: runs at once up to its first co_await, then resumes
  // inside the frame. It ends with the behaviour, its object or its scene. Returns an id for StopCoroutine.
  CoroutineId StartCoroutine(Coroutine routine);
  // Stops one sequence started by this behaviour (no effect when it already ended).
  void StopCoroutine(CoroutineId id);
  // Stops every sequence started by this behaviour.
  void StopAllCoroutines();
  // Number of sequences of this behaviour still running.
  int runningCoroutines() const;

  // Calls fn once after seconds of game time, on the main thread, unless cancelled or destroyed first.
  // name lets CancelInvoke/IsInvoking pick it out.
  void Invoke(std::function<void()> fn, float seconds, std::string name = {});
  // Cancels every delayed call of this behaviour.
  void CancelInvoke();
  // Cancels the delayed calls with this name.
  void CancelInvoke(const std::string& name);
  // True when a delayed call (with this name, or any when empty) is pending.
  bool IsInvoking(const std::string& name = {}) const;

 private:
  friend class EnabledFlag;
  friend class Engine;
  friend class GameObject;
  // The per-frame hooks a class overrides. AddComponent notes them, and the frame loop leaves out the
  // calls that could only run the empty ones above.
  enum FrameHook : std::uint8_t { kUpdate = 1, kLateUpdate = 2 };
  template <class T>
  static constexpr std::uint8_t FrameHooksOf() {
    using Plain = void (Behaviour::*)();
    return (std::is_same_v<decltype(&T::Update), Plain> ? 0 : kUpdate) |
           (std::is_same_v<decltype(&T::LateUpdate), Plain> ? 0 : kLateUpdate);
  }
  std::uint8_t frameHooks_ = kUpdate | kLateUpdate;
  // Set whenever it gets a wait sequence or a delayed call; the frame loop clears it once it has none.
  bool mayWait_ = false;
  // In its scene's list of the behaviours the frame calls (hooks or waits) as last built.
  bool framed_ = false;
  // Marks that it has waits: the frame calls it for them from now on.
  void NoteWaits();
  friend class Scene;
  friend struct BehaviourAccess;
  friend struct EngineInternals;
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace engine
