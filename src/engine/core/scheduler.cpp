/*
 * Runs component operations after a delay and steps coroutines through the frame. Cancelling a
 * call or stopping a routine only sets flags and frees the coroutine; the entries stay in their
 * vectors until collect erases them. The passes walk those vectors by index while the code they
 * run may append, so collect must not be called from inside a pass. arm records what a routine
 * waits for, and the pass matching that wait hands it back to resume. Targets and owners are
 * looked up again before their code runs, since they may be gone by then.
 */
#include "engine/core/scheduler.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/type_registry.h"

namespace engine {

// A coroutine handle does not free its frame by itself, so routines still suspended are destroyed
// here.
Scheduler::~Scheduler() {
  for (auto& r : routines_) {
    if (r->top) r->top.destroy();
  }
}

void Scheduler::invoke(Component& target, std::string_view operation, double delay,
                       double interval) {
  DelayedCall call;
  call.target = ComponentRefBase(&target);
  call.operation = std::string(operation);
  // Counted on the scaled clock, which reads as the step's own time during a fixed step; a
  // negative delay counts as 0.
  call.due = engine_.time().time() + std::max(0.0, delay);
  call.interval = interval;
  call.sequence = next_call_sequence_++;
  calls_.push_back(std::move(call));
}

void Scheduler::cancel_invokes(const Component& target) {
  const ComponentRefBase ref(&target);
  for (auto& c : calls_) {
    // Flagged, not erased, because run_due may be holding indices into calls_ when an operation
    // cancels.
    if (c.target == ref) c.cancelled = true;
  }
}

void Scheduler::cancel_invokes(const Component& target, std::string_view operation) {
  const ComponentRefBase ref(&target);
  for (auto& c : calls_) {
    if (c.target == ref && c.operation == operation) c.cancelled = true;
  }
}

// A one-shot call is already flagged cancelled when its operation runs, so asking from inside that
// operation gives false unless it was scheduled again.
bool Scheduler::is_invoking(const Component& target, std::string_view operation) const {
  const ComponentRefBase ref(&target);
  return std::any_of(calls_.begin(), calls_.end(), [&](const DelayedCall& c) {
    return !c.cancelled && c.target == ref && (operation.empty() || c.operation == operation);
  });
}

// Returns 0 when nothing was started; real ids begin at 1. The routine may already have finished
// by the time its id is returned.
RoutineId Scheduler::start(Component& owner, Routine routine, std::string_view name) {
  if (!routine.valid()) return 0;
  if (!owner.object().active_in_hierarchy() || owner.is_destroyed()) {
    // Like any engine would: a routine cannot start on an inactive object.
    engine_.log().warning("routine '" + std::string(name) + "' not started: object '" +
                          owner.object().name() + "' is inactive");
    return 0;
  }
  auto state = std::make_unique<RoutineState>();
  state->id = next_routine_id_++;
  state->scheduler = this;
  state->owner = ComponentRefBase(&owner);
  state->name = std::string(name);
  state->top = routine.release();
  state->top.promise().state = state.get();
  state->leaf = state->top;
  // The state lives on the heap, so this reference survives the move into routines_ and any growth
  // caused by routines that the first resume starts.
  RoutineState& s = *state;
  routines_.push_back(std::move(state));
  resume(s);
  return s.id;
}

RoutineState* Scheduler::find(RoutineId id) const {
  for (const auto& r : routines_) {
    if (r->id == id) return r.get();
  }
  return nullptr;
}

void Scheduler::stop(RoutineId id) {
  if (RoutineState* s = find(id)) {
    s->stopped = true;
    // A coroutine must not be destroyed while it executes. If it stops itself, only the flag is
    // set and resume destroys it once control comes back.
    if (!s->running) destroy(*s);
  }
}

void Scheduler::stop(const Component& owner, std::string_view name) {
  const ComponentRefBase ref(&owner);
  for (auto& r : routines_) {
    if (r->owner == ref && r->name == name && !r->finished) {
      r->stopped = true;
      if (!r->running) destroy(*r);
    }
  }
}

void Scheduler::stop_all(const Component& owner) {
  const ComponentRefBase ref(&owner);
  for (auto& r : routines_) {
    if (r->owner == ref) {
      r->stopped = true;
      if (!r->running) destroy(*r);
    }
  }
}

bool Scheduler::is_running(RoutineId id) const {
  const RoutineState* s = find(id);
  return s && !s->finished && !s->stopped;
}

size_t Scheduler::routine_count() const {
  return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(), [](const auto& r) {
    return !r->finished && !r->stopped;
  }));
}

// The frame is stored along with the wake time so that is_due can hold back a wait of 0 seconds:
// armed in frame 10, it resumes in frame 11 at the earliest.
void Scheduler::arm(RoutineState& state, RoutineWait wait) {
  state.wait = std::move(wait);
  state.wait_frame = engine_.time().frame_count();
  if (state.wait.kind == RoutineWait::Kind::kScaledSeconds) {
    state.wake_time = engine_.time().time() + state.wait.seconds;
  } else if (state.wait.kind == RoutineWait::Kind::kRealSeconds) {
    state.wake_time = engine_.time().real_time() + state.wait.seconds;
  }
}

