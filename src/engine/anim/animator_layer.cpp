/*
 * Moves one layer through time by cutting each step at the exit times inside it, then builds the
 * layer's pose on request. step() alternates between taking transitions and playing the cursor up
 * to a point; enter() swaps the state and sets up the fade, play_for() advances both and raises
 * clip events. Messages and events go out through the host, and its false answer is passed up at
 * once as the result of step(). The choice of transition only reads the cursor, so enter() must
 * have run first.
 */
#include "engine/anim/animator_layer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
// Bounds the sub-steps of one step, whatever the content (exit times met again and again).
constexpr int kMaxSubSteps = 64;
// Normalised times this close count as equal, so that a state played to exactly its exit time
// has met it despite rounding.
constexpr double kTimeTolerance = 1e-9;
}  // namespace

// Only stored here: a second request before the next step replaces the first.
void AnimatorLayer::request_state(int state, double normalized_time, double blend_seconds) {
  requested_state_ = state;
  requested_time_ = std::max(0.0, normalized_time);
  requested_blend_ = std::max(0.0, blend_seconds);
}

bool AnimatorLayer::step(double seconds, LayerHost& host, Vec3& root_delta) {
  if (state_ < 0 && requested_state_ < 0) requested_state_ = def_->default_state;
  if (requested_state_ >= 0) {
    const int state = requested_state_;
    // Cleared before enter(), so that a request made while its messages are raised survives until
    // the next step.
    requested_state_ = -1;
    if (!enter(state, requested_time_, state_ < 0 ? 0 : requested_blend_, host)) return false;
  }
  double remaining = std::max(0.0, seconds);
  int transitions = 0;
  // For example, with 0.5 s to play at rate 1 in a 1 s clip and an exit time of 0.2, the first
  // pass plays 0.2 s and takes the transition, and the next plays 0.3 s in the new state.
  for (int sub = 0; sub < kMaxSubSteps; ++sub) {
    const bool may_transition = transitions < kMaxTransitionsPerStep;
    if (may_transition) {
      if (const TransitionDef* t = ready_transition(host)) {
        if (!take(*t, host)) return false;
        ++transitions;
        continue;
      }
    }
    const double r = rate(host);
    const ExitCrossing exit =
        may_transition ? next_exit_crossing(host, r, remaining) : ExitCrossing{};
    if (!exit.transition)
      return play_for(remaining, cursor_.played() + remaining * r, host, root_delta);
    if (!play_for(exit.seconds, exit.played, host, root_delta)) return false;
    // Clamped because rounding could leave a tiny negative rest.
    remaining = std::max(0.0, remaining - exit.seconds);
    // An event on the way may have changed the parameters.
    if (host.holds(*exit.transition)) {
      if (!take(*exit.transition, host)) return false;
      ++transitions;
    }
  }
  // Reached only when the sub-steps run out: the rest is played without looking for further exits.
  return play_for(remaining, cursor_.played() + remaining * rate(host), host, root_delta);
}

// A negative parameter counts as 0, and a product that is not finite holds the state still.
double AnimatorLayer::rate(const LayerHost& host) const {
  const StateDef& s = def_->states[state_];
  double r = s.speed;
  if (s.speed_parameter >= 0) r *= std::max(0.0f, host.float_parameter(s.speed_parameter));
  return std::isfinite(r) ? r : 0.0;
}

bool AnimatorLayer::play_for(double seconds, double played_target, LayerHost& host,
                             Vec3& root_delta) {
  // The fade runs on step time, not on the state's rate, so a state held at rate 0 still fades in.
  fade_elapsed_ += seconds;
  cursor_.advance_to(played_target);
  root_delta += cursor_.root_delta();
  if (cursor_.skipped_loops()) {
    host.warn_once("clip '" + cursor_.clip()->file +
                   "' looped too often in one step; only the events of its last loops were raised");
  }
  if (cursor_.crossings().empty()) return true;
  // A receiver may change parameters, which never touches the cursor; copy anyway so that the
  // loop cannot depend on that.
  const std::vector<ClipCursor::Crossing> crossings = cursor_.crossings();
  for (const ClipCursor::Crossing& c : crossings) {
    if (!host.raise(c.event->operation, c.event->argument)) return false;
  }
  return true;
}

bool AnimatorLayer::take(const TransitionDef& transition, LayerHost& host) {
  // Spent before enter() raises its messages, so a trigger that a receiver sets in response is not
  // consumed along with the old ones.
  host.consume_triggers(transition);
  return enter(transition.target, transition.offset, transition.blend_seconds, host);
}

