#pragma once
// A clickable widget: a click (down and up on it, no drag of something else in between) calls
// the on_click handlers bound in the scene, then the `clicked` event for code. Needs a graphic
// that takes touches on its object or below it. Its `looks` say how each state shows
// (ui_button_look.h); the UI system draws it so.

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/type_registry.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_button_look.h"
#include "engine/ui/ui_call.h"

namespace engine {

class UiButton : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler {
 public:
  static constexpr std::string_view kTypeName = "UiButton";
  static void bind(TypeBuilder<UiButton>& type);

  void on_pointer_down(const PointerEventData& e) override;
  void on_pointer_up(const PointerEventData& e) override;
  void on_pointer_click(const PointerEventData& e) override;
  void on_disable() override { pressed_ = false; }

  // Runs the click as a touch would.
  void press();
  bool is_pressed() const { return pressed_; }
  // The state it shows now; `highlighted` when the mouse is over it or it holds the focus.
  UiButtonState state(bool highlighted) const;

  // How long a press shows pressed when no finger holds it (a key, a gamepad, a script).
  static constexpr double kPressShowSeconds = 0.12;

  bool interactable = true;
  // Keys and gamepads can move the focus to it (in-fight controls say no: their keys are the
  // fight's own).
  bool navigable = true;
  // Escape, Backspace and the gamepad's B or Start press it: back, close, pause, resume.
  bool cancel = false;
  std::vector<UiCall> on_click;
  UiButtonLooks looks;
  Event<> clicked;

 private:
  bool pressed_ = false;
  double pressed_at_ = -1;  // real time of the last press; below 0 none yet
};

}  // namespace engine
