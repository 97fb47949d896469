/*
 * Works out how far a panel has faded and grown in. Only the start time is stored; tint() and
 * scale() derive their values from it and the `now` they are given, through the same eased
 * progress. When the panel is switched off, on_disable() hands the component to the UI system for
 * the fade out.
 */
#include "engine/ui/ui_transition.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {

// Quick at first, settling gently.
float ease_out(float t) {
  // Half the time gives most of the way: t = 0.5 returns 1 - 0.125 = 0.875.
  const float u = 1 - t;
  return 1 - u * u * u;
}

}  // namespace

void UiTransition::bind(TypeBuilder<UiTransition>& type) {
  type.field("fade_in", &UiTransition::fade_in, "seconds of real time to fade and grow in")
      .field("fade_out", &UiTransition::fade_out, "seconds the last picture fades away; 0 none")
      .field("scale_from", &UiTransition::scale_from, "drawn size it grows from; 1 fades only")
      .field("scale_child", &UiTransition::scale_child,
             "the object that grows (a card over a dimmed screen); none: this one");
}

void UiTransition::on_enable() {
  // A panel shown as its scene loads is simply there.
  const Time& time = engine().time();
  // At -1, progress() returns 1 from the first frame, so nothing moves.
  shown_at_ = time.real_time() > time.scene_load_real_time() ? time.real_time() : -1;
}

void UiTransition::on_disable() {
  // Hidden with a parent, or with its scene, it leaves with them.
  if (object().active_self() || object().is_destroying() || fade_out <= 0) return;
  if (auto* ui = engine().system<UiSystem>()) ui->keep_fading_out(*this);
}

float UiTransition::progress(double now) const {
  // The test on fade_in also keeps the division below from dividing by zero.
  if (shown_at_ < 0 || fade_in <= 0) return 1;
  return std::clamp(static_cast<float>((now - shown_at_) / fade_in), 0.0f, 1.0f);
}

UiTint UiTransition::tint(double now) const {
  UiTint t;
  t.alpha = ease_out(progress(now));
  return t;
}

float UiTransition::scale(double now) const {
  // With scale_from 0.9, half the time gives 0.9 + 0.1 * 0.875 = 0.9875.
  return scale_from + (1 - scale_from) * ease_out(progress(now));
}

const SceneObject* UiTransition::scaled_object() const {
  const SceneObject* child = scale_child.get();
  return child ? child : &object();
}

}  // namespace engine
