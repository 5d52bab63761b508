/*
 * Runs the wait sequences, the delayed calls and the life-cycle hooks of behaviours.
 * StartCoroutine takes over a frame, records it in the owner's routines and runs it up to its
 * first wait; TickRoutines resumes it when that wait is due, and Finish logs the error of a
 * top-level sequence and frees it. Activation and writes to enabled meet in SyncEnabled, which
 * runs OnEnable or OnDisable when the wanted state differs from live. The lists running and
 * cancelled are shared by all behaviours without a lock, so sequences must be resumed and stopped
 * on one thread.
 */
#include "platform/engine/behaviour.h"

#include <algorithm>
#include <atomic>

#include "platform/engine/engine.h"
#include "platform/engine/engine_state.h"
#include "platform/engine/frame_code.h"
#include "platform/engine/game_object.h"

namespace engine {

namespace {
std::atomic<std::uint64_t> nextBehaviourOrder{1};
// Starts at 1 because StartCoroutine returns 0 when it started nothing.
std::atomic<CoroutineId> nextCoroutineId{1};
std::atomic<std::uint64_t> nextInvokeSeq{1};

// Sequences being resumed right now (outermost first), and those stopped while running.
std::vector<void*> running;
std::vector<void*> cancelled;

bool IsRunning(void* a) {
  return std::find(running.begin(), running.end(), a) != running.end();
}

bool TakeCancelled(void* a) {
  auto it = std::find(cancelled.begin(), cancelled.end(), a);
  if (it == cancelled.end()) return false;
  cancelled.erase(it);
  return true;
}

// Frees a sequence together with the child it waits for. The child goes first, since the only way
// to it is the wait in the parent's promise, which dies with the parent's frame.
void DestroyChain(std::coroutine_handle<> h) {
  if (!h) return;
  // A sequence that stops itself ends here: it leaves its owner's list at once, runs on to its
  // next suspension, and then the Run or Tick that resumed it finds it with TakeCancelled and
  // destroys it.
  if (IsRunning(h.address())) {
    // Destroying a running frame is undefined: the scheduler drops it once it suspends.
    cancelled.push_back(h.address());
    return;
  }
  // Rebuilding the typed handle is valid only for frames with Coroutine's promise type; a handle
  // of another kind of coroutine must not get here.
  auto typed = Coroutine::Handle::from_address(h.address());
  auto& w = typed.promise().wait;
  if (w.kind == WaitState::Kind::Child && w.child) {
    DestroyChain(w.child);
    w.child = {};
  }
  h.destroy();
}
}  // namespace

// ---- Coroutine

Coroutine Coroutine::promise_type::get_return_object() {
  return Coroutine(Handle::from_promise(*this));
}

Coroutine& Coroutine::operator=(Coroutine&& o) noexcept {
  if (this != &o) {
    if (handle_) DestroyChain(handle_);
    handle_ = o.handle_;
    o.handle_ = {};
  }
  return *this;
}

Coroutine::~Coroutine() {
  if (handle_) DestroyChain(handle_);
}

void Coroutine::ChildAwaiter::await_resume() {
  // The scheduler resumes the parent once the child finished; pass its failure on.
  if (child) {
    // The error is copied out first because it lives in the child's frame, and the frame is
    // destroyed before the rethrow so that a failure frees it too.
    std::exception_ptr error = child.promise().error;
    child.destroy();
    child = {};
    if (error) std::rethrow_exception(error);
  }
}

namespace detail {
double CurrentTime() {
  EngineState* s = CurrentState();
  return s ? s->time : 0;
}
long long CurrentFrame() {
  EngineState* s = CurrentState();
  return s ? s->frame : 0;
}
void NoteEndOfFrameWait() {
  if (EngineState* s = CurrentState()) s->endOfFrameWaitAt = s->frame;
}
}  // namespace detail

// ---- EnabledFlag

EnabledFlag& EnabledFlag::operator=(bool on) {
  if (value_ == on) return *this;
  // Stored before SyncEnabled, which reads the flag. OnEnable or OnDisable can run inside the
  // assignment, before it returns.
  value_ = on;
  if (const GameObject* g = owner_->gameObject())
    NoteDrawChange(g->transform());
  else
    NoteDrawChange();
  if (EngineState* s = CurrentState()) ++s->enabledWrites;
  BehaviourAccess::SyncEnabled(*owner_);
  return *this;
}

ExecutionOrder& ExecutionOrder::operator=(int order) {
  if (value_ == order) return *this;
  value_ = order;
  if (EngineState* s = CurrentState()) ++s->orderWrites;
  return *this;
}

// ---- Behaviour

Behaviour::Behaviour() : enabled(this), state_(std::make_unique<State>()) {
  kind_ |= kind::Behaviour;
  state_->order = nextBehaviourOrder++;
}

Behaviour::~Behaviour() {
  // The routines hold bare handles that free nothing by themselves, so their frames must go before
  // state_ does.
  BehaviourAccess::KillRoutines(*this);
}

ENGINE_EVERY_FRAME bool Behaviour::isActiveAndEnabled() const {
  return enabled && gameObject() && gameObject()->activeInHierarchy();
}

// The base versions of the pointer and drag hooks clear handled, which tells an empty hook from an
// overridden one. An override that calls its base version therefore reports the event as not
// handled.
void Behaviour::OnPointerDown(PointerEventData&) {
  if (EngineState* s = CurrentState()) s->handled = false;
}
void Behaviour::OnPointerDrag(PointerEventData&) {
  if (EngineState* s = CurrentState()) s->handled = false;
}
void Behaviour::OnPointerUp(PointerEventData&) {
  if (EngineState* s = CurrentState()) s->handled = false;
}
void Behaviour::OnInitializePotentialDrag(PointerEventData&) {
  if (EngineState* s = CurrentState()) s->handled = false;
}
void Behaviour::OnBeginDrag(PointerEventData&) {
  if (EngineState* s = CurrentState()) s->handled = false;
}
void Behaviour::OnDrag(PointerEventData&) {
  if (EngineState* s = CurrentState()) s->handled = false;
}
void Behaviour::OnEndDrag(PointerEventData&) {
  if (EngineState* s = CurrentState()) s->handled = false;
}

namespace {

// Resumes h and, while it waits on a child that has not run yet or already ended, goes on with that.
// Returns false when h ended, failed or was stopped (h is then already destroyed unless top is false
// and it ended normally: the parent's await_resume destroys a finished child).
enum class RunResult { Suspended, Finished, Dropped };

// Each pass resumes h once. A child that ends without waiting lets the parent go on in the same
// call, so three such children in a row take four resumes of h. After Finished the caller still
// has to free h; after Dropped the handle is dead and must not be touched.
RunResult Run(Coroutine::Handle h) {
  for (;;) {
    running.push_back(h.address());
    h.resume();
    running.pop_back();
    if (TakeCancelled(h.address())) {
      DestroyChain(h);
      return RunResult::Dropped;
    }
    if (h.promise().done) return RunResult::Finished;
    auto& w = h.promise().wait;
    if (w.kind != WaitState::Kind::Child) return RunResult::Suspended;
    auto child = Coroutine::Handle::from_address(w.child.address());
    // No wait and not done marks a child that has not started, so it runs now instead of at a
    // later tick.
    if (child.promise().wait.kind == WaitState::Kind::None && !child.promise().done) {
      // The parent counts as running while its child runs. Otherwise a stop called from inside the
      // child would free the parent's frame, which this call still uses.
      running.push_back(h.address());
      RunResult r = Run(child);
      running.pop_back();
      if (TakeCancelled(h.address())) {
        DestroyChain(h);
        return RunResult::Dropped;
      }
      if (r == RunResult::Dropped) {
        // The child's frame is gone already; clearing the handle keeps DestroyChain from
        // destroying it twice.
        w.child = {};
        // The child went away under its parent: the parent ends too.
        DestroyChain(h);
        return RunResult::Dropped;
      }
      if (r == RunResult::Suspended) return RunResult::Suspended;
    }
    w.kind = WaitState::Kind::None;  // child finished: the parent goes on
    w.child = {};
  }
}

// Everything but EndOfFrame is due only outside the end-of-frame pass. Timed waits also need a
// later frame than the one they began in, so a wait of 0 seconds still skips to the next frame.
// The 1e-7 absorbs rounding in the summed time: at 0.99999995 a wait until 1.0 is due.
bool Due(const WaitState& w, EngineState& s, bool endOfFrame) {
  switch (w.kind) {
    case WaitState::Kind::None:
      return !endOfFrame;
    case WaitState::Kind::Seconds:
      return !endOfFrame && s.frame > w.frame && s.time + 1e-7 >= w.resumeAt;
    case WaitState::Kind::NextFrame:
      return !endOfFrame && s.frame > w.frame;
    case WaitState::Kind::EndOfFrame:
      return endOfFrame;
    case WaitState::Kind::Until:
      if (endOfFrame || s.frame <= w.frame) return false;
      return !w.predicate || w.predicate();
    case WaitState::Kind::Child:
      return false;
  }
  return false;
}

// Advances h if what it waits for is due. Returns the outcome as Run does.
RunResult Tick(Coroutine::Handle h, EngineState& s, bool endOfFrame) {
  auto& w = h.promise().wait;
  // Only the innermost sequence has a condition to test, so the call descends to it first. When it
  // ends, its parent runs on within the same tick.
  if (w.kind == WaitState::Kind::Child) {
    auto child = Coroutine::Handle::from_address(w.child.address());
    running.push_back(h.address());
    RunResult r = Tick(child, s, endOfFrame);
    running.pop_back();
    if (TakeCancelled(h.address())) {
      DestroyChain(h);
      return RunResult::Dropped;
    }
    if (r == RunResult::Suspended) return r;
    if (r == RunResult::Dropped) {
      w.child = {};
      DestroyChain(h);
      return RunResult::Dropped;
    }
    w.kind = WaitState::Kind::None;  // child finished: the parent's await_resume collects it
    w.child = {};
    return Run(h);
  }
  if (!Due(w, s, endOfFrame)) return RunResult::Suspended;
  return Run(h);
}

// Logs the failure of a finished top-level sequence and destroys it.
void Finish(Coroutine::Handle h, const std::string& who) {
  // A child's error reaches its parent through await_resume; a top-level sequence has no parent,
  // so its error ends in the log.
  if (std::exception_ptr e = h.promise().error) {
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& ex) {
      Log::Exception(who, ex);
    } catch (...) {
      Log::UnknownException(who);
    }
  }
  DestroyChain(h);
}

}  // namespace

