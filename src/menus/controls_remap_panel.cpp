/*
 * Runs the screen on which the player rebinds fight actions. Choosing a cell calls StartWaiting,
 * which records the device and action and suspends menu navigation; update then watches the input
 * from the following frame and passes a press to Offer, which refuses reserved names or hands on
 * to Bind. The template's defaults must be loaded before a wait or a reset, since storing and
 * showing bindings both take them as input. Wherever a wait ends, StopWaiting gives navigation
 * back.
 */
#include "menus/controls_remap_panel.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/platform/preferences.h"
#include "engine/ui/ui_navigation.h"
#include "engine/ui/ui_text.h"
#include "menus/menu_actions.h"

namespace game {
namespace {
constexpr std::string_view kInputTemplate = "InputManager";
// Keys and buttons that cannot be bound: they run the menus and the pause. The d-pad can: in
// a fight it presses the powers, and a direction left free walks.
constexpr std::string_view kReservedKeys[] = {"escape", "return", "tab", "backspace", "f11"};
constexpr std::string_view kReservedButtons[] = {"start"};

// Names are compared exactly and per device, so "start" is refused for the gamepad but not for the
// keyboard.
bool Reserved(const std::string& name, input_bindings::Device device) {
  if (device == input_bindings::Device::kKeyboard)
    return std::find(std::begin(kReservedKeys), std::end(kReservedKeys), name) !=
           std::end(kReservedKeys);
  return std::find(std::begin(kReservedButtons), std::end(kReservedButtons), name) !=
         std::end(kReservedButtons);
}
}  // namespace

void ControlsRow::bind(engine::TypeBuilder<ControlsRow>& type) {
  type.field("Action", &ControlsRow::Action, "the action of the InputManager bindings")
      .field("key_label", &ControlsRow::key_label, "shows its keys")
      .field("pad_label", &ControlsRow::pad_label, "shows its gamepad button");
}

void ControlsRemapPanel::bind(engine::TypeBuilder<ControlsRemapPanel>& type) {
  type.field("rows", &ControlsRemapPanel::rows, "one per action shown")
      .field("card", &ControlsRemapPanel::card, "the screen's visible content")
      .field("return_panel", &ControlsRemapPanel::return_panel, "shown again on closing")
      .field("status", &ControlsRemapPanel::status, "prompts and refusals")
      .operation("open_controls", &ControlsRemapPanel::open_controls)
      .operation("close_controls", &ControlsRemapPanel::close_controls)
      .operation("rebind_key", &ControlsRemapPanel::rebind_key)
      .operation("rebind_pad", &ControlsRemapPanel::rebind_pad)
      .operation("reset_bindings", &ControlsRemapPanel::reset_bindings);
}

void ControlsRemapPanel::start() {
  if (LoadDefaults()) Refresh();
}

// Copies the template's two control lists once; later calls return true as soon as either list
// holds something. Without the template it logs, returns false and leaves both lists empty, so the
// next call tries again.
bool ControlsRemapPanel::LoadDefaults() {
  if (!keyboard_defaults_.empty() || !pad_defaults_.empty()) return true;
  engine::SceneObject* prototype = engine().template_prototype(kInputTemplate);
  const InputManager* defaults = prototype ? prototype->get_component<InputManager>() : nullptr;
  if (!defaults) {
    engine().log().once(engine::LogLevel::kError,
                        "ControlsRemapPanel: no InputManager template; nothing to rebind");
    return false;
  }
  keyboard_defaults_ = defaults->keyBoardControls();
  pad_defaults_ = defaults->joypadControls();
  return true;
}

void ControlsRemapPanel::open_controls() {
  menu_actions::Click(engine());
  engine::set_active(return_panel, false);
  engine::set_active(card, true);
  Say("");
  Refresh();
}

void ControlsRemapPanel::close_controls() {
  menu_actions::Click(engine());
  // Closing during a wait has to end it, otherwise menu navigation would stay suspended after the
  // screen is hidden.
  StopWaiting();
  engine::set_active(card, false);
  engine::set_active(return_panel, true);
}

void ControlsRemapPanel::rebind_key(const std::string& action) {
  StartWaiting(input_bindings::Device::kKeyboard, action);
}

void ControlsRemapPanel::rebind_pad(const std::string& action) {
  StartWaiting(input_bindings::Device::kGamepad, action);
}

void ControlsRemapPanel::reset_bindings() {
  menu_actions::Click(engine());
  StopWaiting();
  if (!LoadDefaults()) return;
  input_bindings::Reset(engine::preferences(engine()), keyboard_defaults_, pad_defaults_);
  Refresh();
  Say("DEFAULT CONTROLS");
}

// Starting again during a wait replaces the device and action; if the defaults cannot be loaded,
// nothing changes.
void ControlsRemapPanel::StartWaiting(input_bindings::Device device, const std::string& action) {
  if (!LoadDefaults()) return;
  menu_actions::Click(engine());
  waiting_ = true;
  device_ = device;
  action_ = action;
  waiting_since_frame_ = engine().time().frame_count();
  // Buttons already down are remembered so that holding one, such as the one that chose the cell,
  // does not count as a new press on later frames.
  const auto& held = engine::Input::of(engine()).gamepad_buttons();
  pad_held_before_.assign(held.begin(), held.end());
  if (auto* nav = engine().system<engine::UiNavigation>()) nav->set_suspended(true);
  Say(device == input_bindings::Device::kKeyboard ? "PRESS A KEY" : "PRESS A GAMEPAD BUTTON");
}

void ControlsRemapPanel::StopWaiting() {
  // Keeps a call made without a wait from resuming navigation that this panel did not suspend.
  if (!waiting_) return;
  waiting_ = false;
  if (auto* nav = engine().system<engine::UiNavigation>()) nav->set_suspended(false);
}

void ControlsRemapPanel::update() {
  // The press that chose the cell is not the answer.
  if (!waiting_ || engine().time().frame_count() == waiting_since_frame_) return;
  const engine::Input& input = engine::Input::of(engine());
  // Checked before the device branch, so Escape cancels a gamepad wait too.
  if (input.get_key_down("escape")) {
    StopWaiting();
    Say("");
    return;
  }
  if (device_ == input_bindings::Device::kKeyboard) {
    // Only the first key of the frame is offered; a refused one leaves the wait open for a later
    // frame.
    for (const std::string& key : input.keys_pressed()) {
      Offer(key);
      return;
    }
    return;
  }
  for (const std::string& button : input.gamepad_buttons()) {
    // The list holds the buttons that are down, so a press is a name that was absent last time:
    // with {a} before and {a, b} now, b is offered.
    const bool new_press = std::find(pad_held_before_.begin(), pad_held_before_.end(), button) ==
                           pad_held_before_.end();
    if (new_press) {
      Offer(button);
      break;
    }
  }
  // Refreshed while waiting for the gamepad, so a button let go and pressed again counts as new.
  const auto& held = input.gamepad_buttons();
  pad_held_before_.assign(held.begin(), held.end());
}

void ControlsRemapPanel::Offer(const std::string& name) {
  if (Reserved(name, device_)) {
    Say(name + " IS KEPT FOR THE MENUS AND WALKING");  // still waiting for another
    return;
  }
  Bind(name);
}

void ControlsRemapPanel::Bind(const std::string& name) {
  const auto& defaults =
      device_ == input_bindings::Device::kKeyboard ? keyboard_defaults_ : pad_defaults_;
  const input_bindings::RebindResult result =
      input_bindings::Rebind(engine::preferences(engine()), device_, defaults, action_, name);
  // The wait ends on a conflict as well, so the player must choose the cell again, unlike after a
  // reserved name.
  StopWaiting();
  Refresh();
  Say(result.stored ? "" : name + " IS USED BY " + result.conflict);
}

// Works the bindings out from the preferences rather than from a copy kept here, so the labels
// show what is stored. Missing labels are skipped.
void ControlsRemapPanel::Refresh() {
  const engine::Preferences& prefs = engine::preferences(engine());
  const auto keys =
      input_bindings::Apply(prefs, input_bindings::Device::kKeyboard, keyboard_defaults_);
  const auto pad = input_bindings::Apply(prefs, input_bindings::Device::kGamepad, pad_defaults_);
  for (const ControlsRow& row : rows) {
    if (engine::UiText* t = row.key_label.get())
      t->set_text(input_bindings::KeysOf(keys, row.Action));
    if (engine::UiText* t = row.pad_label.get())
      t->set_text(input_bindings::KeysOf(pad, row.Action));
  }
}

void ControlsRemapPanel::Say(const std::string& text) {
  if (engine::UiText* t = status.get()) t->set_text(text);
}

void register_controls_remap_panel_types(engine::TypeRegistry& registry) {
  registry.add_struct<ControlsRow>();
  registry.add<ControlsRemapPanel>();
}

}  // namespace game