bool AnimatorLayer::enter(int state, double normalized_offset, double blend_seconds,
                          LayerHost& host) {
  if (blend_seconds > 0 && state_ >= 0) {
    // Must come before the state, cursor and fade fields change. If a fade is already running,
    // this holds the blended pose, so interrupting it causes no jump.
    fade_from_ = evaluate(host.rig());
    fade_seconds_ = blend_seconds;
    fade_elapsed_ = 0;
  } else {
    fade_seconds_ = 0;
    fade_elapsed_ = 0;
  }
  const int left = state_;
  state_ = state;
  const StateDef& entered = def_->states[state];
  const double length = entered.clip ? entered.clip->length : ClipCursor::kEmptyStateLength;
  // The offset is scaled to clip time: 0.25 in a 2 s clip starts at 0.5 s.
  cursor_.start(entered.clip.get(), entered.loop, normalized_offset * length);
  // The switch is already complete here, so if an on_exit receiver stops the step, the new state
  // stays current and its on_enter messages are not sent.
  if (left >= 0) {
    for (const std::string& message : def_->states[left].on_exit) {
      if (!host.raise(message, {})) return false;
    }
  }
  for (const std::string& message : entered.on_enter) {
    if (!host.raise(message, {})) return false;
  }
  return true;
}

// The caller must have checked that `t` has an exit time.
bool AnimatorLayer::met_once_per_loop(const TransitionDef& t) const {
  return cursor_.looping() && *t.exit_time < 1.0;
}

bool AnimatorLayer::exit_met_now(const TransitionDef& t) const {
  if (!t.exit_time) return true;
  // Exits met once per loop are left to next_exit_crossing(); here they would count as met for the
  // rest of the state.
  return !met_once_per_loop(t) && cursor_.normalized_time() >= *t.exit_time - kTimeTolerance;
}

const TransitionDef* AnimatorLayer::ready_transition(const LayerHost& host) const {
  for (const TransitionDef& t : def_->any_state_transitions) {
    if (is_candidate(t) && exit_met_now(t) && host.holds(t)) return &t;
  }
  for (const TransitionDef& t : def_->states[state_].transitions) {
    if (exit_met_now(t) && host.holds(t)) return &t;
  }
  return nullptr;
}

AnimatorLayer::ExitCrossing AnimatorLayer::next_exit_crossing(const LayerHost& host, double r,
                                                              double within) const {
  ExitCrossing best;
  // A state that stands still or runs backwards crosses no exit time.
  if (r <= 0) return best;
  const double length = cursor_.length();
  const double now = cursor_.normalized_time();
  best.seconds = std::numeric_limits<double>::infinity();
  auto consider = [&](const TransitionDef& t) {
    if (!t.exit_time || !host.holds(t)) return;
    double target = *t.exit_time;
    if (met_once_per_loop(t)) {
      // The next time this loop, or a later one, passes the exit time.
      if (now >= target - kTimeTolerance) {
        // With an exit time of 0.3 and now at 2.5, floor(2.2) + 1 adds 3 and gives 3.3. At exactly
        // 2.3 it also gives 3.3, so the crossing just met is not found twice.
        target += std::floor(now - target + kTimeTolerance) + 1.0;
      }
    } else if (now >= target - kTimeTolerance) {
      return;  // already met: ready_transition takes it when its conditions hold
    }
    const double seconds = (target - now) * length / r;
    // Strictly less, so the first one considered wins a tie.
    if (seconds <= within && seconds < best.seconds) {
      // The played time comes from the exit time itself, not from a sum of steps, so the cursor
      // lands on it.
      best = {&t, seconds, target * length};
    }
  };
  for (const TransitionDef& t : def_->any_state_transitions) {
    if (is_candidate(t)) consider(t);
  }
  for (const TransitionDef& t : def_->states[state_].transitions)
    consider(t);
  if (!best.transition) best.seconds = 0;
  return best;
}

const Pose& AnimatorLayer::evaluate(BoneRig& rig) {
  if (state_ < 0) {
    // Not started yet (the game may begin paused): show the default state's first frame.
    const StateDef& first = def_->states[def_->default_state];
    return sampler_.sample(rig, first.clip.get(), 0);
  }
  const Pose& sampled = sampler_.sample(rig, cursor_.clip(), cursor_.clip_time());
  if (!in_transition()) return sampled;
  // in_transition() guarantees a fade length above 0 and a weight below 1: 0.05 s into a 0.2 s
  // fade gives 0.25.
  const float weight = static_cast<float>(fade_elapsed_ / fade_seconds_);
  // Blended in a copy, since each evaluation measures its weight from the untouched held pose.
  faded_ = fade_from_;
  faded_.fade_toward(sampled, weight, rig);
  return faded_;
}

}  // namespace engine
