#include "player/input_manager.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/data/data_asset.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/platform/preferences.h"
#include "player/input_bindings.h"

namespace game {

namespace {

std::vector<std::string_view> ChordParts(std::string_view key) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (size_t plus = key.find('+'); plus != std::string_view::npos; plus = key.find('+', start)) {
    parts.push_back(key.substr(start, plus - start));
    start = plus + 1;
  }
  parts.push_back(key.substr(start));
  return parts;
}

bool IsChord(std::string_view key) {
  return key.find('+') != std::string_view::npos;
}

bool PadHeld(const engine::Input& input, std::string_view key) {
  for (std::string_view part : ChordParts(key)) {
    if (!input.gamepad_button(part)) return false;
  }
  return true;
}

}  // namespace

void InputControl::bind(engine::TypeBuilder<InputControl>& type) {
  type.field("Action", &InputControl::Action, "the action name sent")
      .field("inputType", &InputControl::inputType)
      .field("key", &InputControl::key, "the key or gamepad button that sends it");
}

void InputManager::bind(engine::TypeBuilder<InputManager>& type) {
  type.field("inputType", &InputManager::inputType)
      .field("keyBoardControls", &InputManager::keyboard_controls_)
      .field("joypadControls", &InputManager::joypad_controls_)
      .field("doubleTapSpeed", &InputManager::doubleTapSpeed,
             "longest gap in seconds between two presses of a double tap");
}

void InputSettings::bind(engine::TypeBuilder<InputSettings>& type) {
  type.field("desktop", &InputSettings::desktop, "input path of desktop builds")
      .field("phone", &InputSettings::phone, "input path of phone builds");
}

void InputManager::start() {
  // The player's own bindings over the template's.
  const engine::Preferences& prefs = engine::preferences(engine());
  SetKeyBoardControls(
      input_bindings::Apply(prefs, input_bindings::Device::kKeyboard, keyboard_controls_));
  SetJoypadControls(
      input_bindings::Apply(prefs, input_bindings::Device::kGamepad, joypad_controls_));
  const InputSettings settings =
      engine::load_data_asset<InputSettings>(engine(), "InputSettings").value_or(InputSettings{});
  const bool phone = engine::application(engine()).platform_kind() == engine::PlatformKind::kPhone;
  inputType = phone ? settings.phone : settings.desktop;
  follow_device_ = inputType != INPUTTYPE::TOUCHSCREEN;
}

void InputManager::SetKeyBoardControls(std::vector<InputControl> controls) {
  keyboard_controls_ = std::move(controls);
  ++bindings_revision_;
}

void InputManager::SetJoypadControls(std::vector<InputControl> controls) {
  joypad_controls_ = std::move(controls);
  ++bindings_revision_;
}

void InputManager::update() {
  if (follow_device_) FollowActiveDevice();
  switch (inputType) {
    case INPUTTYPE::KEYBOARD:
      KeyboardPath();
      break;
    case INPUTTYPE::JOYPAD:
      JoypadPath();
      break;
    case INPUTTYPE::TOUCHSCREEN:
      break;  // the on-screen controls call the touch entry points
  }
}

void InputManager::FollowActiveDevice() {
  const engine::Input& input = engine::Input::of(engine());
  // Most frames nobody touches a key or the pad: then neither device can have been used.
  bool pad_used = false;
  if (input.any_gamepad_input()) {
    pad_used = PadDirection() != engine::Vec2::zero();
    for (const InputControl& c : joypad_controls_)
      pad_used = pad_used || PadHeld(input, c.key);
  }
  bool keys_used = false;
  if (!input.keys_pressed().empty()) {
    for (const InputControl& c : keyboard_controls_)
      keys_used = keys_used || input.get_key_down(c.key);
  }
  if (keys_used) {
    inputType = INPUTTYPE::KEYBOARD;
  } else if (pad_used) {
    inputType = INPUTTYPE::JOYPAD;
  }
}

void InputManager::KeyboardPath() {
  InputManagerEvents& e = events(engine());
  const engine::Input& input = engine::Input::of(engine());
  float x = 0, y = 0;
  bool double_tap = false;
  // Without a listener there is nobody to move: skip the frame, direction included.
  if (!keyboard_controls_.empty() && e.onInputEvent.subscriber_count() == 0) return;
  // No key held, pressed or let go: no control has anything to say but "no direction".
  if (!input.any_key_activity()) {
    SendDeviceDirection({x, y}, double_tap);
    return;
  }
  // Only a handler can take the listeners away, so the count is asked again after an invoke
  // only; the check above stands for the first control.
  bool listeners_may_have_left = false;
  for (const InputControl& c : keyboard_controls_) {
    if (listeners_may_have_left && e.onInputEvent.subscriber_count() == 0) return;
    listeners_may_have_left = false;
    // Most frames with keys held have none going down: then no control needs its search.
    const bool down = !input.keys_pressed().empty() && input.get_key_down(c.key);
    if (down) {
      double_tap = DetectDoubleTap(c.Action);
      e.onInputEvent.invoke(c.Action, BUTTONSTATE::PRESS);
      listeners_may_have_left = true;
    }
    const bool up = input.get_key_up(c.key);
    if (up) {
      e.onInputEvent.invoke(c.Action, BUTTONSTATE::RELEASE);
      listeners_may_have_left = true;
    }
    const bool held = input.get_key(c.key);
    if (held) {
      if (c.Action == "Left") x = -1;
      if (c.Action == "Right") x = 1;
      if (c.Action == "Up") y = 1;
      if (c.Action == "Down") y = -1;
    }
    // Only a change of the key speaks, so that the on-screen guard button, which works beside
    // the keys on a desktop, is not let go by a key that nobody touched.
    if (c.Action == "Defend" && (down || up)) {
      e.defendKeyDown = held;
    }
  }
  SendDeviceDirection({x, y}, double_tap);
}

