/*
 * Switches the drawing of the graphics below this object off and on by polling input in each
 * update. Hide records what it turned off in hidden_graphics_, and Show, called on a touch or from
 * on_disable, turns just those back on. The hidden_ flag keeps either from running twice in a row.
 */
#include "level/touch_controls_visibility.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/platform/preferences.h"
#include "engine/ui/ui_graphic.h"
#include "progress/pref_keys.h"

namespace game {
namespace {
// The buttons a gamepad plays the fight with; any of them held means the pad is in use.
constexpr std::string_view kPadButtons[] = {
    "a",     "b",    "x",      "y",      "leftshoulder", "rightshoulder", "back",
    "start", "dpup", "dpdown", "dpleft", "dpright",      "leftstick",     "rightstick"};
}  // namespace

void TouchControlsVisibility::bind(engine::TypeBuilder<TouchControlsVisibility>& type) {
  type.field("gamepadDeadZone", &TouchControlsVisibility::gamepadDeadZone,
             "stick lean that counts as the gamepad playing");
}

void TouchControlsVisibility::update() {
  const engine::Input& input = engine::Input::of(engine());
  // Touch is tested first, so a touch wins over a key held in the same frame.
  if (input.touch_count() > 0) {
    Show();
  } else if (!hidden_ && KeysOrGamepadPlaying() &&
             engine::preferences(engine()).get_int(pref_keys::kKeepTouchControls) != 1) {
    Hide();
  }
}

bool TouchControlsVisibility::KeysOrGamepadPlaying() const {
  const engine::Input& input = engine::Input::of(engine());
  if (input.any_key()) return true;
  if (!input.gamepad_connected()) return false;
  for (std::string_view axis : {"leftx", "lefty", "lefttrigger", "righttrigger"}) {
    // The absolute value lets both directions count: at the default 0.3, -0.5 passes and -0.2 does
    // not.
    if (std::fabs(input.gamepad_axis(axis)) > gamepadDeadZone) return true;
  }
  for (std::string_view button : kPadButtons) {
    if (input.gamepad_button(button)) return true;
  }
  return false;
}

void TouchControlsVisibility::Hide() {
  hidden_ = true;
  for (engine::UiGraphic* g : object().get_components_in_children<engine::UiGraphic>(true)) {
    // A graphic that is already off is not recorded, so Show leaves it off.
    if (!g->enabled()) continue;
    g->set_enabled(false);
    hidden_graphics_.emplace_back(g);
  }
}

void TouchControlsVisibility::Show() {
  if (!hidden_) return;
  hidden_ = false;
  for (const auto& ref : hidden_graphics_) {
    // A graphic destroyed while hidden gives null here and is skipped.
    if (engine::UiGraphic* g = ref.get()) g->set_enabled(true);
  }
  hidden_graphics_.clear();
}

void register_touch_controls_visibility_types(engine::TypeRegistry& registry) {
  registry.add<TouchControlsVisibility>();
}

}  // namespace game
