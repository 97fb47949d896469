/*
 * Drives an object's scale from one progress value, incrementStep, and shows the follow-up objects
 * once it reaches RevealAt(). Restart puts progress back to 0; update then sets the size and moves
 * progress on, by frame time or by a fixed step while time is nearly stopped. The flag `once` is
 * shared between update's reveal and the half-way variant's sound mark, so whichever comes first
 * shuts out the other.
 */
#include "menus/popup_scaling.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "menus/popup_scaling_half.h"

namespace game {

void popup_scaling::bind(engine::TypeBuilder<popup_scaling>& type) {
  type.field("curve", &popup_scaling::curve, "progress 0..1 to the interpolation factor")
      .field("speed", &popup_scaling::speed, "progress per second when not sound-driven")
      .field("incrementStep", &popup_scaling::incrementStep, "progress, 0..1")
      .field("QuickSlideOnEnable", &popup_scaling::QuickSlideOnEnable,
             "scale in again every time it shows")
      .field("first_time", &popup_scaling::first_time)
      .field("next_obj", &popup_scaling::next_obj, "shown once the pop-up is in")
      .field("once", &popup_scaling::once, "the follow-up objects have been shown")
      .field("initial_scale_factor", &popup_scaling::initial_scale_factor, "start size")
      .field("final_scale_factor", &popup_scaling::final_scale_factor, "end size")
      .field("is_sound_depended", &popup_scaling::is_sound_depended,
             "progress follows the length of hit_sound")
      .field("hit_sound", &popup_scaling::hit_sound, "impact sound")
      .field("sound_player", &popup_scaling::sound_player, "the source on this object if unset")
      .field("sound_time", &popup_scaling::sound_time, "seconds of hit_sound")
      .field("sound_end_effect", &popup_scaling::sound_end_effect,
             "effect template created at the sound's mark")
      .field("instantiate_z_pos", &popup_scaling::instantiate_z_pos, "depth of the effect");
}

void popup_scaling_disable::bind(engine::TypeBuilder<popup_scaling_disable>& type) {
  type.field("instantiate_x_pos", &popup_scaling_disable::instantiate_x_pos)
      .field("instantiate_y_pos", &popup_scaling_disable::instantiate_y_pos);
}

void popup_scaling::start() {
  once = false;
  // Hands later showings to on_enable, which returns early while this is set; otherwise the first
  // showing could restart the animation and play the sound twice.
  first_time = false;
  HideFollowUps();
  if (QuickSlideOnEnable) Restart(/*play_sound=*/true);
}

void popup_scaling::on_enable() {
  // The first showing is start's.
  if (first_time) return;
  // Done even without QuickSlideOnEnable. Progress then stays where it was, so a pop-up that had
  // finished shows its follow-ups again at the next update.
  once = false;
  HideFollowUps();
  if (QuickSlideOnEnable) Restart(/*play_sound=*/true);
}

void popup_scaling::Restart(bool play_sound) {
  object().set_local_scale(
      engine::Vec3(initial_scale_factor, initial_scale_factor, initial_scale_factor));
  incrementStep = 0;
  if (!play_sound || !is_sound_depended) return;
  if (!sound_player) sound_player = object().get_component<engine::AudioSource>();
  // Without a source, sound_time keeps its value; at zero or less, Advance goes by speed instead.
  if (engine::AudioSource* source = sound_player.get()) {
    source->play_one_shot(hit_sound);
    sound_time = static_cast<float>(source->clip_length());
  }
}

void popup_scaling::HideFollowUps() {
  for (const engine::ObjectRef& o : next_obj)
    engine::set_active(o, false);
}

void popup_scaling::ShowFollowUps() {
  for (const engine::ObjectRef& o : next_obj)
    engine::set_active(o, true);
}

void popup_scaling::ApplySize() {
  const float factor = curve.evaluate(incrementStep);
  const engine::Vec3 now = object().local_scale();
  const engine::Vec3 target(final_scale_factor, final_scale_factor, final_scale_factor);
  // Starts from the present scale, not from the initial one, so the factor is a share of what is
  // left: going from 0 to 1, a factor of 0.5 applied twice gives 0.5 and then 0.75. A factor of 1
  // lands on the target.
  object().set_local_scale(now + (target - now) * factor);
}

void popup_scaling::update() {
  const float reveal = RevealAt();
  // Must come before the finished check below: progress passes 1 at the end of one update, and the
  // next one still has to show the follow-ups.
  if (incrementStep >= reveal && !once) {
    once = true;
    ShowFollowUps();
  }
  if (incrementStep >= 1) return;
  if (engine().time().time_scale() <= kPausedTimeScale) {
    // Paused: frame time stands still, so step by frames.
    incrementStep += kPausedStep;
    // This branch returns before Advance, so the sound mark is not raised here. From 0, the full
    // way takes 34 steps of 0.03.
    ApplySize();
    return;
  }
  // Size first, progress second, so the first frame after a restart uses the curve's value at 0.
  ApplySize();
  Advance();
}

void popup_scaling::Advance() {
  const auto dt = static_cast<float>(engine().time().delta_time());
  // Also keeps a zero length out of the division below. At speed 2, a frame of 0.02 s adds 0.04.
  if (!is_sound_depended || sound_time <= 0) {
    incrementStep += speed * dt;
    return;
  }
  // Progress covers 0 to 1 in sound_time seconds: with a 2 s sound, a frame of 0.02 s adds 0.01.
  incrementStep += dt / sound_time;
  // Either version of OnSoundMark closes this path for the rest of the showing, the base by
  // clearing is_sound_depended and the variant by setting `once`.
  if (incrementStep >= kSoundMark && !once) OnSoundMark();
}

void popup_scaling::OnSoundMark() {
  if (engine::AudioSource* source = sound_player.get()) source->play_one_shot(hit_sound);
  const engine::Vec3 own = object().position();
  // Over the pop-up in x and y; only the depth is a set value.
  SpawnEffect({own.x, own.y, instantiate_z_pos});
  // Sound-driven once: later showings scale in by speed, silently.
  is_sound_depended = false;
}

void popup_scaling::SpawnEffect(engine::Vec3 at) {
  if (const engine::SceneObject* effect = sound_end_effect.get())
    engine().instantiate(*effect, at, engine::Quat::identity());
}

void popup_scaling_disable::OnSoundMark() {
  // Stops Advance from raising the mark again while leaving is_sound_depended set, so the next
  // showing follows the sound too.
  once = true;
  SpawnEffect({instantiate_x_pos, instantiate_y_pos, instantiate_z_pos});
}

void register_popup_scaling_types(engine::TypeRegistry& registry) {
  registry.add<popup_scaling>();
  registry.add<popup_scaling_disable>();
}

}  // namespace game
