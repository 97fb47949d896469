#pragma once
// How a button shows its state, as data on the button: normal, highlighted (under the mouse, or
// holding the keyboard and gamepad focus), pressed (held down, or just pressed by a key) and
// disabled (not interactable). Each state brightens or darkens the button's own graphics,
// greys them, fades the whole button with what it holds, and grows or shrinks it as drawn
// (touches keep the laid-out rectangle, so a press that shrinks the button never slips off
// it). Scenes override a state's fields per button: "looks": {"pressed": {"scale": 0.9}}.

#include <string_view>

#include "engine/core/type_registry.h"
#include "engine/ui/ui_draw_list.h"

namespace engine {

enum class UiButtonState { kNormal, kHighlighted, kPressed, kDisabled };

struct UiButtonLook {
  static constexpr std::string_view kTypeName = "UiButtonLook";
  static void bind(TypeBuilder<UiButtonLook>& type);

  float brightness = 1;  // of the button's own graphics; above 1 lightens
  float saturation = 1;  // of the button's own graphics; 0 grey
  float alpha = 1;       // of the button and everything on it
  float scale = 1;       // drawn size about the button's centre, with everything on it

  // What the button's own graphics get; `alpha` alone reaches its children.
  UiTint own_tint() const { return {alpha, brightness, saturation}; }
  UiTint child_tint() const { return {alpha, 1, 1}; }
};

struct UiButtonLooks {
  static constexpr std::string_view kTypeName = "UiButtonLooks";
  static void bind(TypeBuilder<UiButtonLooks>& type);

  UiButtonLook normal;
  UiButtonLook highlighted{1.12f, 1.05f, 1, 1.04f};
  UiButtonLook pressed{0.78f, 1, 1, 0.94f};
  UiButtonLook disabled{0.8f, 0.15f, 0.6f, 1};

  const UiButtonLook& for_state(UiButtonState state) const;
};

}  // namespace engine
