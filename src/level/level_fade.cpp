/*
 * Fade only sets up the state of a blend; update then moves transition by one step per frame,
 * writes the clamped value into the image's alpha, and calls Finish once the value has left the
 * 0..1 range.
 */
#include "level/level_fade.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace game {

void Fade_Manager_F::bind(engine::TypeBuilder<Fade_Manager_F>& type) {
  type.field("fadeImage", &Fade_Manager_F::fadeImage, "the full-screen image that is faded")
      .field("is_in_Transition", &Fade_Manager_F::is_in_Transition)
      .field("transition", &Fade_Manager_F::transition, "0 transparent .. 1 opaque black")
      .field("is_showing", &Fade_Manager_F::is_showing, "fading to black")
      .field("duration", &Fade_Manager_F::duration, "seconds");
}

Fade_Manager_F* Fade_Manager_F::Instance(engine::Engine& engine) {
  return engine.statics<FadeManagerStatics>().Instance.get();
}

void Fade_Manager_F::awake() {
  engine().statics<FadeManagerStatics>().Instance = this;
}

void Fade_Manager_F::Fade(bool showing, float fade_duration) {
  is_in_Transition = true;
  is_showing = showing;
  duration = fade_duration;
  transition = showing ? 0.0f : 1.0f;
}

void Fade_Manager_F::update() {
  if (!is_in_Transition) return;
  // A fade of no length is over at once rather than a division by zero.
  const float step =
      duration > 0 ? static_cast<float>(engine().time().delta_time()) / duration : 2.0f;
  // The step of 2 used for a fade of no length takes 0 to 2 or 1 to -1, past either end in a
  // single update.
  transition += is_showing ? step : -step;
  if (engine::UiImage* image = fadeImage.get()) {
    const float alpha = transition < 0 ? 0.0f : (transition > 1 ? 1.0f : transition);
    image->color = engine::Color{0, 0, 0, alpha};
  }
  // Landing exactly on an end does not finish the fade: with a duration of 1 and frames of 0.25 s,
  // transition is 1.0 after four updates and 1.25 after the fifth, which calls Finish.
  if (transition > 1 || transition < 0) Finish();
}

void Fade_Manager_F::Finish() {
  object().set_active(false);
  is_in_Transition = false;
  if (engine::SceneObject* gui = engine().find_with_tag("ingamegui")) gui->send_message("g_w_c");
}

void register_fade_manager_types(engine::TypeRegistry& registry) {
  registry.add<Fade_Manager_F>();
}

}  // namespace game
