/*
 * Registers the look fields and picks the look that belongs to a button state. The lookup returns
 * a reference into the UiButtonLooks object, so the result must not outlive that object.
 */
#include "engine/ui/ui_button_look.h"

namespace engine {

void UiButtonLook::bind(TypeBuilder<UiButtonLook>& type) {
  type.field("brightness", &UiButtonLook::brightness, "of the button's own graphics")
      .field("saturation", &UiButtonLook::saturation, "0 grey, 1 its own colours")
      .field("alpha", &UiButtonLook::alpha, "of the button with everything on it")
      .field("scale", &UiButtonLook::scale, "drawn size, about the button's centre");
}

void UiButtonLooks::bind(TypeBuilder<UiButtonLooks>& type) {
  type.field("normal", &UiButtonLooks::normal)
      .field("highlighted", &UiButtonLooks::highlighted, "under the mouse or focused")
      .field("pressed", &UiButtonLooks::pressed, "held down, or just pressed by a key")
      .field("disabled", &UiButtonLooks::disabled, "not interactable");
}

const UiButtonLook& UiButtonLooks::for_state(UiButtonState state) const {
  switch (state) {
    case UiButtonState::kHighlighted:
      return highlighted;
    case UiButtonState::kPressed:
      return pressed;
    case UiButtonState::kDisabled:
      return disabled;
    // Leaves the switch for the shared return below, which also covers a value outside the enum.
    // Without a default label, compilers can warn when a new state has no case here.
    case UiButtonState::kNormal:
      break;
  }
  return normal;
}

}  // namespace engine
