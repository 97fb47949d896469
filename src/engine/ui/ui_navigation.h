#pragma once
// Menus by keyboard and gamepad. A button can hold the focus when a touch at its centre would
// reach it (it is shown, interactable and not covered by a panel above it) and it is
// `navigable`; the arrow keys, Tab / Shift+Tab, the d-pad and the left stick move the focus to
// the nearest such button that way, Enter or the gamepad's A presses it as a tap would, and
// Escape, Backspace and the gamepad's Start press the reachable button marked `cancel` (back,
// close, pause, resume); the gamepad's B too, unless it is one of the fight's own buttons. A gold
// ring shows the focus while keys or a gamepad drive the menus; a touch or a click hides it.
//
// Enter with nothing focused presses the only reachable button when there is just one (a
// tap-to-start panel), else focuses the first in reading order. The system runs at the start
// of the update phase, after the UI system has delivered the frame's touches.

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "engine/ui/rect2d.h"

namespace engine {

class UiButton;
class UiSystem;

enum class NavigationMove { kUp, kDown, kLeft, kRight, kNext, kPrevious };

class UiNavigation final : public EngineSystem {
 public:
  explicit UiNavigation(Engine& engine);

  // Buttons that can take the focus now, in reading order (top to bottom, left to right).
  std::vector<UiButton*> focusable_buttons() const;
  UiButton* focused() const;
  void focus(UiButton* button);
  void move(NavigationMove move);
  // Presses the focused button; with none, see the header comment. False if nothing pressed.
  bool submit();
  // Presses the reachable `cancel` button (the top-most panel's); false if there is none.
  // `menus_only` leaves out the fight's own (not navigable) ones, such as the pause button: the
  // gamepad's B guards in a fight, and must not pause it.
  bool cancel(bool menus_only = false);
  // A touch took over: the ring goes until keys or a gamepad drive the menus again.
  void drop_focus();

  void before_update() override;
  void scene_changing() override { drop_focus(); }

 private:
  struct PadState {
    bool up = false, down = false, left = false, right = false, a = false, b = false, start = false;
  };
  bool Reachable(const UiButton& button) const;
  Rect2D ScreenRect(const UiButton& button) const;
  void ReadKeys();
  void ReadGamepad();
  void ShowRing(UiButton* button);

  Engine& engine_;
  Ref<UiButton> focused_;
  ObjectRef ring_;
  PadState pad_;
};

UiNavigation& install_ui_navigation(Engine& engine);

}  // namespace engine
