/*
 * Shows or hides the hand and, while it is shown, plays a sound on a steady beat.
 * ActivateHandPointer and DeActivateHandPointer switch it through Show. update then times the cues
 * from HandActive, startTime and the countdown t.
 */
#include "enemies/hand_pointer.h"

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "units/global_audio_player.h"

namespace game {

void HandPointer::bind(engine::TypeBuilder<HandPointer>& type) {
  type.field("sprite", &HandPointer::sprite, "the hand picture, switched off on waking")
      .field("speed", &HandPointer::speed, "beats per second of the sound cue")
      .field("delayBeforeStart", &HandPointer::delayBeforeStart,
             "seconds between showing the hand and the first cue")
      .field("sfx", &HandPointer::sfx, "sound played on each beat; empty for none")
      .field("HandActive", &HandPointer::HandActive)
      .field("t", &HandPointer::t)
      .field("startTime", &HandPointer::startTime)
      .operation("ActivateHandPointer", &HandPointer::ActivateHandPointer)
      .operation("DeActivateHandPointer", &HandPointer::DeActivateHandPointer);
}

void HandPointer::awake() {
  if (engine::UiImage* image = sprite.get()) image->set_enabled(false);
}

void HandPointer::update() {
  const float now = Now();
  // t falls from 1 at `speed` per second: at 0.8 the cues are 1 / 0.8 = 1.25 s apart, give or take
  // a frame. It also runs down while the hand is hidden.
  if (t > 0 && now > startTime) t -= static_cast<float>(engine().time().delta_time()) * speed;
  if (HandActive && t <= 0 && now > startTime) {
    t = 1;
    if (!sfx.empty()) GlobalAudioPlayer::PlaySFX(engine(), sfx);
  }
}

void HandPointer::ActivateHandPointer() {
  Show(true);
  // A start time in the future holds back both the countdown and the cue: with a delay of 1 s, a
  // hand shown at 20 s stays silent until after 21 s.
  startTime = Now() + delayBeforeStart;
}

void HandPointer::DeActivateHandPointer() {
  Show(false);
}

void HandPointer::Show(bool shown) {
  if (engine::Animator* animator = get_component<engine::Animator>()) {
    animator->set_enabled(shown);
  }
  // The object itself stays active; its animator and its children are what is switched.
  for (engine::SceneObject* child : object().children())
    child->set_active(shown);
  HandActive = shown;
}

float HandPointer::Now() const {
  return static_cast<float>(engine().time().time());
}

}  // namespace game
