/*
 * Plays one named clip at a time onto the bones below its object, with an optional fade from the
 * clip before. cross_fade() swaps the clip and restarts the cursor; each animate() then advances
 * the cursor, sends the events it crossed, samples the clip and applies the pose to the rig. A
 * stopped or finished clip is still sampled and applied, so its pose holds.
 */
#include "engine/anim/clip_player.h"

#include <cmath>

#include "engine/anim/animation_assets.h"
#include "engine/core/engine.h"

namespace engine {

void NamedClip::bind(TypeBuilder<NamedClip>& type) {
  type.field("name", &NamedClip::name, "what play() and cross_fade() call the clip")
      .field("clip", &NamedClip::clip, "clip asset, a path below the assets folder");
}

void ClipPlayer::bind(TypeBuilder<ClipPlayer>& type) {
  type.field("clips", &ClipPlayer::clips, "the clips this player knows, by name")
      .field("play_on_start", &ClipPlayer::play_on_start, "clip played when the component starts")
      .field("unscaled_time", &ClipPlayer::unscaled_time,
             "advance with real frame time, also while the game is paused")
      .field("speed", &ClipPlayer::speed, "playback speed")
      .operation("play", &ClipPlayer::play)
      .operation("stop", &ClipPlayer::stop);
}

void ClipPlayer::awake() {
  rig_.bind(object());
}

// A clip already started through play() before this point is kept, not replaced by play_on_start.
void ClipPlayer::start() {
  if (!play_on_start.empty() && !playing_) play(play_on_start);
}

std::string ClipPlayer::where() const {
  return "ClipPlayer on '" + object().path() + "'";
}

// The first entry with the name decides: if its clip fails to load, later entries of the same name
// are not tried.
std::shared_ptr<const AnimationClip> ClipPlayer::find_clip(const std::string& name) {
  for (const NamedClip& c : clips) {
    if (c.name != name) continue;
    auto clip = AnimationAssets::of(engine()).clip(engine(), c.clip);
    if (!clip) {
      engine().log().once(LogLevel::kWarning,
                          where() + ": clip '" + name + "' ('" + c.clip + "') cannot be loaded");
    }
    return clip;
  }
  engine().log().once(LogLevel::kWarning, where() + ": no clip named '" + name + "'");
  return nullptr;
}

bool ClipPlayer::play(const std::string& name) {
  return cross_fade(name, 0);
}

bool ClipPlayer::cross_fade(const std::string& name, double seconds) {
  auto clip = find_clip(name);
  if (!clip) return false;
  fade_seconds_ = 0;
  fade_elapsed_ = 0;
  if (seconds > 0 && current_) {
    // Copied while current_ is still the old clip, because the sampler's reference lasts only
    // until its next sample().
    fade_from_ = sampler_.sample(rig_, current_.get(), cursor_.clip_time());
    fade_seconds_ = seconds;
  }
  // The sampler keeps a raw clip pointer, so it must let go before the assignment below may
  // release the clip.
  sampler_.forget();
  current_ = std::move(clip);
  current_name_ = name;
  playing_ = true;
  cursor_.start(current_.get(), current_->loop);
  ++generation_;
  return true;
}

void ClipPlayer::stop() {
  playing_ = false;
  fade_seconds_ = 0;
  ++generation_;
}

bool ClipPlayer::raise_crossed_events() {
  if (cursor_.crossings().empty()) return true;
  // Each play, cross-fade or stop changes generation_, so a different value after a message means
  // the remaining events belong to a superseded playback.
  const unsigned generation = generation_;
  // Receivers may restart this player, which clears the cursor's list: work on a copy, and keep
  // the clip whose events they are alive meanwhile.
  const std::vector<ClipCursor::Crossing> crossings = cursor_.crossings();
  const std::shared_ptr<const AnimationClip> keep = current_;
  for (const ClipCursor::Crossing& c : crossings) {
    object().send_message(c.event->operation, c.event->argument);
    if (generation != generation_ || !is_active_and_enabled()) return false;
  }
  return true;
}

void ClipPlayer::animate(double scaled_seconds, double unscaled_seconds) {
  if (!current_) return;
  double seconds = (unscaled_time ? unscaled_seconds : scaled_seconds) * speed;
  // The negated test also turns NaN into 0; a negative speed holds the clip still.
  if (!(seconds > 0) || !std::isfinite(seconds)) seconds = 0;
  if (playing_ && seconds > 0) {
    fade_elapsed_ += seconds;
    cursor_.advance(seconds);
    if (!raise_crossed_events()) return;
    if (cursor_.reached_end()) playing_ = false;
  }
  const Pose& pose = sampler_.sample(rig_, current_.get(), cursor_.clip_time());
  // Fade time is scaled by speed too: 0.125 s into a 0.5 s fade gives weight 0.25, and at speed 2
  // the fade lasts 0.25 s.
  if (fade_seconds_ > 0 && fade_elapsed_ < fade_seconds_) {
    faded_ = fade_from_;
    faded_.fade_toward(pose, static_cast<float>(fade_elapsed_ / fade_seconds_), rig_);
    rig_.apply(faded_);
    return;
  }
  rig_.apply(pose);
}

}  // namespace engine