ENGINE_EVERY_FRAME void TickRoutines(Behaviour& b, bool endOfFrame) {
  EngineState* s = CurrentState();
  if (!s) return;
  auto& st = BehaviourAccess::S(b);
  if (st.routines.empty()) return;
  // Works from a copy of the ids because a resumed sequence may change the list. With 4, 5 and 6
  // listed, if 4 stops 5 and starts 7, this pass goes on with 6 and leaves 7 for a later one.
  std::vector<CoroutineId> ids;
  ids.reserve(st.routines.size());
  for (auto& r : st.routines)
    ids.push_back(r.id);
  for (CoroutineId id : ids) {
    auto find = [&] {
      return std::find_if(st.routines.begin(), st.routines.end(), [&](auto& r) { return r.id == id; });
    };
    auto it = find();
    if (it == st.routines.end()) continue;
    Coroutine::Handle h = it->handle;
    RunResult r = Tick(h, *s, endOfFrame);
    if (r == RunResult::Suspended) continue;
    it = find();
    if (it != st.routines.end()) st.routines.erase(it);
    if (r == RunResult::Finished) Finish(h, b.name());
  }
}

ENGINE_EVERY_FRAME void TickInvokes(Behaviour& b) {
  EngineState* s = CurrentState();
  if (!s) return;
  auto& st = BehaviourAccess::S(b);
  if (st.invokes.empty()) return;
  // Calls due this frame, in the order they were asked for; new ones wait for their own time.
  std::vector<std::uint64_t> due;
  // List order decides, not due time: of two calls due in the same frame, the one asked for first
  // runs first even if its time is later.
  for (auto& i : st.invokes)
    if (s->frame > i.frame && s->time + 1e-7 >= i.at) due.push_back(i.seq);
  for (std::uint64_t seq : due) {
    auto it = std::find_if(st.invokes.begin(), st.invokes.end(), [&](auto& i) { return i.seq == seq; });
    if (it == st.invokes.end()) continue;  // cancelled by an earlier call
    // Moved out and erased before the call, since fn may itself use Invoke or CancelInvoke and so
    // change the vector.
    auto fn = std::move(it->fn);
    st.invokes.erase(it);
    Guard(b.name(), fn);
    if (b.destroyed()) break;
  }
}

