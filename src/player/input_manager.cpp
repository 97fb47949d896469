#include "player/input_manager.h"

#include "engine/core/engine.h"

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
  if (e.onDirectionInputEvent.subscriber_count() > 0) e.onDirectionInputEvent.invoke(dir, doubleTapActive);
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
  registry.add<InputManager>();
}

}  // namespace game
