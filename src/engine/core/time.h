#pragma once
// Game clocks. Scaled time stops while the time scale is 0 (pause) and slows with it (0.2 is
// slow motion); real time always runs. Headless runs use a simulated clock with a fixed frame
// time so that a run repeats to the bit; windowed runs use the wall clock.

#include <chrono>
#include <cstdint>

namespace engine {

class Time {
 public:
  static constexpr double kFixedStep = 0.02;
  // A frame longer than this is cut short for scaled time so a stall cannot flood the fixed steps.
  static constexpr double kMaxFrameDelta = 1.0 / 3.0;

  // Scaled seconds of this frame; during a fixed step, the fixed step.
  double delta_time() const { return in_fixed_step_ ? fixed_delta_time() : delta_; }
  double unscaled_delta_time() const { return unscaled_delta_; }
  // Game seconds simulated by one fixed step; steps come less often in slow motion, none at scale
  // 0.
  double fixed_delta_time() const { return kFixedStep; }
  double smooth_delta_time() const { return smooth_delta_; }
  // Scaled seconds since the engine started; during a fixed step, the time of that step.
  double time() const { return in_fixed_step_ ? fixed_time_ : time_; }
  double fixed_time() const { return fixed_time_; }
  double real_time() const { return real_time_; }
  double time_since_scene_load() const { return time_ - scene_load_time_; }
  // Real time when the running scene was loaded.
  double scene_load_real_time() const { return scene_load_real_time_; }
  double time_scale() const { return time_scale_; }
  void set_time_scale(double scale) { time_scale_ = scale < 0 ? 0 : scale; }
  uint64_t frame_count() const { return frame_count_; }
  bool in_fixed_step() const { return in_fixed_step_; }

  // Engine side: advance by one frame of `real_delta` seconds.
  void begin_frame(double real_delta);
  // Engine side: returns true and advances fixed time while a fixed step is due.
  bool next_fixed_step();
  void end_fixed_steps() { in_fixed_step_ = false; }
  void mark_scene_loaded() {
    scene_load_time_ = time_;
    scene_load_real_time_ = real_time_;
  }

 private:
  double time_scale_ = 1.0;
  double delta_ = 0, unscaled_delta_ = 0, smooth_delta_ = 1.0 / 60.0;
  double time_ = 0, real_time_ = 0, fixed_time_ = 0, scene_load_time_ = 0;
  double scene_load_real_time_ = 0;
  double fixed_accumulator_ = 0;
  uint64_t frame_count_ = 0;
  bool in_fixed_step_ = false;
};

// Where frame durations come from.
class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since the previous frame.
  virtual double next_frame_delta() = 0;
};

class SimulatedClock final : public Clock {
 public:
  explicit SimulatedClock(double frame_seconds = 1.0 / 60.0) : frame_seconds_(frame_seconds) {}
  double next_frame_delta() override { return frame_seconds_; }
  void set_frame_seconds(double seconds) { frame_seconds_ = seconds; }
  double frame_seconds() const { return frame_seconds_; }

 private:
  double frame_seconds_;
};

class RealClock final : public Clock {
 public:
  RealClock();
  double next_frame_delta() override;

 private:
  std::chrono::steady_clock::time_point last_;
  bool first_ = true;
};

}  // namespace engine
