/*
 * Turns pointer events and direct calls into clicks, and derives the state to show from them. Down
 * and up only change the held flag, while a pointer click goes through the same press() that other
 * callers use. That call records the time, which state() later compares with the clock.
 */
#include "engine/ui/ui_button.h"

#include "engine/core/engine.h"
#include "engine/ui/ui_system.h"

namespace engine {

void UiButton::bind(TypeBuilder<UiButton>& type) {
  type.field("interactable", &UiButton::interactable, "false ignores touches")
      .field("navigable", &UiButton::navigable, "keys and gamepads can focus it")
      .field("cancel", &UiButton::cancel, "Escape or the gamepad's B presses it")
      .field("on_click", &UiButton::on_click, "handlers called on each click, in order")
      .field("looks", &UiButton::looks,
             "how the normal, highlighted, pressed and disabled "
             "states show")
      .operation("press", &UiButton::press);
}

void UiButton::on_pointer_down(const PointerEventData&) {
  pressed_ = interactable;
}

void UiButton::on_pointer_up(const PointerEventData&) {
  pressed_ = false;
}

void UiButton::on_pointer_click(const PointerEventData&) {
  press();
}

UiButtonState UiButton::state(bool highlighted) const {
  // Disabled wins over everything else, even a finger still holding the button.
  if (!interactable) return UiButtonState::kDisabled;
  // A press at 10.00 s still shows at 10.10 but no longer at 10.20.
  const bool just_pressed =
      pressed_at_ >= 0 && engine().time().real_time() - pressed_at_ < kPressShowSeconds;
  if (pressed_ || just_pressed) return UiButtonState::kPressed;
  return highlighted ? UiButtonState::kHighlighted : UiButtonState::kNormal;
}

void UiButton::press() {
  if (!interactable || !is_active_and_enabled()) return;
  pressed_at_ = engine().time().real_time();
  if (auto* ui = engine().system<UiSystem>()) ui->set_selected_object(&object());
  invoke_ui_calls(on_click, *this, "on_click");
  clicked.invoke();
}

}  // namespace engine
