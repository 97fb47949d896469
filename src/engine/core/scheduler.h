#pragma once
// Delayed calls by name and routines, resumed in the frame phase after the updates (fixed-step
// and end-of-frame waits resume at those points instead). A wait begun in one frame is never
// over before the next frame's resume phase, so "wait 0 seconds" means "next frame".

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace engine {

class Engine;
class Component;

struct RoutineState {
  RoutineId id = 0;
  Scheduler* scheduler = nullptr;
  ComponentRefBase owner;
  std::string name;
  Routine::Handle top;
  std::coroutine_handle<> leaf;
  RoutineWait wait;
  double wake_time = 0;     // for timed waits: the game or real time to resume at
  uint64_t wait_frame = 0;  // the frame the wait began in
  bool running = false;
  bool finished = false;
  bool stopped = false;
};

class Scheduler {
 public:
  explicit Scheduler(Engine& engine) : engine_(engine) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Delayed calls. interval < 0 calls once.
  void invoke(Component& target, std::string_view operation, double delay, double interval = -1);
  void cancel_invokes(const Component& target);
  void cancel_invokes(const Component& target, std::string_view operation);
  bool is_invoking(const Component& target, std::string_view operation = {}) const;

  // Routines. The routine runs at once up to its first wait.
  RoutineId start(Component& owner, Routine routine, std::string_view name);
  void stop(RoutineId id);
  void stop(const Component& owner, std::string_view name);
  void stop_all(const Component& owner);
  bool is_running(RoutineId id) const;
  size_t routine_count() const;

  // Engine side: the resume points of the frame.
  void run_due();           // delayed calls, then routines whose wait is over
  void run_fixed_step();    // routines waiting for the next physics step
  void run_end_of_frame();  // routines waiting for the end of the frame
  void collect();           // frees finished and stopped routines and cancelled calls

  // Called by the awaitables.
  void arm(RoutineState& state, RoutineWait wait);

 private:
  struct DelayedCall {
    ComponentRefBase target;
    std::string operation;
    double due = 0;
    double interval = -1;
    uint64_t sequence = 0;
    bool cancelled = false;
  };

  void resume(RoutineState& state);
  void resume_waiting_for(RoutineWait::Kind kind);
  bool is_due(const RoutineState& state) const;
  void destroy(RoutineState& state);
  RoutineState* find(RoutineId id) const;

  Engine& engine_;
  std::vector<DelayedCall> calls_;
  std::vector<std::unique_ptr<RoutineState>> routines_;
  RoutineId next_routine_id_ = 1;
  uint64_t next_call_sequence_ = 1;
};

}  // namespace engine
