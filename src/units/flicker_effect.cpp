/*
 * Runs a single routine from start(): it waits, blinks the GFX objects at a changing rate,
 * switches them off and, if asked, destroys its own object. FlickerShows turns rate and game time
 * into on or off, and ShowAll applies that to the whole set, so the objects blink in step.
 */
#include "units/flicker_effect.h"

#include <cmath>

#include "engine/core/engine.h"
#include "units/math_utilities.h"

namespace game {

void FlickerEffect::bind(engine::TypeBuilder<FlickerEffect>& type) {
  type.field("pauzeBeforeStart", &FlickerEffect::pauzeBeforeStart, "seconds before blinking")
      .field("flickerSpeedStart", &FlickerEffect::flickerSpeedStart, "blink rate at first")
      .field("flickerSpeedEnd", &FlickerEffect::flickerSpeedEnd, "blink rate at the end")
      .field("Duration", &FlickerEffect::Duration, "seconds of blinking")
      .field("DestroyOnFinish", &FlickerEffect::DestroyOnFinish, "remove this object afterwards")
      .field("GFX", &FlickerEffect::GFX, "the objects that blink");
}

bool FlickerShows(float rate, double game_time) {
  // The rate is in radians per second: at 15 one on-off cycle takes about 0.42 s, at 35 about 0.18
  // s.
  return std::sin(rate * game_time) > 0;
}

void FlickerEffect::start() {
  start_routine(Flicker(), "Flicker");
}

void FlickerEffect::ShowAll(bool on) {
  for (const engine::ObjectRef& ref : GFX) {
    // An entry that no longer yields an object is skipped.
    if (engine::SceneObject* o = ref.get()) o->set_active(on);
  }
}

engine::Routine FlickerEffect::Flicker() {
  co_await engine::wait_seconds(pauzeBeforeStart);
  // Progress from 0 to 1, not seconds: with Duration 2, a frame of 0.02 s adds 0.01.
  float t = 0;
  while (t < 1) {
    const float rate =
        engine::mathf::lerp(flickerSpeedStart, flickerSpeedEnd, MathUtilities::Coserp(0, 1, t));
    ShowAll(FlickerShows(rate, engine().time().time()));
    // A zero duration would never end: treat it as a single frame of blinking.
    t += Duration > 0 ? static_cast<float>(engine().time().delta_time()) / Duration : 1.0f;
    co_await engine::next_frame();
  }
  // The last blink may have left the objects on, so they are switched off explicitly.
  ShowAll(false);
  if (DestroyOnFinish) engine().destroy(object());
}

}  // namespace game
