#pragma once
// All player input reaches the fighting code as two class-wide events: an action (a name and a
// button state) and a direction (a 2D vector and a double-tap flag). The on-screen controls feed
// the touch entry points; the keyboard and gamepad paths run from this component's update.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"

namespace game {

enum class INPUTTYPE : int { KEYBOARD = 0, JOYPAD = 5, TOUCHSCREEN = 10 };
// HOLD exists in the vocabulary but is never sent.
enum class BUTTONSTATE : int { PRESS = 0, RELEASE = 5, HOLD = 10 };

struct InputControl {
  static constexpr std::string_view kTypeName = "InputControl";
  static void bind(engine::TypeBuilder<InputControl>& type);

  std::string Action;
  INPUTTYPE inputType = INPUTTYPE::KEYBOARD;  // informational
  std::string key;                            // key or gamepad button name
};

// The class-wide part of InputManager: one set of subscribers for the whole game.
struct InputManagerEvents {
  engine::Event<const std::string&, BUTTONSTATE> onInputEvent;
  engine::Event<engine::Vec2, bool> onDirectionInputEvent;
  bool defendKeyDown = false;
};

class InputManager : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "InputManager";
  static void bind(engine::TypeBuilder<InputManager>& type);

  INPUTTYPE inputType = INPUTTYPE::TOUCHSCREEN;
  std::vector<InputControl> keyBoardControls;
  std::vector<InputControl> joypadControls;
  float doubleTapSpeed = 0.3f;
  float lastInputTime = 0;
  std::string lastInputAction;
  float doubleTapTime = 0;

  static InputManagerEvents& events(engine::Engine& engine);

  void OnTouchScreenInputEvent(const std::string& action, BUTTONSTATE buttonState);
  void OnTouchScreenJoystickEvent(engine::Vec2 joystickDir);
  static void DirectionEvent(engine::Engine& engine, engine::Vec2 dir, bool doubleTapActive);
  bool DetectDoubleTap(const std::string& action);
};

void register_input_manager_types(engine::TypeRegistry& registry);

}  // namespace game
