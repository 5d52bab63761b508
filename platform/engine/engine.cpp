#include "platform/engine/engine.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

#include "platform/engine/camera.h"
#include "platform/engine/engine_state.h"
#include "platform/engine/frame_code.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/render_backend.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/still_frames.h"
#include "platform/engine/time.h"

namespace engine {

namespace {
Engine* current = nullptr;
}  // namespace

// The frame steps that reach into the scene tree.
struct EngineInternals {
  static constexpr int kStartPasses = 16;
  static constexpr size_t kDestroyPasses = 8;

  // The scene's behaviours in update order. They are sorted again only after their list or an
  // executionOrder changed; creation orders never change.
  static const std::vector<Behaviour*>& Ordered(EngineState& s) {
    Scene& scene = *s.active;
    if (scene.sortedAt_ == scene.behavioursVersion_ && scene.ordersSeen_ == s.orderWrites)
      return scene.behaviours_;
    auto& list = scene.behaviours_;
    auto before = [](Behaviour* a, Behaviour* b) {
      if (a->executionOrder != b->executionOrder) return a->executionOrder < b->executionOrder;
      return BehaviourAccess::S(*a).order < BehaviourAccess::S(*b).order;
    };
    if (!std::is_sorted(list.begin(), list.end(), before)) {
      std::stable_sort(list.begin(), list.end(), before);
      scene.BehavioursChanged();
    }
    scene.sortedAt_ = scene.behavioursVersion_;
    scene.ordersSeen_ = s.orderWrites;
    return list;
  }

  // The behaviours the frame calls, in update order: those whose class overrides Update or LateUpdate,
  // and those with waits. A scene left alone holds many more (renderers, the parts of every fairy) that
  // the frame loops need not touch.
  static const std::vector<Behaviour*>& Framed(EngineState& s) {
    Scene& scene = *s.active;
    const std::vector<Behaviour*>& all = Ordered(s);
    if (scene.framedAt_ != scene.behavioursVersion_) {
      scene.framed_.clear();
      for (Behaviour* b : all) {
        b->framed_ = b->frameHooks_ != 0 || b->mayWait_;
        if (b->framed_) scene.framed_.push_back(b);
      }
      scene.framedAt_ = scene.behavioursVersion_;
    }
    return scene.framed_;
  }

  // Builds a scene: the main camera first, then the registered builder; Awake runs when it returns.
  static void Build(EngineState& s, const std::string& name) {
    if (s.active) {
      s.active->Shutdown();  // the old scene ends first, while still active (its OnDestroy runs)
      // Whatever its OnDestroy handlers queued for destruction goes with the old scene.
      s.destroyObjects.clear();
      s.destroyComponents.clear();
    }
    s.active = std::make_unique<Scene>(name);
    Scene* raw = s.active.get();
    s.buildingScene = true;
    ++s.buildDepth;
    GameObject* cam = raw->CreateGameObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<Camera>();
    auto it = s.builders.find(name);
    if (it != s.builders.end()) Guard("scene " + name, [&] { it->second(*raw); });
    if (--s.buildDepth == 0) {
      auto pending = std::move(s.pendingAwake);
      s.pendingAwake.clear();
      for (Behaviour* b : pending) {
        if (b->destroyed()) continue;
        BehaviourAccess::S(*b).awakeQueued = false;
        BehaviourAccess::Activate(*b);
      }
    }
    s.buildingScene = false;
  }

