#pragma once

// Internal to the engine's sources: the state behind Engine and the static facades.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/coroutine.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/transform.h"

namespace engine {

class RenderBackend;
struct RenderQueue;
struct StillFrames;
class AudioBackend;
class Engine;
class InputField;

// Per-behaviour bookkeeping: its wait sequences, delayed calls and lifecycle flags.
struct Behaviour::State {
  struct Routine {
    CoroutineId id;
    Coroutine::Handle handle;
  };
  struct Invocation {
    std::function<void()> fn;
    double at;
    long long frame;
    std::string name;
    std::uint64_t seq;
  };
  std::vector<Routine> routines;
  std::vector<Invocation> invokes;
  bool awoken = false;
  bool awakeQueued = false;
  bool started = false;
  bool live = false;        // OnEnable ran and OnDisable did not follow
  std::uint64_t order = 0;  // creation order
};

// Engine-private access to behaviours.
struct BehaviourAccess {
  static Behaviour::State& S(Behaviour& b) { return *b.state_; }
  // Runs Awake (once) and OnEnable if the behaviour is active and enabled; queued during a build.
  static void Activate(Behaviour& b);
  // Runs OnEnable/OnDisable to match the behaviour's current active-and-enabled state.
  static void SyncEnabled(Behaviour& b);
  // Ends every wait sequence of b.
  static void KillRoutines(Behaviour& b);
  // The one teardown of behaviours that go: their waits end, then OnDisable (where live), OnDestroy (where
  // awoken), then the waits those handlers started. Each step runs for all of them before the next.
  static void End(const std::vector<Behaviour*>& dying);
};

struct PointerState {
  bool down = false;
  Vector2 position;
  Vector2 pressPosition;
  Vector2 lastEventPosition;
  GameObject* pressTarget = nullptr;  // gets drag-while-held and the release
  GameObject* dragTarget = nullptr;   // nearest drag handler above a UI press
  GameObject* clickTarget = nullptr;  // UI element pressed (for buttons)
  bool dragging = false;
  bool pressedThisFrame = false;
  bool releasedThisFrame = false;
  Vector2 frameDelta;
};

struct TweenState {
  std::uint64_t id;
  Transform* target;
  Vector2 amount;
  float duration;
  float elapsed = 0;
  int vibrato;
  float elasticity;
};

struct EngineState {
  Engine* engine = nullptr;
  RenderBackend* render = nullptr;
  AudioBackend* audio = nullptr;

  std::map<std::string, SceneBuilder, std::less<>> builders;
  std::unique_ptr<Scene> active;
  std::optional<std::string> pendingLoad;

  double time = 0;
  float deltaTime = 0;
  long long frame = 0;

  std::deque<InputEvent> events;
  std::vector<InputEvent> framePointerEvents;  // this frame's pointer events, in order
  class Camera* mainCamera = nullptr;          // cache of Camera::main()
  std::vector<Touch> touches;
  std::map<int, PointerState> pointers;
  std::set<int> keysHeld, keysDown;
  std::string typed;
  Vector2 mousePosition;
  Vector2 mouseDelta;
  bool firstDown = false, firstUp = false;
  InputField* focused = nullptr;
  // The caret of the field whose text was last laid out while focused (render.cpp), in screen pixels.
  const InputField* caretOf = nullptr;
  Rect caret;

  std::vector<TweenState> tweens;
  std::uint64_t nextTweenId = 1;

  std::uint64_t orderWrites = 0;  // executionOrder values changed, in any scene
  bool startsPending = true;      // a behaviour became live since every live one had started
  int buildDepth = 0;
  bool buildingScene = false;  // a scene's builder or its first Awake and OnEnable calls run
  std::vector<Behaviour*> pendingAwake;

  std::vector<GameObject*> destroyObjects;
  std::vector<Component*> destroyComponents;

  std::shared_ptr<RenderQueue> renderQueue;  // render.cpp: the draw list's storage, reused every frame
  // still_frames.h: changes counted by the setters of what draws, the record of the last frame drawn, and
  // the check of frames left out (empty: off).
  std::uint64_t drawChanges = 0;
  std::uint64_t activityChanges = 0;  // objects switched on or off (SetActive), in any scene
  std::uint64_t enabledWrites = 0;    // behaviours switched on or off (enabled), in any scene
  std::uint64_t canvasesReused = 0;   // screen canvases whose last commands were drawn again (render.cpp)
  // The root of the rig whose animator writes its tracks now: changes it counts at or below it are its own
  // (Transform::foreignChangeBelowAt).
  const Transform* animating = nullptr;
  long long endOfFrameWaitAt = -1;  // the last frame in which a sequence began to wait for a frame's end
  std::shared_ptr<StillFrames> stillFrames;
  std::function<void(const std::string&)> stillFrameCheck;

