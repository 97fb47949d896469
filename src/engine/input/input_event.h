#pragma once
// One thing the player did, in the engine's own terms: from the desktop (SDL) or from a script.
// Positions are screen pixels with the origin at the bottom left.

#include <string>

#include "engine/core/math.h"

namespace engine {

enum class InputEventType {
  kKeyDown,
  kKeyUp,
  kMouseMove,
  kMouseDown,
  kMouseUp,
  kTouchDown,
  kTouchMove,
  kTouchUp,
  kTouchCancel,
  kGamepadAxis,
  kGamepadButtonDown,
  kGamepadButtonUp,
  kGamepadConnected,
  kGamepadDisconnected,
  kWindowFocusLost,  // the player switched to another window
  kWindowFocusGained,
};

struct InputEvent {
  InputEventType type = InputEventType::kKeyDown;
  // Keys by their lower-case names: "a", "space", "left", "return", "escape", "left ctrl", "f11".
  std::string key;
  int button = 0;  // mouse: 0 left, 1 right, 2 middle
  int finger = 0;  // touches
  Vec2 position;
  // Gamepad axes and buttons by name: axes "leftx", "lefty", "rightx", "righty", "lefttrigger",
  // "righttrigger" (sticks -1..1 with up and right positive, triggers 0..1); buttons "a", "b",
  // "x", "y", "back", "start", "leftshoulder", "rightshoulder", "dpup", "dpdown", "dpleft",
  // "dpright", "leftstick", "rightstick", "guide".
  std::string control;
  float value = 0;
};

}  // namespace engine