  static void RemoveObjects(EngineState& s) {
    if (!s.active) return;
    Scene& scene = *s.active;
    // Components first, then whole objects; OnDestroy may queue more, which go in further passes of the
    // same frame, up to kDestroyPasses (the rest waits for the next frame).
    size_t pass = 0;
    for (; pass < kDestroyPasses && (!s.destroyComponents.empty() || !s.destroyObjects.empty()); ++pass) {
      auto comps = std::move(s.destroyComponents);
      s.destroyComponents.clear();
      for (Component* c : comps) {
        GameObject* g = c->gameObject();
        if (g->destroyed()) continue;  // goes with its object below
        if (auto* b = As<Behaviour>(c, kind::Behaviour)) {
          BehaviourAccess::End({b});
          auto& list = scene.behaviours_;
          list.erase(std::remove(list.begin(), list.end(), b), list.end());
          scene.BehavioursChanged();
        }
        scene.TreeChanged();
        auto& comps_of = g->components_;
        comps_of.erase(
            std::remove_if(comps_of.begin(), comps_of.end(), [&](auto& p) { return p.get() == c; }),
            comps_of.end());
      }
      auto objs = std::move(s.destroyObjects);
      s.destroyObjects.clear();
      if (objs.empty()) continue;
      // Each queued object already left the tree at its Destroy call; its subtree goes with it, also an
      // object put under it after that call.
      std::vector<GameObject*> all;
      auto collect = [&](auto&& self, GameObject* g) -> void {
        if (std::find(all.begin(), all.end(), g) != all.end()) return;
        all.push_back(g);
        for (Transform* c : ChildList(g->transform()))
          self(self, c->gameObject());
      };
      scene.TreeChanged();
      for (GameObject* g : objs) {
        auto& sib = g->transform().SiblingList();
        sib.erase(std::remove(sib.begin(), sib.end(), &g->transform()), sib.end());
        collect(collect, g);
      }
      for (GameObject* g : all) {
        g->transform().parent_ = nullptr;
        g->destroyed_ = true;
        for (auto& c : g->components_)
          c->destroyed_ = true;
      }
      std::vector<Behaviour*> dying;
      for (GameObject* g : all) {
        ForgetObject(s, g);
        for (auto& c : g->components_)
          if (auto* b = As<Behaviour>(c.get(), kind::Behaviour)) dying.push_back(b);
      }
      BehaviourAccess::End(dying);
      s.tweens.erase(std::remove_if(s.tweens.begin(), s.tweens.end(),
                                    [](const TweenState& t) { return t.target->gameObject()->destroyed(); }),
                     s.tweens.end());
      // Only what this pass ended goes: objects an OnDestroy created and destroyed wait for the next pass.
      std::unordered_set<const void*> gone(all.begin(), all.end());
      gone.insert(dying.begin(), dying.end());
      auto& behaviours = scene.behaviours_;
      behaviours.erase(std::remove_if(behaviours.begin(), behaviours.end(),
                                      [&](Behaviour* b) { return gone.count(b) != 0; }),
                       behaviours.end());
      scene.BehavioursChanged();
      auto& objects = scene.objects_;
      objects.erase(
          std::remove_if(objects.begin(), objects.end(), [&](auto& g) { return gone.count(g.get()) != 0; }),
          objects.end());
    }
    if (pass == kDestroyPasses && (!s.destroyComponents.empty() || !s.destroyObjects.empty()))
      LogCapOnce(s.destroyCapLogged, "destroy", kDestroyPasses);
  }

  // Start of the components that have not started yet; those added by a Start start in the same frame, up
  // to kStartPasses rounds (the rest start in the next frame).
  static void StartPending(EngineState& s) {
    if (!s.startsPending) return;  // every live behaviour has started
    for (int pass = 0; pass < kStartPasses; ++pass) {
      bool any = false;
      const std::vector<Behaviour*> list = Ordered(s);  // a copy: a Start may add components
      for (Behaviour* b : list) {
        auto& st = BehaviourAccess::S(*b);
        if (st.started || !st.live || b->destroyed()) continue;
        st.started = true;
        any = true;
        Guard(b->name(), [&] { b->Start(); });
      }
      if (!any) {
        s.startsPending = false;
        return;
      }
    }
    for (Behaviour* b : s.active->behaviours_) {
      auto& st = BehaviourAccess::S(*b);
      if (!st.started && st.live && !b->destroyed()) {
        LogCapOnce(s.startCapLogged, "Start", kStartPasses);
        return;
      }
    }
  }

