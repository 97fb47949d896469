/*
 * Turns touches on a button into PRESS and RELEASE messages for the InputManager. update looks for
 * the manager, and for a "Fly" button also the rope, while they are missing, then repeats the
 * press as long as down is set. Lifting the finger and disabling the component both end in
 * Release, which stops the repeat and sends the release action.
 */
#include "player/ui_button.h"

#include "engine/core/engine.h"
#include "player/grappling_hook.h"

namespace game {

void UIButton::bind(engine::TypeBuilder<UIButton>& type) {
  type.field("actionDown", &UIButton::actionDown, "action sent with PRESS when touched")
      .field("actionUp", &UIButton::actionUp, "action sent with RELEASE when let go")
      .field("inputmanager", &UIButton::inputmanager)
      .field("grappling", &UIButton::grappling, "the level's rope; found while missing");
}

void UIButton::on_pointer_down(const engine::PointerEventData&) {
  // Set even when no manager is known yet; update starts sending once it finds one.
  if (actionDown == "Fire") down = true;
  if (InputManager* manager = inputmanager.get(); manager && !actionDown.empty()) {
    manager->OnTouchScreenInputEvent(actionDown, BUTTONSTATE::PRESS);
  }
}

void UIButton::update() {
  if (!inputmanager) inputmanager = engine().find_object_of_type<InputManager>();
  if (!grappling && actionUp == "Fly") grappling = engine().find_object_of_type<GrapplingHook>();
  if (!down) return;
  if (InputManager* manager = inputmanager.get(); manager && !actionDown.empty()) {
    manager->OnTouchScreenInputEvent(actionDown, BUTTONSTATE::PRESS);
  }
}

void UIButton::Release() {
  down = false;
  if (InputManager* manager = inputmanager.get(); manager && !actionUp.empty()) {
    manager->OnTouchScreenInputEvent(actionUp, BUTTONSTATE::RELEASE);
  }
}

void UIButton::on_pointer_up(const engine::PointerEventData&) {
  if (actionUp == "Fly") ReleaseRope();
  Release();
}

void UIButton::ReleaseRope() {
  if (GrapplingHook* rope = grappling.get()) {
    rope->StopGrapple();
    rope->endrope();
  }
}

void UIButton::on_disable() {
  // A button disabled under a finger still sends its release, so its action does not stay pressed.
  Release();
}

}  // namespace game