CoroutineId Behaviour::StartCoroutine(Coroutine routine) {
  Coroutine::Handle h = routine.Release();
  if (!h) return 0;
  if (destroyed() || !gameObject() || !gameObject()->activeInHierarchy()) {
    // Like the object model: a switched-off object cannot start sequences.
    DestroyChain(h);
    Log::Warning(name() + ": StartCoroutine on an inactive object ignored");
    return 0;
  }
  CoroutineId id = nextCoroutineId++;
  // Recorded before it runs, so that StopAllCoroutines called from within its first stretch finds
  // it.
  state_->routines.push_back({id, h});
  NoteWaits();
  h.promise().wait = WaitState{};
  RunResult r = Run(h);
  if (r != RunResult::Suspended) {
    auto& list = state_->routines;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& x) { return x.id == id; });
    if (it != list.end()) list.erase(it);
    if (r == RunResult::Finished) Finish(h, name());
  }
  return id;
}

void Behaviour::NoteWaits() {
  mayWait_ = true;
  if (!framed_ && gameObject()) gameObject()->scene().framedAt_ = 0;  // the list is built again
}

void Behaviour::StopCoroutine(CoroutineId id) {
  auto& list = state_->routines;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& r) { return r.id == id; });
  if (it == list.end()) return;
  Coroutine::Handle h = it->handle;
  // Leaves the list before the frame is destroyed, because destructors of the sequence's locals
  // may call back into this behaviour.
  list.erase(it);
  DestroyChain(h);
}