  static void LogCapOnce(bool& logged, const char* step, int passes) {
    if (logged) return;
    logged = true;
    Log::Warning(std::string(step) + " went " + std::to_string(passes) +
                 " rounds in one frame (handlers keep adding work); the rest waits for the next frame");
  }
};

namespace {
auto& Framed = EngineInternals::Framed;
auto& Build = EngineInternals::Build;
auto& RemoveObjects = EngineInternals::RemoveObjects;
auto& StartPending = EngineInternals::StartPending;
}  // namespace

ENGINE_EVERY_FRAME EngineState* CurrentState() {
  return current ? &current->state() : nullptr;
}

Engine::Engine(RenderBackend& render, AudioBackend& audio) : state_(std::make_unique<EngineState>()) {
  if (current) throw std::logic_error("only one Engine may run at a time");
  state_->engine = this;
  state_->render = &render;
  state_->audio = &audio;
  current = this;
  state_->active = std::make_unique<Scene>("");
}

Engine::~Engine() {
  if (state_->active) state_->active->Shutdown();  // while still active: OnDestroy may look things up
  state_->destroyObjects.clear();
  state_->destroyComponents.clear();
  state_->tweens.clear();
  state_->active.reset();
  current = nullptr;
}

ENGINE_EVERY_FRAME Engine& Engine::Current() {
  if (!current) throw std::logic_error("no Engine is running");
  return *current;
}

ENGINE_EVERY_FRAME Engine* Engine::TryCurrent() {
  return current;
}

void Engine::Push(const InputEvent& event) {
  state_->events.push_back(event);
}

void Engine::LoadSceneNow(std::string_view name) {
  auto& s = *state_;
  s.pendingLoad.reset();
  s.destroyObjects.clear();
  s.destroyComponents.clear();
  s.tweens.clear();
  s.pointers.clear();
  s.focused = nullptr;
  s.mainCamera = nullptr;
  if (!s.builders.count(name)) Log::Error("scene not registered: " + std::string(name));
  s.render->SceneLoaded();
  if (s.stillFrames) s.stillFrames->Forget();  // a new scene's first frame is drawn
  Build(s, std::string(name));
}

bool Engine::quitRequested() const {
  return state_->quit;
}
void Engine::RequestQuit(bool quit) {
  state_->quit = quit;
}
bool Engine::textInputWanted() const {
  return state_->focused != nullptr;
}
std::optional<Rect> Engine::textInputCaret() const {
  if (state_->focused == nullptr || state_->caretOf != state_->focused) return std::nullopt;
  return state_->caret;
}
void Engine::SetStillFrameCheck(std::function<void(const std::string&)> onDifference) {
  state_->stillFrameCheck = std::move(onDifference);
  if (state_->stillFrames) state_->stillFrames->Forget();  // the next frame is drawn, and kept
}
std::uint64_t Engine::canvasesReused() const {
  return state_->canvasesReused;
}
ENGINE_EVERY_FRAME RenderBackend& Engine::render() {
  return *state_->render;
}
AudioBackend& Engine::audio() {
  return *state_->audio;
}
Scene& Engine::activeScene() {
  return *state_->active;
}

ENGINE_EVERY_FRAME void Engine::Frame(float deltaTime) {
  EngineState& s = *state_;
  s.deltaTime = std::clamp(deltaTime, 0.f, 0.25f);
  s.time += s.deltaTime;
  ++s.frame;

  ProcessInput(s);
  LayoutPass(*s.active);
  DispatchPointers(s);

  if (s.startsPending) StartPending(s);  // tested here: most frames have nothing to start or remove

  // Behaviours whose class keeps the empty Update or LateUpdate are not called for it.
  for (Behaviour* b : Framed(s)) {
    if (!(b->frameHooks_ & Behaviour::kUpdate)) continue;
    auto& st = BehaviourAccess::S(*b);
    if (!st.started || !st.live || b->destroyed()) continue;
    GuardNamed([b] { return b->name(); }, [&] { b->Update(); });
  }

  for (Behaviour* b : Framed(s)) {
    if (!b->mayWait_ || b->destroyed()) continue;
    auto& st = BehaviourAccess::S(*b);
    if (!st.routines.empty()) TickRoutines(*b, false);
    if (!st.invokes.empty()) TickInvokes(*b);
    if (st.routines.empty() && st.invokes.empty()) b->mayWait_ = false;
  }

  RunTweens(s);
  for (Behaviour* b : Framed(s)) {
    if (!(b->frameHooks_ & Behaviour::kLateUpdate)) continue;
    auto& st = BehaviourAccess::S(*b);
    if (!st.started || !st.live || b->destroyed()) continue;
    GuardNamed([b] { return b->name(); }, [&] { b->LateUpdate(); });
  }

  LayoutPass(*s.active);
  const bool drawn = RenderFrame(s);

  for (Behaviour* b : Framed(s))
    if (b->mayWait_ && !b->destroyed() && !BehaviourAccess::S(*b).routines.empty()) TickRoutines(*b, true);
  if (drawn)
    s.render->EndFrame();
  else
    s.render->KeepFrame();

  if (!s.destroyComponents.empty() || !s.destroyObjects.empty()) RemoveObjects(s);

  if (s.pendingLoad) {
    std::string name = *s.pendingLoad;
    LoadSceneNow(name);
  }
}

// ---- facades

void SceneManager::RegisterScene(std::string name, SceneBuilder builder) {
  Engine::Current().state().builders[std::move(name)] = std::move(builder);
}

bool SceneManager::IsRegistered(std::string_view name) {
  return Engine::Current().state().builders.count(name) != 0;
}

void SceneManager::LoadScene(std::string_view name) {
  auto& s = Engine::Current().state();
  if (!s.builders.count(name)) {
    Log::Error("LoadScene: no scene named \"" + std::string(name) + "\"");
    return;
  }
  s.pendingLoad = std::string(name);
}

Scene& SceneManager::GetActiveScene() {
  return *Engine::Current().state().active;
}

ENGINE_EVERY_FRAME float Time::deltaTime() {
  EngineState* s = CurrentState();
  return s ? s->deltaTime : 0;
}
float Time::time() {
  EngineState* s = CurrentState();
  return s ? static_cast<float>(s->time) : 0;
}
double Time::timeAsDouble() {
  EngineState* s = CurrentState();
  return s ? s->time : 0;
}
long long Time::frameCount() {
  EngineState* s = CurrentState();
  return s ? s->frame : 0;
}

}  // namespace engine
