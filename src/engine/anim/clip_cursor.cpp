#include "engine/anim/clip_cursor.h"

#include <algorithm>
#include <cmath>

namespace engine {

void ClipCursor::start(const AnimationClip* clip, bool looping, double start_seconds) {
  clip_ = clip;
  looping_ = looping;
  played_ = std::max(0.0, start_seconds);
  fresh_ = true;
  crossings_.clear();
  root_delta_ = Vec3::zero();
  skipped_loops_ = false;
}

double ClipCursor::clip_time() const {
  const double len = length();
  if (!looping_) return std::min(played_, len);
  return played_ - std::floor(played_ / len) * len;
}

void ClipCursor::advance_to(double played) {
  crossings_.clear();
  root_delta_ = Vec3::zero();
  skipped_loops_ = false;
  const double from = played_;
  const double to = std::max(from, played);
  const bool include_from = fresh_;
  fresh_ = false;
  played_ = to;
  if (!clip_) return;
  collect_crossings(from, to, include_from);
  root_delta_ =
      clip_->root_position_played(to, looping_) - clip_->root_position_played(from, looping_);
}

void ClipCursor::collect_crossings(double from, double to, bool include_from) {
  const double len = clip_->length;
  const auto& events = clip_->events;
  if (events.empty()) return;
  auto in_span = [&](double at) { return (at > from || (include_from && at == from)) && at <= to; };
  if (!looping_) {
    for (const ClipEvent& e : events) {
      if (in_span(e.time)) crossings_.push_back({&e, e.time, 0});
    }
    return;
  }
  long first_loop = static_cast<long>(std::floor(from / len)) - 1;
  const long last_loop = static_cast<long>(std::floor(to / len));
  if (last_loop - first_loop > kMaxLoopsPerStep) {
    first_loop = last_loop - kMaxLoopsPerStep;
    skipped_loops_ = true;
  }
  for (long loop = std::max(0L, first_loop); loop <= last_loop; ++loop) {
    for (const ClipEvent& e : events) {
      const double at = e.time + static_cast<double>(loop) * len;
      if (in_span(at)) crossings_.push_back({&e, at, loop});
    }
  }
  // Loops are walked in order and events are sorted within a loop; rounding can still put a
  // crossing of one loop after the next loop's first ones. A stable sort by time keeps an event
  // at the end of one loop before the event at the start of the next, which shares its time.
  std::stable_sort(crossings_.begin(), crossings_.end(),
                   [](const Crossing& a, const Crossing& b) { return a.at < b.at; });
}

}  // namespace engine
