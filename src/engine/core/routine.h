#pragma once
// Resumable routines as C++20 coroutines.
//
//   engine::Routine Blinker::blink(int times) {
//     for (int i = 0; i < times; ++i) {
//       renderer->set_enabled(!renderer->enabled());
//       co_await engine::wait_seconds(0.1);     // scaled game time: pauses with the game
//     }
//     co_await engine::next_fixed_step();       // also: next_frame(), end_of_frame(),
//   }                                           // wait_real_seconds(s), wait_until(cond)
//
//   start_routine(blink(6), "blink");           // runs at once up to its first wait
//
// A routine belongs to the component that started it. It stops when that component's object
// is deactivated or destroyed, or by stop_routine / stop_all_routines. A routine may co_await
// another Routine, which then runs to its end before the caller goes on.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

class Scheduler;
struct RoutineState;

using RoutineId = uint64_t;

struct RoutineWait {
  enum class Kind {
    kNone,
    kNextFrame,
    kScaledSeconds,
    kRealSeconds,
    kEndOfFrame,
    kFixedStep,
    kCondition
  };
  Kind kind = Kind::kNone;
  double seconds = 0;               // for the two timed kinds: how long
  std::function<bool()> condition;  // for kCondition: resume once it returns true
};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    RoutineState* state = nullptr;
    std::coroutine_handle<> continuation;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;
  };

  // Awaiting a routine inside another runs it as a nested step of the same routine.
  struct NestedAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool valid() const { return static_cast<bool>(handle_); }
  NestedAwaiter operator co_await() && noexcept { return NestedAwaiter{handle_}; }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }
  Handle handle_;
  friend class Scheduler;
};

// The awaitable behind every wait.
struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept;
  void await_resume() const noexcept {}
};

// Scaled game seconds: stretched by slow motion, frozen while the time scale is 0.
WaitAwaiter wait_seconds(double seconds);
// Real seconds: runs on while the game is paused.
WaitAwaiter wait_real_seconds(double seconds);
WaitAwaiter next_frame();
WaitAwaiter end_of_frame();
WaitAwaiter next_fixed_step();
WaitAwaiter wait_until(std::function<bool()> condition);
WaitAwaiter wait_while(std::function<bool()> condition);

}  // namespace engine