void InputManager::SendDeviceDirection(engine::Vec2 dir, bool doubleTap) {
  // Keys and sticks speak while pushed and once more when let go; in between they stay quiet,
  // so that the on-screen stick, which works beside them on a desktop, keeps its direction.
  const bool pushed = dir != engine::Vec2::zero();
  if (pushed || device_direction_sent_) DirectionEvent(engine(), dir, doubleTap);
  device_direction_sent_ = pushed;
}

void InputManager::JoypadPath() {
  InputManagerEvents& e = events(engine());
  if (e.onInputEvent.subscriber_count() == 0) return;
  const engine::Input& input = engine::Input::of(engine());
  std::set<std::string> held, sent;
  for (const InputControl& c : joypad_controls_) {
    const bool down = PadHeld(input, c.key);
    const bool was_down = pad_keys_held_.count(c.key) > 0;
    const bool was_sent = pad_keys_sent_.count(c.key) > 0;
    if (down) held.insert(c.key);
    if (down && (was_down ? was_sent : PressStarts(c.key))) {
      if (!was_down) e.onInputEvent.invoke(c.Action, BUTTONSTATE::PRESS);
      sent.insert(c.key);
    }
    // A pad button let go speaks as a key does, so that a held move (the rope) can end.
    if (!down && was_sent) e.onInputEvent.invoke(c.Action, BUTTONSTATE::RELEASE);
    if (c.Action == "Defend" && down != was_down) {
      e.defendKeyDown = down;
    }
  }
  pad_keys_held_ = std::move(held);
  pad_keys_sent_ = std::move(sent);
  pad_parts_held_.clear();
  for (const InputControl& c : joypad_controls_) {
    for (std::string_view part : ChordParts(c.key)) {
      if (input.gamepad_button(part)) pad_parts_held_.emplace(part);
    }
  }
  SendDeviceDirection(PadDirection().normalized(), false);
}

engine::Vec2 InputManager::PadDirection() const {
  const engine::Input& input = engine::Input::of(engine());
  auto walks = [&](std::string_view button) {
    return input.gamepad_button(button) && !BoundAlone(button) ? 1.0f : 0.0f;
  };
  const float x = walks("dpright") - walks("dpleft");
  const float y = walks("dpup") - walks("dpdown");
  const engine::Vec2 stick = input.left_stick();
  return {x != 0 ? x : stick.x, y != 0 ? y : stick.y};
}

bool InputManager::BoundAlone(std::string_view button) const {
  for (const InputControl& c : joypad_controls_) {
    if (c.key == button) return true;
  }
  return false;
}

bool InputManager::PressStarts(const std::string& key) const {
  // A chord starts with its last button; a lone button pressed as the end of a held chord is
  // the chord's, and stays quiet until it is let go.
  if (IsChord(key)) return pad_parts_held_.count(std::string(ChordParts(key).back())) == 0;
  return !InHeldChord(key);
}

bool InputManager::InHeldChord(const std::string& key) const {
  const engine::Input& input = engine::Input::of(engine());
  for (const InputControl& c : joypad_controls_) {
    if (IsChord(c.key) && ChordParts(c.key).back() == key && PadHeld(input, c.key)) return true;
  }
  return false;
}

InputManagerEvents& InputManager::events(engine::Engine& engine) {
  return engine.statics<InputManagerEvents>();
}

void InputManager::OnTouchScreenInputEvent(const std::string& action, BUTTONSTATE buttonState) {
  InputManagerEvents& e = events(engine());
  e.onInputEvent.invoke(action, buttonState);
  if (action == "Defend") e.defendKeyDown = buttonState == BUTTONSTATE::PRESS;
}

void InputManager::OnTouchScreenJoystickEvent(engine::Vec2 joystickDir) {
  DirectionEvent(engine(), joystickDir.normalized(), false);
}

void InputManager::DirectionEvent(engine::Engine& engine, engine::Vec2 dir, bool doubleTapActive) {
  InputManagerEvents& e = events(engine);
  if (e.onDirectionInputEvent.subscriber_count() > 0)
    e.onDirectionInputEvent.invoke(dir, doubleTapActive);
}

bool InputManager::DetectDoubleTap(const std::string& action) {
  const float now = static_cast<float>(engine().time().time());
  const bool double_tap = now - lastInputTime < doubleTapSpeed && action == lastInputAction;
  lastInputAction = action;
  lastInputTime = now;
  return double_tap;
}

void register_input_manager_types(engine::TypeRegistry& registry) {
  registry.add_enum<INPUTTYPE>("INPUTTYPE", {{"KEYBOARD", INPUTTYPE::KEYBOARD},
                                             {"JOYPAD", INPUTTYPE::JOYPAD},
                                             {"TOUCHSCREEN", INPUTTYPE::TOUCHSCREEN}});
  registry.add_enum<BUTTONSTATE>("BUTTONSTATE", {{"PRESS", BUTTONSTATE::PRESS},
                                                 {"RELEASE", BUTTONSTATE::RELEASE},
                                                 {"HOLD", BUTTONSTATE::HOLD}});
  registry.add_struct<InputControl>();
  registry.add_struct<InputSettings>();
  registry.add<InputManager>();
}

}  // namespace game
