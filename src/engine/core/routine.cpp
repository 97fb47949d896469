/*
 * Passes control between nested coroutines and hands their waits to the scheduler. Awaiting a
 * Routine gives the child its parent's RoutineState and makes it the leaf; when the child ends,
 * the parent becomes the leaf again and is resumed directly. A wait arms the scheduler found
 * through that shared state, so the state must be set before a routine reaches its first wait.
 */
#include "engine/core/routine.h"

#include "engine/core/log.h"
#include "engine/core/scheduler.h"

namespace engine {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  promise_type& p = h.promise();
  RoutineState* state = p.state;
  // A stopped state does not resume the parent, so an exception in a nested routine ends the whole
  // chain. Without a continuation this is the outermost routine, and its end marks the state
  // finished.
  if (p.continuation && state && !state->stopped) {
    state->leaf = p.continuation;
    return p.continuation;
  }
  if (state && !p.continuation) state->finished = true;
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() noexcept {
  // Game code throws nothing; if something slips through, end the routine instead of the game.
  Logger::current().error("a routine ended with an exception" + (state && !state->name.empty()
                                                                     ? " (" + state->name + ")"
                                                                     : std::string()));
  if (state) state->stopped = true;
}

Routine& Routine::operator=(Routine&& o) noexcept {
  // Without this check a self-move would destroy the frame it is about to keep.
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
  RoutineState* state = parent.promise().state;
  // The child is still suspended at its start, so state and continuation are in place before the
  // returned handle runs it.
  child.promise().state = state;
  child.promise().continuation = parent;
  if (state) state->leaf = child;
  return child;
}

void WaitAwaiter::await_suspend(Routine::Handle h) noexcept {
  RoutineState* state = h.promise().state;
  if (state && state->scheduler) state->scheduler->arm(*state, std::move(wait));
}

namespace {
WaitAwaiter make_wait(RoutineWait::Kind kind, double seconds = 0,
                      std::function<bool()> condition = {}) {
  return WaitAwaiter{RoutineWait{kind, seconds, std::move(condition)}};
}
}  // namespace

WaitAwaiter wait_seconds(double seconds) {
  return make_wait(RoutineWait::Kind::kScaledSeconds, seconds);
}
WaitAwaiter wait_real_seconds(double seconds) {
  return make_wait(RoutineWait::Kind::kRealSeconds, seconds);
}
WaitAwaiter next_frame() {
  return make_wait(RoutineWait::Kind::kNextFrame);
}
WaitAwaiter end_of_frame() {
  return make_wait(RoutineWait::Kind::kEndOfFrame);
}
WaitAwaiter next_fixed_step() {
  return make_wait(RoutineWait::Kind::kFixedStep);
}
WaitAwaiter wait_until(std::function<bool()> condition) {
  return make_wait(RoutineWait::Kind::kCondition, 0, std::move(condition));
}
WaitAwaiter wait_while(std::function<bool()> condition) {
  // Negated, because kCondition resumes on true: the wait ends once c() returns false.
  return make_wait(RoutineWait::Kind::kCondition, 0, [c = std::move(condition)] { return !c(); });
}

}  // namespace engine