void Behaviour::StopAllCoroutines() {
  BehaviourAccess::KillRoutines(*this);
}

int Behaviour::runningCoroutines() const {
  return static_cast<int>(state_->routines.size());
}

void Behaviour::Invoke(std::function<void()> fn, float seconds, std::string name) {
  if (!fn) return;
  EngineState* s = CurrentState();
  double now = s ? s->time : 0;
  long long frame = s ? s->frame : 0;
  NoteWaits();
  // Negative delays count as 0. Asked at time 12.5 in frame 300, a delay of 0.75 is due at 13.25,
  // and no delay runs before frame 301.
  state_->invokes.push_back(
      {std::move(fn), now + std::max(0.f, seconds), frame, std::move(name), nextInvokeSeq++});
}

void Behaviour::CancelInvoke() {
  state_->invokes.clear();
}

// An empty name matches only calls made without one, unlike in IsInvoking, where it stands for any
// call.
void Behaviour::CancelInvoke(const std::string& name) {
  auto& v = state_->invokes;
  v.erase(std::remove_if(v.begin(), v.end(), [&](auto& i) { return i.name == name; }), v.end());
}

bool Behaviour::IsInvoking(const std::string& name) const {
  if (name.empty()) return !state_->invokes.empty();
  return std::any_of(state_->invokes.begin(), state_->invokes.end(), [&](auto& i) { return i.name == name; });
}

// ---- BehaviourAccess

void BehaviourAccess::Activate(Behaviour& b) {
  auto& st = S(b);
  if (!b.gameObject()->activeInHierarchy()) return;  // Awake waits for the first activation
  EngineState* s = CurrentState();
  // During a build the behaviour is only queued, and awakeQueued keeps it from being queued twice
  // when its object is switched off and on meanwhile.
  if (s && s->buildDepth > 0) {
    if (!st.awakeQueued && !st.awoken) {
      st.awakeQueued = true;
      s->pendingAwake.push_back(&b);
    }
    return;
  }
  if (!st.awoken) {
    // Set before the call: Awake may write enabled, which leads through SyncEnabled back here and
    // would run Awake again.
    st.awoken = true;
    Guard(b.name(), [&] { b.Awake(); });
  }
  SyncEnabled(b);
}

void BehaviourAccess::SyncEnabled(Behaviour& b) {
  auto& st = S(b);
  // A destroyed behaviour that is still live goes on, so that it gets its OnDisable.
  if (b.destroyed() && !st.live) return;
  bool active = b.gameObject()->activeInHierarchy();
  if (active && !st.awoken) {
    Activate(b);
    return;
  }
  if (!st.awoken) return;
  bool want = active && b.enabled && !b.destroyed();
  if (want == st.live) return;
  // Stored before the hook runs. If OnEnable sets enabled to false, the nested call sees live as
  // true and runs OnDisable at once.
  st.live = want;
  if (want) {
    if (EngineState* s = CurrentState()) s->startsPending = true;
    Guard(b.name(), [&] { b.OnEnable(); });
  } else {
    // Clearing only enabled leaves the sequences in place.
    if (!active) KillRoutines(b);  // sequences end when their object is switched off
    Guard(b.name(), [&] { b.OnDisable(); });
  }
}

void BehaviourAccess::KillRoutines(Behaviour& b) {
  // The list is emptied first, so code run by a dying frame never meets the entries being
  // destroyed.
  auto list = std::move(S(b).routines);
  S(b).routines.clear();
  for (auto& r : list)
    DestroyChain(r.handle);
}

// Each step covers the whole group before the next begins: for live A and B the order is
// A.OnDisable, B.OnDisable, A.OnDestroy, B.OnDestroy. A behaviour that never awoke gets neither
// hook.
void BehaviourAccess::End(const std::vector<Behaviour*>& dying) {
  for (Behaviour* b : dying)
    KillRoutines(*b);
  for (Behaviour* b : dying) {
    auto& st = S(*b);
    if (!st.live) continue;
    st.live = false;
    Guard(b->name(), [&] { b->OnDisable(); });
  }
  for (Behaviour* b : dying)
    if (S(*b).awoken) Guard(b->name(), [&] { b->OnDestroy(); });
  for (Behaviour* b : dying)
    KillRoutines(*b);  // sequences started by OnDisable or OnDestroy
}

}  // namespace engine
