#pragma once
// The running state of one controller layer: its current state, how far the state has played,
// the cross-fade in progress. Internal to the Animator.
//
// A step first takes every transition that is ready now (any-state transitions before the
// state's own, each in authored order), then plays the current state; when an exit time falls
// inside the step, the state plays up to exactly that time, the transition is taken there and
// the rest of the step plays in the new state. So a long frame walks through several short
// states with every event and exit behaviour in order. At most kMaxTransitionsPerStep
// transitions are taken in one step, which stops two states whose conditions both hold from
// bouncing forever.
//
// Leaving a state sends its on_exit messages, entering one its on_enter messages; both happen
// when the transition starts. The state being left raises no more events; it fades out from
// the pose it had when the transition started.

#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/anim/bone_pose.h"
#include "engine/anim/clip_cursor.h"
#include "engine/core/value.h"

namespace engine {

// What a layer needs from its Animator: the parameter values, read every step by every
// transition, are handed over once.
class LayerHost {
 public:
  explicit LayerHost(const std::vector<ParameterValue>& values) : values_(values) {}
  virtual ~LayerHost() = default;
  // Whether every condition of `transition` holds now.
  bool holds(const TransitionDef& transition) const {
    for (const Condition& c : transition.conditions) {
      if (!condition_holds(c, values_[c.parameter])) return false;
    }
    return true;
  }
  float float_parameter(int parameter) const { return values_[parameter].number; }
  virtual void consume_triggers(const TransitionDef& transition) = 0;
  // Sends a message to the animated object; false when the step must stop because the
  // receiver disabled the Animator, deactivated or destroyed its object or replaced its
  // controller.
  virtual bool raise(std::string_view operation, const Value& argument) = 0;
  virtual void warn_once(std::string_view text) = 0;
  virtual BoneRig& rig() = 0;

 private:
  const std::vector<ParameterValue>& values_;
};

class AnimatorLayer {
 public:
  static constexpr int kMaxTransitionsPerStep = 8;

  explicit AnimatorLayer(const LayerDef& def) : def_(&def) {}

  // Plays `seconds` of layer time; false when stopped early (see LayerHost::raise).
  bool step(double seconds, LayerHost& host, Vec3& root_delta);
  // The layer's pose now: the current state's clip, faded in over the held pose. Valid until the
  // layer is evaluated or stepped again.
  const Pose& evaluate(BoneRig& rig);
  // Switches to `state` at the start of the next step, like a transition with no conditions.
  void request_state(int state, double normalized_time, double blend_seconds);

  const LayerDef& def() const { return *def_; }
  // Null before the first step.
  const StateDef* current_state() const { return state_ < 0 ? nullptr : &def_->states[state_]; }
  double normalized_time() const { return state_ < 0 ? 0 : cursor_.normalized_time(); }
  bool in_transition() const { return fade_seconds_ > 0 && fade_elapsed_ < fade_seconds_; }

 private:
  struct ExitCrossing {
    const TransitionDef* transition = nullptr;
    double seconds = 0;  // step time until the crossing
    double played = 0;   // the state's played time at the crossing
  };

  bool enter(int state, double normalized_offset, double blend_seconds, LayerHost& host);
  bool take(const TransitionDef& transition, LayerHost& host);
  bool play_for(double seconds, double played_target, LayerHost& host, Vec3& root_delta);
  const TransitionDef* ready_transition(const LayerHost& host) const;
  ExitCrossing next_exit_crossing(const LayerHost& host, double rate, double within) const;
  bool is_candidate(const TransitionDef& t) const { return t.target != state_ || t.to_self; }
  bool exit_met_now(const TransitionDef& t) const;
  bool met_once_per_loop(const TransitionDef& t) const;
  double rate(const LayerHost& host) const;

  const LayerDef* def_;
  int state_ = -1;
  ClipCursor cursor_;
  ClipSampler sampler_;  // the controller keeps every state's clip alive as long as this layer
  Pose fade_from_;
  Pose faded_;
  double fade_seconds_ = 0;
  double fade_elapsed_ = 0;
  int requested_state_ = -1;
  double requested_time_ = 0;
  double requested_blend_ = 0;
};

}  // namespace engine
