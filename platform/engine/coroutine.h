#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

namespace engine {

using CoroutineId = std::uint64_t;

// What a suspended sequence waits for.
struct WaitState {
  enum class Kind { None, Seconds, NextFrame, EndOfFrame, Until, Child };
  Kind kind = Kind::None;
  double resumeAt = 0;              // Seconds: game time to resume at
  long long frame = 0;              // frame in which the wait began
  std::function<bool()> predicate;  // Until: resume once it returns true
  std::coroutine_handle<> child;    // Child: nested sequence to finish first
};

// Return type of a wait sequence: `engine::Coroutine Blink() { co_await engine::Wait(0.2f); ... }`.
// Start it with Behaviour::StartCoroutine; a sequence can also co_await another Coroutine, which then
// runs to its end first. A member function sequence may use `this`: it ends with its behaviour. A lambda
// sequence must not capture anything that dies before it (capture by value, and the lambda object
// itself dies at once: prefer member functions or free functions with parameters).
class Coroutine {
 public:
  struct promise_type {
    WaitState wait;
    std::exception_ptr error;
    bool done = false;
    Coroutine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept {
      done = true;
      return {};
    }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Coroutine() = default;
  explicit Coroutine(Handle h) : handle_(h) {}
  Coroutine(Coroutine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Coroutine& operator=(Coroutine&& o) noexcept;
  Coroutine(const Coroutine&) = delete;
  ~Coroutine();

  // True when this object holds a sequence.
  explicit operator bool() const { return static_cast<bool>(handle_); }
  // Gives up ownership of the sequence (the scheduler takes it).
  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

  // `co_await Child()` inside another sequence: the child runs to its end, then the parent goes on.
  struct ChildAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> parent) noexcept {
      parent.promise().wait = WaitState{};
      parent.promise().wait.kind = WaitState::Kind::Child;
      parent.promise().wait.child = child;
    }
    void await_resume();
  };
  ChildAwaiter operator co_await() && { return ChildAwaiter{Release()}; }

 private:
  Handle handle_;
};

namespace detail {
// Game time and frame number of the running engine (0 when none).
double CurrentTime();
long long CurrentFrame();
// Notes that a sequence waits for the end of the frame, so that the frame is drawn (a capture may follow).
void NoteEndOfFrameWait();
}  // namespace detail

// `co_await Wait(s)`: resumes in the first frame at least s seconds of game time later (s <= 0: next frame).
struct Wait {
  float seconds;
  explicit Wait(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle h) const noexcept {
    auto& w = h.promise().wait;
    w = WaitState{};
    w.kind = WaitState::Kind::Seconds;
    w.resumeAt = detail::CurrentTime() + seconds;
    w.frame = detail::CurrentFrame();
  }
  void await_resume() const noexcept {}
};

// `co_await NextFrame()`: resumes in the next frame's wait step.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle h) const noexcept {
    auto& w = h.promise().wait;
    w = WaitState{};
    w.kind = WaitState::Kind::NextFrame;
    w.frame = detail::CurrentFrame();
  }
  void await_resume() const noexcept {}
};

// `co_await EndOfFrame()`: resumes after this frame was drawn (screen captures see the finished frame).
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle h) const noexcept {
    auto& w = h.promise().wait;
    w = WaitState{};
    w.kind = WaitState::Kind::EndOfFrame;
    w.frame = detail::CurrentFrame();
    detail::NoteEndOfFrameWait();
  }
  void await_resume() const noexcept {}
};

// `co_await WaitUntil(pred)`: tests pred once per frame in the wait step and resumes when it is true.
// When pred captures anything that owns (a shared_ptr, a string), keep the awaiter in a named local first:
// g++ 12 destroys a capturing temporary inside a co_await expression twice (CallbackAnswer below is such a
// named awaiter already).
struct WaitUntil {
  std::function<bool()> predicate;
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  bool await_ready() const { return predicate && predicate(); }
  void await_suspend(Coroutine::Handle h) noexcept {
    auto& w = h.promise().wait;
    w = WaitState{};
    w.kind = WaitState::Kind::Until;
    w.predicate = std::move(predicate);
    w.frame = detail::CurrentFrame();
  }
  void await_resume() const noexcept {}
};

// The answer of a service that reports through a callback (a file dialog, the review flow), awaited in a
// wait sequence:
//   engine::CallbackAnswer<services::FileDialogResult> answer;
//   dialogs.PickFile(..., answer.Callback());
//   co_await answer;  // resumes in the wait step after the callback ran (at once if it already had)
//   use(answer.value());
// The callback shares the answer, so it may run after the sequence ended. Await the named answer itself,
// never a temporary: g++ 12 destroys a capturing temporary inside a co_await expression twice.
template <class T>
class CallbackAnswer {
 public:
  // The callback to hand to the service: keeps its argument and marks the answer as given.
  auto Callback() const {
    return [shared = shared_](const T& value) {
      shared->value = value;
      shared->given = true;
    };
  }
  // True once the callback ran.
  bool given() const { return shared_->given; }
  // What the callback passed (a default T before).
  const T& value() const { return shared_->value; }

  bool await_ready() const noexcept { return shared_->given; }
  void await_suspend(Coroutine::Handle h) const {
    auto& w = h.promise().wait;
    w = WaitState{};
    w.kind = WaitState::Kind::Until;
    w.predicate = [shared = shared_] { return shared->given; };
    w.frame = detail::CurrentFrame();
  }
  void await_resume() const noexcept {}

 private:
  struct Shared {
    T value{};
    bool given = false;
  };
  std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
};

}  // namespace engine
