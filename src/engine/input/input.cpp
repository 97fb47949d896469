/*
 * Keeps one frame's picture of the player's input and answers queries from it. A frame starts with
 * begin_frame, which ends the last frame's transitions; apply then folds events one by one into
 * the held state and into the down and up records that last one frame. Queries read that state
 * without changing it, and the named axes and the Aim button are worked out from it on demand.
 * Left-button mouse activity is fed back through apply as touch events of finger 0.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"

namespace engine {

namespace {
constexpr float kStickDeadZone = 0.2f;
constexpr float kTriggerPressed = 0.5f;
constexpr float kMouseAxisPerPixel = 0.1f;
constexpr int kMouseFinger = 0;

// Cuts without rescaling: 0.19 becomes 0, while 0.25 passes through as 0.25, not as a small value
// just above 0.
float dead_zone(float v) {
  return std::fabs(v) < kStickDeadZone ? 0.0f : v;
}
bool valid_button(int b) {
  return b >= 0 && b < 3;
}
}  // namespace

Input& Input::of(Engine& engine) {
  return engine.statics<Input>();
}

bool Input::get_key(std::string_view key) const {
  return keys_held_.count(key) > 0;
}
bool Input::get_key_down(std::string_view key) const {
  return keys_down_.count(key) > 0;
}
bool Input::get_key_up(std::string_view key) const {
  return keys_up_.count(key) > 0;
}

bool Input::get_mouse_button(int b) const {
  return valid_button(b) && mouse_held_[b];
}
bool Input::get_mouse_button_down(int b) const {
  return valid_button(b) && mouse_down_[b];
}
bool Input::get_mouse_button_up(int b) const {
  return valid_button(b) && mouse_up_[b];
}

Touch Input::get_touch(int index) const {
  if (index < 0 || index >= touch_count()) return Touch{};
  return touches_[static_cast<size_t>(index)];
}

float Input::gamepad_axis(std::string_view axis) const {
  auto it = pad_axes_.find(axis);
  return it == pad_axes_.end() ? 0.0f : it->second;
}

Vec2 Input::left_stick() const {
  return {dead_zone(gamepad_axis("leftx")), dead_zone(gamepad_axis("lefty"))};
}

bool Input::any_gamepad_input() const {
  if (!pad_buttons_.empty()) return true;
  for (const auto& [axis, value] : pad_axes_) {
    if (value != 0) return true;
  }
  return false;
}

bool Input::gamepad_button(std::string_view button) const {
  // The triggers are axes; pulled past halfway they also read as buttons of their own names.
  if (button == "lefttrigger" || button == "righttrigger")
    return gamepad_axis(button) > kTriggerPressed;
  return pad_buttons_.count(button) > 0;
}

float Input::get_axis(std::string_view name) const {
  if (name == "Mouse Y") return mouse_delta_.y * kMouseAxisPerPixel;
  if (name == "Joypad Left-Right") {
    // Opposite directions held together cancel, 1 - 1 = 0, and then the stick decides just as if
    // the d-pad were idle.
    const float pad =
        (gamepad_button("dpright") ? 1.0f : 0.0f) - (gamepad_button("dpleft") ? 1.0f : 0.0f);
    return pad != 0 ? pad : left_stick().x;
  }
  if (name == "Joypad Up-Down") {
    const float pad =
        (gamepad_button("dpup") ? 1.0f : 0.0f) - (gamepad_button("dpdown") ? 1.0f : 0.0f);
    return pad != 0 ? pad : left_stick().y;
  }
  return 0;
}

// The previous state is a stored flag, the current one is worked out live from buttons and axes.
// get_button_down and get_button_up compare the two to find the moment Aim changes.
bool Input::aim_held(bool previous) const {
  if (previous) return aim_was_held_;
  return get_mouse_button(1) || gamepad_button("leftshoulder") ||
         gamepad_axis("lefttrigger") > kTriggerPressed;
}

bool Input::get_button(std::string_view name) const {
  return name == "Aim" && aim_held(false);
}
bool Input::get_button_down(std::string_view name) const {
  return name == "Aim" && aim_held(false) && !aim_held(true);
}
bool Input::get_button_up(std::string_view name) const {
  return name == "Aim" && !aim_held(false) && aim_held(true);
}

// The pointer goes into touches_, so it holds only until a touch is added or erased.
Touch* Input::find_touch(int finger) {
  for (Touch& t : touches_) {
    if (t.finger_id == finger) return &t;
  }
  return nullptr;
}

void Input::begin_frame() {
  // Must run before the new frame's events are applied: buttons and axes still hold last frame's
  // final values here.
  aim_was_held_ = aim_held(false);
  // Ended touches stay readable for the frame they ended in and go now. This has to precede the
  // phase reset below, which would turn them into stationary touches that stay.
  std::erase_if(touches_, [](const Touch& t) {
    return t.phase == TouchPhase::kEnded || t.phase == TouchPhase::kCanceled;
  });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::kStationary;
    t.delta_position = {};
  }
  keys_down_.clear();
  keys_up_.clear();
  focus_lost_ = false;
  std::fill(std::begin(mouse_down_), std::end(mouse_down_), false);
  std::fill(std::begin(mouse_up_), std::end(mouse_up_), false);
  mouse_delta_ = {};
}

// Reads mouse_position_, so callers store the new position first. The generated event passes
// through apply like a real one, so the observer sees it right after the mouse event that caused
// it.
void Input::set_mouse_touch(TouchPhase phase) {
  if (!simulate_touch_with_mouse) return;
  apply(InputEvent{phase == TouchPhase::kBegan   ? InputEventType::kTouchDown
                   : phase == TouchPhase::kEnded ? InputEventType::kTouchUp
                                                 : InputEventType::kTouchMove,
                   {},
                   0,
                   kMouseFinger,
                   mouse_position_,
                   {},
                   0});
}

void Input::apply(const InputEvent& e) {
  // Runs before the state changes and also gets events the switch then ignores, such as a repeated
  // key down.
  if (observer_) observer_(e);
  switch (e.type) {
    case InputEventType::kKeyDown:
      // Only a key that was not yet held counts as going down, so auto-repeat adds no new press. A
      // key pressed and released within one frame is in both the down and up sets but no longer
      // held.
      if (keys_held_.insert(e.key).second) keys_down_.insert(e.key);
      break;
    case InputEventType::kKeyUp:
      if (keys_held_.erase(e.key) > 0) keys_up_.insert(e.key);
      break;
    case InputEventType::kMouseMove:
      mouse_present_ = true;
      mouse_delta_ += e.position - mouse_position_;
      mouse_position_ = e.position;
      if (mouse_held_[0]) set_mouse_touch(TouchPhase::kMoved);
      break;
    case InputEventType::kMouseDown:
      if (!valid_button(e.button) || mouse_held_[e.button]) break;
      mouse_present_ = true;
      mouse_delta_ += e.position - mouse_position_;
      mouse_position_ = e.position;
      mouse_held_[e.button] = mouse_down_[e.button] = true;
      if (e.button == 0) set_mouse_touch(TouchPhase::kBegan);
      break;
    case InputEventType::kMouseUp:
      if (!valid_button(e.button) || !mouse_held_[e.button]) break;
      mouse_position_ = e.position;
      mouse_held_[e.button] = false;
      mouse_up_[e.button] = true;
      if (e.button == 0) set_mouse_touch(TouchPhase::kEnded);
      break;
    case InputEventType::kTouchDown:
      mouse_present_ = false;  // fingers do not hover
      if (Touch* t = find_touch(e.finger)) {
        t->position = e.position;
      } else {
        touches_.push_back(Touch{e.finger, e.position, {}, TouchPhase::kBegan});
      }
      break;
    case InputEventType::kTouchMove:
      if (Touch* t = find_touch(e.finger)) {
        // Adds up over the frame: moves from 100 to 104 to 110 give a delta of 4 + 6 = 10.
        t->delta_position += e.position - t->position;
        t->position = e.position;
        // A touch that began this frame reports Began once, even if it already moved.
        if (t->phase == TouchPhase::kStationary) t->phase = TouchPhase::kMoved;
      }
      break;
    case InputEventType::kTouchUp:
    case InputEventType::kTouchCancel:
      if (Touch* t = find_touch(e.finger)) {
        t->delta_position += e.position - t->position;
        t->position = e.position;
        t->phase = e.type == InputEventType::kTouchUp ? TouchPhase::kEnded : TouchPhase::kCanceled;
      }
      break;
    case InputEventType::kGamepadAxis:
      pad_axes_[e.control] = std::clamp(e.value, -1.0f, 1.0f);
      break;
    case InputEventType::kGamepadButtonDown:
      pad_buttons_.insert(e.control);
      break;
    case InputEventType::kGamepadButtonUp:
      pad_buttons_.erase(e.control);
      break;
    case InputEventType::kGamepadConnected:
      ++gamepads_;
      break;
    case InputEventType::kWindowFocusLost:
      // Takes the old focus state before it is overwritten, so a loss counts only when the window
      // had the focus.
      focus_lost_ = window_focused_;
      window_focused_ = false;
      break;
    case InputEventType::kWindowFocusGained:
      window_focused_ = true;
      break;
    case InputEventType::kGamepadDisconnected:
      // A disconnect with no pad counted leaves the count at 0 and still clears the axes and
      // buttons.
      gamepads_ = std::max(0, gamepads_ - 1);
      if (gamepads_ == 0) {
        // A pulled-out pad must not leave a stick held.
        pad_axes_.clear();
        pad_buttons_.clear();
      }
      break;
  }
}

}  // namespace engine
