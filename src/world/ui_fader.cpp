/*
 * Fades an image by stepping its alpha once a frame in a routine. Fade is the common entry, and
 * the two bound operations call it without a delay. All fades share one routine name, so a new one
 * replaces the one in progress.
 */
#include "world/ui_fader.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace game {

namespace {
constexpr std::string_view kRoutine = "Fade";
}

void UIFader::bind(engine::TypeBuilder<UIFader>& type) {
  type.field("img", &UIFader::img, "the image whose alpha is faded")
      .field("unscaled_time", &UIFader::unscaled_time, "fade by real time, also while paused")
      .operation("FadeInOver", &UIFader::FadeInOver)
      .operation("FadeOutOver", &UIFader::FadeOutOver);
}

void UIFader::Fade(FADE fadeDir, float fadeDuration, float StartDelay) {
  if (!img) return;
  stop_routine(kRoutine);
  start_routine(Run(fadeDir, fadeDuration, StartDelay), kRoutine);
}

void UIFader::FadeInOver(float seconds) {
  Fade(FADE::FadeIn, seconds, 0);
}
void UIFader::FadeOutOver(float seconds) {
  Fade(FADE::FadeOut, seconds, 0);
}

void UIFader::SetAlpha(float alpha) {
  if (engine::UiImage* image = img.get()) image->color.a = alpha;
}

engine::Routine UIFader::Run(FADE dir, float duration, float delay) {
  // FadeIn reveals the scene, so the image goes from opaque to clear, 1 to 0; FadeOut runs from 0
  // to 1.
  const float from = dir == FADE::FadeIn ? 1.0f : 0.0f;
  const float to = 1.0f - from;
  if (delay > 0) {
    if (unscaled_time)
      co_await engine::wait_real_seconds(delay);
    else
      co_await engine::wait_seconds(delay);
  }
  // The image is fetched again after each wait, since it may have been removed meanwhile.
  if (engine::UiImage* image = img.get()) {
    image->set_enabled(true);
    image->object().set_active(true);
  }
  SetAlpha(from);
  // A fade of no length lands on its end value at once instead of dividing by zero.
  float t = duration > 0 ? 0.0f : 1.0f;
  while (t < 1) {
    SetAlpha(from + (to - from) * t);
    co_await engine::next_frame();
    const engine::Time& time = engine().time();
    // Progress is a fraction of the duration: at 0.1 s a frame, a 0.5 s fade gains 0.2 each time.
    t += static_cast<float>(unscaled_time ? time.unscaled_delta_time() : time.delta_time()) /
         duration;
  }
  // The last step may overshoot 1, so the exact end value is set here. A clear image is then
  // disabled, while an opaque one stays on to keep covering the screen.
  SetAlpha(to);
  if (engine::UiImage* image = img.get()) image->set_enabled(dir == FADE::FadeOut);
}

void register_ui_fader_types(engine::TypeRegistry& registry) {
  registry.add_enum<FADE>("FADE", {{"FadeIn", FADE::FadeIn}, {"FadeOut", FADE::FadeOut}});
  registry.add<UIFader>();
}

}  // namespace game
