#include "engine/ui/ui_input_bridge.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/ui/ui_system.h"

namespace engine {

UiInputBridge::Held* UiInputBridge::find(int finger) {
  for (Held& h : down_) {
    if (h.finger == finger) return &h;
  }
  return nullptr;
}

void UiInputBridge::feed(const Input& input, UiSystem& ui) {
  // A touch the UI holds that the input layer no longer has was lost (input was reset).
  std::erase_if(down_, [&](const Held& h) {
    const bool gone = std::none_of(input.touches().begin(), input.touches().end(),
                                   [&](const Touch& t) { return t.finger_id == h.finger; });
    if (gone) ui.pointer_cancel(h.finger, h.position);
    return gone;
  });
  for (const Touch& t : input.touches()) {
    Held* held = find(t.finger_id);
    if (!held || t.phase == TouchPhase::kBegan) {
      // New this frame: it went down where it stands less what it moved since.
      const Vec2 press = t.position - t.delta_position;
      ui.pointer_down(t.finger_id, press);
      if (!held) {
        down_.push_back({t.finger_id, press});
        held = &down_.back();
      }
      held->position = press;
    }
    if (t.position != held->position) {
      ui.pointer_move(t.finger_id, t.position);
      held->position = t.position;
    }
    if (t.phase == TouchPhase::kEnded || t.phase == TouchPhase::kCanceled) {
      if (t.phase == TouchPhase::kEnded) {
        ui.pointer_up(t.finger_id, t.position);
      } else {
        ui.pointer_cancel(t.finger_id, t.position);
      }
      const int finger = t.finger_id;
      std::erase_if(down_, [finger](const Held& h) { return h.finger == finger; });
    }
  }
}

}  // namespace engine
