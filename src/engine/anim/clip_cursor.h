#pragma once
// The play position of one clip: how long it has played, which events a step crossed, how far
// its root moved. Shared by the controller's states and the clip player.
//
// Events fire exactly once each time their time is crossed: a step covers the half-open span
// (before, after] of played time, and the first step after start() also includes time 0. A
// looping clip crosses its events once per loop, so a step longer than the clip raises every
// crossing of every loop in time order (an event at the end of a loop before one at the start
// of the next). A clip that does not loop holds its end: its end event fires once.

#include <vector>

#include "engine/anim/animation_clip.h"

namespace engine {

class ClipCursor {
 public:
  // Playing time of a state without a clip: exit times still count against this length.
  static constexpr double kEmptyStateLength = 1.0;
  // A step that spans more loops than this raises the events of the last loops only.
  static constexpr int kMaxLoopsPerStep = 256;

  struct Crossing {
    const ClipEvent* event;
    double at;  // played time of the crossing
    long loop;  // which loop of the clip it belongs to
  };

  // `clip` may be null (a state without a clip).
  void start(const AnimationClip* clip, bool looping, double start_seconds = 0);
  // Advances by `seconds` of clip time (>= 0), or to exactly `played` seconds.
  void advance(double seconds) { advance_to(played_ + seconds); }
  void advance_to(double played);

  const AnimationClip* clip() const { return clip_; }
  bool looping() const { return looping_; }
  double length() const { return clip_ ? clip_->length : kEmptyStateLength; }
  // Seconds played since start; keeps growing past the end of a clip that does not loop.
  double played() const { return played_; }
  // Played time over the length: 0.5 halfway through the first loop, 2.25 in the third.
  double normalized_time() const { return played_ / length(); }
  // The time inside the clip to sample the pose at.
  double clip_time() const;
  bool reached_end() const { return !looping_ && played_ >= length(); }

  // What the latest advance crossed, in order, and how far the root moved in it.
  const std::vector<Crossing>& crossings() const { return crossings_; }
  Vec3 root_delta() const { return root_delta_; }
  // True when the latest advance skipped loops beyond kMaxLoopsPerStep.
  bool skipped_loops() const { return skipped_loops_; }

 private:
  void collect_crossings(double from, double to, bool include_from);

  const AnimationClip* clip_ = nullptr;
  bool looping_ = false;
  bool fresh_ = true;  // no step since start(): time 0 still to be crossed
  double played_ = 0;
  std::vector<Crossing> crossings_;
  Vec3 root_delta_;
  bool skipped_loops_ = false;
};

}  // namespace engine