  bool quit = false;
  bool paused = false;
  bool startCapLogged = false;  // the Start or destroy step hit its pass cap (logged once per engine)
  bool destroyCapLogged = false;
  bool handled = true;  // cleared by the base pointer handlers: "this behaviour has no such handler"
};

// Advances the wait sequences of b that are due (wait step, or end-of-frame step).
void TickRoutines(Behaviour& b, bool endOfFrame);
// Runs the delayed calls of b that are due.
void TickInvokes(Behaviour& b);

// c as an engine type when it has the kind bit, else nullptr (no dynamic_cast in the frame loop).
template <class T>
T* As(Component* c, std::uint32_t bit) {
  return c && (c->engineKind() & bit) ? static_cast<T*>(c) : nullptr;
}

// First component of g with the kind bit, or nullptr.
template <class T>
T* FindKind(const GameObject& g, std::uint32_t bit);

// The state of the running engine, or nullptr.
EngineState* CurrentState();

// Counts a change to what the frame draws; setters call it only when they change a value (still_frames.h).
// Without a place: what only world drawings read (a material's floats).
inline void NoteDrawChange() {
  if (EngineState* s = CurrentState()) ++s->drawChanges;
}
// The same at a transform (its own values, its object or a component of it): the transform and all above
// it take the new count as their drawnChangeAt (transform.cpp).
void NoteDrawChange(const Transform& where);

}  // namespace engine

namespace engine {
// Frame steps in their own sources.
void ProcessInput(EngineState& s);      // input.cpp: events into touches, keys, text, pause
void DispatchPointers(EngineState& s);  // pointer.cpp: UI first, then 2D hit shapes
void RunTweens(EngineState& s);         // tween.cpp
void LayoutPass(Scene& scene);          // ui.cpp: canvases fit the screen, grids and fitters arrange
bool RenderFrame(EngineState& s);       // render.cpp: false when left out, the screen showing it already
void ForgetObject(EngineState& s, GameObject* g);  // pointer.cpp: drop references to a removed object
// The children of t without a copy, for the engine's own walks that destroy nothing on the way.
const std::vector<Transform*>& ChildList(const Transform& t);  // transform.cpp
const std::vector<Transform*>& RootList(const Scene& scene);   // game_object.cpp: the roots, likewise
}  // namespace engine

namespace engine {
class Canvas;
class Graphic;
class RectTransform;

// The topmost Canvas above a UI object (itself included), or nullptr.
Canvas* RootCanvas(const GameObject& g);
// True when g lives in canvas pixels of a screen-space canvas (not in world units).
bool InScreenCanvas(const GameObject& g);
// A screen point in the space g lives in (canvas pixels or world units).
Vector2 ScreenToSpace(const GameObject& g, Vector2 screen);
// A point of g's space to screen pixels, and screen pixels per unit of that space.
Vector2 SpaceToScreen(const GameObject& g, Vector2 p);
float SpaceScale(const GameObject& g);

// A UI graphic met while walking a canvas, with the clip rectangle of the scroll views around it
// (in the canvas' space; hasClip false when none).
struct UiItem {
  GameObject* object;
  bool hasClip;
  Rect clip;
  Affine2D world;  // local to canvas space
  Rect rect;       // its RectTransform's rectangle (empty for plain transforms)
};
// Every active object below a root canvas in drawing order (parents before children, siblings in order).
void WalkCanvas(Canvas& canvas, std::vector<UiItem>& out);
// The same with the scroll views' rectangles (every active and enabled one's) already found.
void WalkCanvas(Canvas& canvas, const std::vector<RectTransform*>& viewports, std::vector<UiItem>& out);
// Root canvases of the active scene: screen-space ones by sortingOrder (then creation), then world ones.
void RootCanvases(std::vector<Canvas*>& screen, std::vector<Canvas*>& world);
}  // namespace engine

#include "platform/engine/game_object.h"

namespace engine {
template <class T>
T* FindKind(const GameObject& g, std::uint32_t bit) {
  for (auto& c : g.components())
    if (c->engineKind() & bit) return static_cast<T*>(c.get());
  return nullptr;
}
}  // namespace engine
