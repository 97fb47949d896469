#pragma once
// What the player is doing this frame: keys, mouse, touches, gamepad, and the named axes and
// buttons the game reads. One per engine; the input system fills it at the start of each frame,
// so every component sees the same state for the whole frame.
//
// Named axes:   "Mouse Y"            mouse movement up (+) or down this frame, 0.1 per pixel
//               "Joypad Left-Right"  gamepad left stick or d-pad, -1 left .. 1 right
//               "Joypad Up-Down"     gamepad left stick or d-pad, -1 down .. 1 up
// Named button: "Aim"                right mouse button, gamepad left trigger or left shoulder
// The mouse stands in for one touch (finger 0) while its left button is held.

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/input_event.h"

namespace engine {

class Engine;

enum class TouchPhase { kBegan, kMoved, kStationary, kEnded, kCanceled };

struct Touch {
  int finger_id = 0;
  Vec2 position;
  Vec2 delta_position;  // since the previous frame
  TouchPhase phase = TouchPhase::kBegan;
};

class Input {
 public:
  static Input& of(Engine& engine);

  // Keys by lower-case name (see InputEvent).
  bool get_key(std::string_view key) const;
  bool get_key_down(std::string_view key) const;
  bool get_key_up(std::string_view key) const;
  bool any_key() const { return !keys_held_.empty(); }
  // A key is held, or one went down or up this frame.
  bool any_key_activity() const {
    return !keys_held_.empty() || !keys_down_.empty() || !keys_up_.empty();
  }
  // The keys that went down this frame, by name.
  const std::set<std::string, std::less<>>& keys_pressed() const { return keys_down_; }

  bool get_mouse_button(int button) const;
  bool get_mouse_button_down(int button) const;
  bool get_mouse_button_up(int button) const;
  Vec2 mouse_position() const { return mouse_position_; }
  // A mouse has moved or clicked since the last finger touched the screen: the pointer rests
  // at mouse_position() and can hover over widgets.
  bool mouse_present() const { return mouse_present_; }

  int touch_count() const { return static_cast<int>(touches_.size()); }
  // A touch by index (0 .. touch_count - 1); a default touch when out of range.
  Touch get_touch(int index) const;
  const std::vector<Touch>& touches() const { return touches_; }
  // Whether the mouse plays a touch; on by default.
  bool simulate_touch_with_mouse = true;

  // Named axes and buttons; 0 / false for an unknown name.
  float get_axis(std::string_view name) const;
  bool get_button(std::string_view name) const;
  bool get_button_down(std::string_view name) const;
  bool get_button_up(std::string_view name) const;

  bool gamepad_connected() const { return gamepads_ > 0; }
  // The game's window has the keyboard focus (always, headless, unless a script says not).
  bool window_focused() const { return window_focused_; }
  // The focus went to another window this frame.
  bool window_focus_lost() const { return focus_lost_; }
  float gamepad_axis(std::string_view axis) const;
  // The left stick alone, each axis 0 inside its dead zone (up and right positive).
  Vec2 left_stick() const;
  // Held buttons by name; "lefttrigger" and "righttrigger" read as held when pulled past halfway.
  bool gamepad_button(std::string_view button) const;
  // A gamepad button is held or an axis is off its rest.
  bool any_gamepad_input() const;
  // The gamepad buttons held now, by name.
  const std::set<std::string, std::less<>>& gamepad_buttons() const { return pad_buttons_; }

  // Input system side: start a frame (last frame's transitions end), then apply its events.
  void begin_frame();
  void apply(const InputEvent& event);
  // Sees every event as it is applied, whatever its source (desktop, script, bot); for
  // recording a run. An empty function stops it.
  void set_event_observer(std::function<void(const InputEvent&)> observer) {
    observer_ = std::move(observer);
  }

 private:
  bool aim_held(bool previous) const;
  void set_mouse_touch(TouchPhase phase);
  Touch* find_touch(int finger);

  std::set<std::string, std::less<>> keys_held_, keys_down_, keys_up_;
  bool mouse_held_[3] = {}, mouse_down_[3] = {}, mouse_up_[3] = {};
  Vec2 mouse_position_;
  Vec2 mouse_delta_;
  bool mouse_present_ = false;
  std::vector<Touch> touches_;
  std::map<std::string, float, std::less<>> pad_axes_;
  std::set<std::string, std::less<>> pad_buttons_;
  int gamepads_ = 0;
  bool window_focused_ = true;
  bool focus_lost_ = false;
  bool aim_was_held_ = false;  // at the end of the previous frame
  std::function<void(const InputEvent&)> observer_;
};

}  // namespace engine
