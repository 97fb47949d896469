/*
 * Recolours a button's image on each update from the clock and the animator's state. awake saves
 * the image's own colour and update mixes it with the pulse colour, so the first update after
 * pulsing ends brings the saved colour back.
 */
#include "menus/ui_pulse.h"

#include <cmath>
#include <numbers>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"

namespace game {

void ui_pulse::bind(engine::TypeBuilder<ui_pulse>& type) {
  type.field("pulse_state", &ui_pulse::pulse_state, "the controller state that pulses")
      .field("pulse_color", &ui_pulse::pulse_color, "the colour at the height of a pulse")
      .field("period", &ui_pulse::period, "seconds of one pulse");
}

void ui_pulse::awake() {
  image_ = get_component<engine::UiImage>();
  // Taken once: a colour that other code gives the image later is overwritten by the next update.
  if (engine::UiImage* image = image_.get()) own_color_ = image->color;
}

float ui_pulse::PulseAmount(double seconds, float period) {
  // Guards the division by period below.
  if (period <= 0) return 0;
  const double phase = std::fmod(seconds, static_cast<double>(period)) / period;
  // With a period of 1, 0 s gives 0, 0.25 s gives 0.5, 0.5 s gives 1 and 0.75 s gives 0.5 again.
  return static_cast<float>(0.5 - 0.5 * std::cos(2 * std::numbers::pi * phase));
}

bool ui_pulse::Pulsing() const {
  const auto* animator = get_component<engine::Animator>();
  return animator && animator->is_active_and_enabled() && animator->is_in_state(pulse_state);
}

void ui_pulse::update() {
  engine::UiImage* image = image_.get();
  if (!image) return;
  // The phase follows the running clock, not the moment the state was entered, so a pulse may
  // begin partway through its swing.
  const float amount = Pulsing() ? PulseAmount(engine().time().real_time(), period) : 0.0f;
  image->color = engine::Color::lerp(own_color_, pulse_color, amount);
}

void register_ui_pulse_types(engine::TypeRegistry& registry) {
  registry.add<ui_pulse>();
}

}  // namespace game
