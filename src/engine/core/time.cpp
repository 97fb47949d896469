#include "engine/core/time.h"

#include <algorithm>

namespace engine {

void Time::begin_frame(double real_delta) {
  real_delta = std::max(0.0, real_delta);
  ++frame_count_;
  unscaled_delta_ = real_delta;
  real_time_ += real_delta;
  delta_ = std::min(real_delta, kMaxFrameDelta) * time_scale_;
  time_ += delta_;
  fixed_accumulator_ += delta_;
  // Smoothed over roughly the last ten frames.
  smooth_delta_ += (delta_ - smooth_delta_) * 0.1;
}

bool Time::next_fixed_step() {
  const double step = fixed_delta_time();
  // Tolerance so that 50 frames of exactly 0.02 s give exactly 50 steps despite rounding.
  if (fixed_accumulator_ + 1e-9 < step) {
    in_fixed_step_ = false;
    return false;
  }
  fixed_accumulator_ -= step;
  fixed_time_ += step;
  in_fixed_step_ = true;
  return true;
}

RealClock::RealClock() : last_(std::chrono::steady_clock::now()) {}

double RealClock::next_frame_delta() {
  const auto now = std::chrono::steady_clock::now();
  const double delta = first_ ? 0.0 : std::chrono::duration<double>(now - last_).count();
  first_ = false;
  last_ = now;
  return delta;
}

}  // namespace engine
