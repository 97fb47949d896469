#include "player/input_manager.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/data/data_asset.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/platform/preferences.h"
#include "player/input_bindings.h"

namespace game {

void InputControl::bind(engine::TypeBuilder<InputControl>& type) {
  type.field("Action", &InputControl::Action, "the action name sent")
      .field("inputType", &InputControl::inputType)
      .field("key", &InputControl::key, "the key or gamepad button that sends it");
}

void InputManager::bind(engine::TypeBuilder<InputManager>& type) {
  type.field("inputType", &InputManager::inputType)
      .field("keyBoardControls", &InputManager::keyBoardControls)
      .field("joypadControls", &InputManager::joypadControls)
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
  keyBoardControls =
      input_bindings::Apply(prefs, input_bindings::Device::kKeyboard, keyBoardControls);
  joypadControls = input_bindings::Apply(prefs, input_bindings::Device::kGamepad, joypadControls);
  const InputSettings settings =
      engine::load_data_asset<InputSettings>(engine(), "InputSettings").value_or(InputSettings{});
  const bool phone = engine::application(engine()).platform_kind() == engine::PlatformKind::kPhone;
  inputType = phone ? settings.phone : settings.desktop;
  follow_device_ = inputType != INPUTTYPE::TOUCHSCREEN;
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
  bool pad_used = std::abs(input.get_axis("Joypad Left-Right")) > 0 ||
                  std::abs(input.get_axis("Joypad Up-Down")) > 0;
  for (const InputControl& c : joypadControls)
    pad_used = pad_used || input.gamepad_button(c.key);
  bool keys_used = false;
  for (const InputControl& c : keyBoardControls)
    keys_used = keys_used || input.get_key_down(c.key);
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
  for (const InputControl& c : keyBoardControls) {
    // Without a listener there is nobody to move: skip the frame, direction included.
    if (e.onInputEvent.subscriber_count() == 0) return;
    if (input.get_key_down(c.key)) {
      double_tap = DetectDoubleTap(c.Action);
      e.onInputEvent.invoke(c.Action, BUTTONSTATE::PRESS);
    }
    if (input.get_key_up(c.key)) e.onInputEvent.invoke(c.Action, BUTTONSTATE::RELEASE);
    if (input.get_key(c.key)) {
      if (c.Action == "Left") x = -1;
      if (c.Action == "Right") x = 1;
      if (c.Action == "Up") y = 1;
      if (c.Action == "Down") y = -1;
    }
    // Only a change of the key speaks, so that the on-screen guard button, which works beside
    // the keys on a desktop, is not let go by a key that nobody touched.
    if (c.Action == "Defend" && (input.get_key_down(c.key) || input.get_key_up(c.key))) {
      e.defendKeyDown = input.get_key(c.key);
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
  std::set<std::string> held;
  for (const InputControl& c : joypadControls) {
    const bool down = input.gamepad_button(c.key);
    if (down) held.insert(c.key);
    const bool was_down = pad_buttons_held_.count(c.key) > 0;
    if (down && !was_down) e.onInputEvent.invoke(c.Action, BUTTONSTATE::PRESS);
    // A pad button let go speaks as a key does, so that a held move (the rope) can end.
    if (!down && was_down) e.onInputEvent.invoke(c.Action, BUTTONSTATE::RELEASE);
    if (c.Action == "Defend" && down != was_down) {
      e.defendKeyDown = down;
    }
  }
  pad_buttons_held_ = std::move(held);
  const engine::Vec2 stick{input.get_axis("Joypad Left-Right"), input.get_axis("Joypad Up-Down")};
  SendDeviceDirection(stick.normalized(), false);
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
