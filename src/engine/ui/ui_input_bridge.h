#pragma once
// The one place where the input layer's touches reach the UI's pointer feed. Input keeps each
// frame's touches as states (began, moved, ended...); the bridge turns what changed since its
// previous call into pointer_down / pointer_move / pointer_up / pointer_cancel, with the touch's
// finger id as the pointer id. The mouse arrives as finger 0 while its left button is held
// (Input::simulate_touch_with_mouse). Both sides use screen pixels from the bottom left, y up,
// so positions pass unchanged; the desktop input turns SDL's window points into them.
//
// UiSystem owns one and calls it at the start of its before_update, right before delivery, so
// desktop touches and scripted input (tests, bots) reach widgets in the frame they arrive.

#include <vector>

#include "engine/core/math.h"

namespace engine {

class Input;
class UiSystem;

class UiInputBridge {
 public:
  // Queues on `ui` what changed in `input`'s touches since the previous call.
  void feed(const Input& input, UiSystem& ui);

 private:
  struct Held {
    int finger = 0;
    Vec2 position;
  };
  Held* find(int finger);

  std::vector<Held> down_;  // touches the UI has been told are down
};

}  // namespace engine
