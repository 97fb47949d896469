#pragma once
// All player input reaches the fighting code as two class-wide events: an action (a name and a
// button state) and a direction (a 2D vector and a double-tap flag). The on-screen controls feed
// the touch entry points; the keyboard and gamepad paths run from this component's update.

#include <cstdint>
#include <set>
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
  // A key or gamepad button name. On the gamepad also a chord, "rightshoulder+dpup": the last
  // button pressed while the others are held; the lone buttons of a chord stay quiet meanwhile.
  std::string key;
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

  // Which path runs each frame. Chosen on start from the settings asset "InputSettings" for the
  // platform: phones use the on-screen controls, desktops the keyboard and gamepad (the
  // on-screen controls keep working there too, with the mouse standing in for a finger).
  INPUTTYPE inputType = INPUTTYPE::TOUCHSCREEN;
  float doubleTapSpeed = 0.3f;
  float lastInputTime = 0;
  std::string lastInputAction;
  float doubleTapTime = 0;

  static InputManagerEvents& events(engine::Engine& engine);

  // The bindings: the template's, with the player's own over them once started. They change
  // only through the setters, which count each change, so that what shows a binding (the
  // HUD's key prompts) needs to build its text again only when the count moved.
  const std::vector<InputControl>& keyBoardControls() const { return keyboard_controls_; }
  const std::vector<InputControl>& joypadControls() const { return joypad_controls_; }
  void SetKeyBoardControls(std::vector<InputControl> controls);
  void SetJoypadControls(std::vector<InputControl> controls);
  uint64_t BindingsRevision() const { return bindings_revision_; }

  void start() override;
  void update() override;

  void OnTouchScreenInputEvent(const std::string& action, BUTTONSTATE buttonState);
  void OnTouchScreenJoystickEvent(engine::Vec2 joystickDir);
  static void DirectionEvent(engine::Engine& engine, engine::Vec2 dir, bool doubleTapActive);
  bool DetectDoubleTap(const std::string& action);

 private:
  void KeyboardPath();
  void JoypadPath();
  // On a desktop the player may put the keyboard down and pick up a gamepad at any time.
  void FollowActiveDevice();
  void SendDeviceDirection(engine::Vec2 dir, bool doubleTap);
  // The left stick walks, and so does a d-pad direction that no lone pad control is bound to.
  engine::Vec2 PadDirection() const;
  bool BoundAlone(std::string_view button) const;
  // Whether a pad control that went down now speaks.
  bool PressStarts(const std::string& key) const;
  // A chord that ends with the lone button `key` is held.
  bool InHeldChord(const std::string& key) const;

  std::vector<InputControl> keyboard_controls_;
  std::vector<InputControl> joypad_controls_;
  uint64_t bindings_revision_ = 0;
  std::set<std::string> pad_keys_held_;   // last frame's held controls, to see one go down
  std::set<std::string> pad_keys_sent_;   // the held ones whose press was sent
  std::set<std::string> pad_parts_held_;  // last frame's held buttons of the controls
  bool follow_device_ = false;
  bool device_direction_sent_ = false;  // the last direction from keys or stick was not zero
};

// Which input path a platform starts with (the data asset "InputSettings").
struct InputSettings {
  static constexpr std::string_view kTypeName = "InputSettings";
  static void bind(engine::TypeBuilder<InputSettings>& type);

  INPUTTYPE desktop = INPUTTYPE::KEYBOARD;
  INPUTTYPE phone = INPUTTYPE::TOUCHSCREEN;
};

void register_input_manager_types(engine::TypeRegistry& registry);

}  // namespace game