// Frees the coroutine but keeps the state for collect. The handles are cleared first, so a
// destructor of a local that stops this same routine finds nothing left to destroy.
void Scheduler::destroy(RoutineState& state) {
  if (state.top) {
    Routine::Handle top = state.top;
    state.top = {};
    state.leaf = {};
    top.destroy();
  }
  state.stopped = true;
}

void Scheduler::resume(RoutineState& state) {
  if (state.stopped || state.finished || !state.leaf) return;
  if (!state.owner.get_component()) {
    destroy(state);
    return;
  }
  // Cleared before the body runs, because the body arms its next wait during the resume; clearing
  // it afterwards would lose that wait.
  state.wait = {};
  state.running = true;
  state.leaf.resume();
  state.running = false;
  if (state.finished || state.stopped) destroy(state);
}

bool Scheduler::is_due(const RoutineState& state) const {
  if (state.stopped || state.finished || state.running) return false;
  const Time& t = engine_.time();
  if (t.frame_count() <= state.wait_frame) return false;
  switch (state.wait.kind) {
    case RoutineWait::Kind::kNone:
    case RoutineWait::Kind::kNextFrame:
      return true;
    case RoutineWait::Kind::kScaledSeconds:
      // The small tolerance keeps rounding in the summed clock from delaying a wake by a whole
      // frame.
      return t.time() >= state.wake_time - 1e-9;
    case RoutineWait::Kind::kRealSeconds:
      return t.real_time() >= state.wake_time - 1e-9;
    case RoutineWait::Kind::kCondition:
      // Evaluated once per run_due pass, from the frame after the wait began; a missing condition
      // counts as met.
      return !state.wait.condition || state.wait.condition();
    case RoutineWait::Kind::kEndOfFrame:
    case RoutineWait::Kind::kFixedStep:
      // These waits are resumed by resume_waiting_for at their own points of the frame.
      return false;
  }
  return false;
}

void Scheduler::run_due() {
  // Delayed calls first, in the order they fall due; calls added meanwhile wait for next time.
  const double now = engine_.time().time();
  std::vector<size_t> due;
  for (size_t i = 0; i < calls_.size(); ++i) {
    if (!calls_[i].cancelled && calls_[i].due <= now + 1e-9) due.push_back(i);
  }
  // Calls due at the same time run in the order they were scheduled: due times 1.0 (sequence 4),
  // 0.9 (7) and 1.0 (2) run as 7, 2, 4.
  std::stable_sort(due.begin(), due.end(), [&](size_t a, size_t b) {
    return calls_[a].due != calls_[b].due ? calls_[a].due < calls_[b].due
                                          : calls_[a].sequence < calls_[b].sequence;
  });
  for (size_t i : due) {
    // Copy out: the call may schedule more calls and grow the vector.
    DelayedCall call = calls_[i];
    // An earlier call in this same pass may have cancelled this one.
    if (calls_[i].cancelled) continue;
    if (call.interval >= 0) {
      // Advances from the due time, not from now, so lateness does not add up: due 2.0 with
      // interval 0.5, run at 2.1, is next due at 2.5. Each call runs at most once per pass, so a
      // backlog is worked off over later passes.
      calls_[i].due += std::max(call.interval, 1e-6);
    } else {
      calls_[i].cancelled = true;
    }
    Component* target = call.target.get_component();
    if (!target) {
      calls_[i].cancelled = true;
      continue;
    }
    const TypeInfo* type = target->type_info();
    const OperationInfo* op = type ? type->find_operation(call.operation) : nullptr;
    if (!op) {
      engine_.log().once(LogLevel::kWarning, "delayed call: " + std::string(target->type_name()) +
                                                 " has no operation '" + call.operation + "'");
      // A repeating call stays scheduled here; a one-shot was already flagged above.
      continue;
    }
    op->call(*target, Value{});
  }

  // Includes routines started by the delayed calls above, but their frame check keeps them
  // waiting; those started during the loop lie beyond the count.
  const size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    RoutineState& s = *routines_[i];
    if (is_due(s)) resume(s);
  }
}

void Scheduler::run_fixed_step() {
  resume_waiting_for(RoutineWait::Kind::kFixedStep);
}

void Scheduler::run_end_of_frame() {
  resume_waiting_for(RoutineWait::Kind::kEndOfFrame);
}

void Scheduler::resume_waiting_for(RoutineWait::Kind kind) {
  // Routines started meanwhile wait for the next occasion.
  const size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    RoutineState& s = *routines_[i];
    // There is no frame check, so a routine that waits for a fixed step again can go on at the
    // next call within the same frame, though not twice in one pass.
    if (!s.stopped && !s.finished && !s.running && s.wait.kind == kind) resume(s);
  }
}

void Scheduler::collect() {
  std::erase_if(calls_,
                [](const DelayedCall& c) { return c.cancelled || !c.target.get_component(); });
  std::erase_if(routines_, [](const auto& r) {
    return (r->stopped || r->finished) && !r->running && !r->top;
  });
  // Routines that lost their owner are freed here, after the erase, so their emptied states go at
  // the next collect.
  for (auto& r : routines_) {
    if (!r->running && !r->owner.get_component()) destroy(*r);
  }
}

}  // namespace engine
