#include "player/joy_stick_handler.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "player/ui_joystick.h"

namespace game {

void Joy_Stick_Handler::bind(engine::TypeBuilder<Joy_Stick_Handler>& type) {
  type.field("speed", &Joy_Stick_Handler::speed, "follow speed of the stick with the mouse")
      .field("Joy_Stick_Outer", &Joy_Stick_Handler::Joy_Stick_Outer, "the stick's background")
      .field("Joy_Stick_Inner", &Joy_Stick_Handler::Joy_Stick_Inner, "the knob")
      .field("Can_Use_Joystick", &Joy_Stick_Handler::Can_Use_Joystick);
}

UIJoystick* Joy_Stick_Handler::Stick() const {
  engine::SceneObject* outer = Joy_Stick_Outer.get();
  return outer ? outer->get_component<UIJoystick>() : nullptr;
}

void Joy_Stick_Handler::SetImagesAlpha(float alpha) {
  for (const engine::ObjectRef& ref : {Joy_Stick_Outer, Joy_Stick_Inner}) {
    if (engine::SceneObject* o = ref.get()) {
      if (auto* image = o->get_component<engine::UiImage>()) image->color = {1, 1, 1, alpha};
    }
  }
}

void Joy_Stick_Handler::MoveStickTo(engine::Vec2 screen_position, float blend) {
  engine::SceneObject* outer = Joy_Stick_Outer.get();
  engine::UiRect* rect = outer ? outer->get_component<engine::UiRect>() : nullptr;
  engine::SceneObject* parent = outer ? outer->parent() : nullptr;
  engine::UiRect* parent_rect = parent ? parent->get_component<engine::UiRect>() : nullptr;
  engine::Vec2 local;
  if (!rect || !parent_rect || !parent_rect->screen_to_local(screen_position, {}, local)) return;
  // The stick hangs from its parent's pivot, so a point of the parent's plane is its position.
  rect->anchored_position = rect->anchored_position + (local - rect->anchored_position) * blend;
}

void Joy_Stick_Handler::on_pointer_down(const engine::PointerEventData& e) {
  if (finger_ >= 0) return;  // one thumb steers; a second finger in the zone does nothing
  finger_ = e.pointer_id;
  if (Can_Use_Joystick) {
    MoveStickTo(e.position, 1.0f);
    // The stick's own placing reads where it is laid out, which is now under the finger.
    if (auto* ui = engine().system<engine::UiSystem>()) ui->layout();
    if (engine::SceneObject* knob = Joy_Stick_Inner.get()) {
      knob->set_active(false);  // for one frame, so it does not flash at the old place
      knob_hidden_ = true;
    }
    SetImagesAlpha(1.0f);
    if (UIJoystick* stick = Stick()) stick->returnToStartPos = false;
  }
  if (UIJoystick* stick = Stick()) stick->on_pointer_down(e);
}

void Joy_Stick_Handler::on_drag(const engine::PointerEventData& e) {
  if (e.pointer_id != finger_) return;
  if (UIJoystick* stick = Stick()) stick->on_drag(e);
}

void Joy_Stick_Handler::on_pointer_up(const engine::PointerEventData& e) {
  if (e.pointer_id != finger_) return;
  finger_ = -1;
  if (UIJoystick* stick = Stick()) stick->on_pointer_up(e);
  SetImagesAlpha(kIdleAlpha);
}

void Joy_Stick_Handler::on_disable() {
  // A finger still down when the controls go (a pause, the level's end) lets go of the stick.
  if (finger_ < 0) return;
  engine::PointerEventData e;
  e.pointer_id = finger_;
  on_pointer_up(e);
}

void Joy_Stick_Handler::update() {
  if (engine::SceneObject* knob = Joy_Stick_Inner.get(); knob && knob_hidden_) {
    knob->set_active(true);
    knob_hidden_ = false;
  }
  if (Can_Use_Joystick && !engine::Input::of(engine()).simulate_touch_with_mouse) FollowMouse();
}

void Joy_Stick_Handler::FollowMouse() {
  const engine::Input& input = engine::Input::of(engine());
  if (input.get_mouse_button_down(0)) {
    startDrag = true;
    SetImagesAlpha(1.0f);
  }
  if (startDrag) {
    MoveStickTo(input.mouse_position(),
                engine::mathf::clamp01(speed * static_cast<float>(engine().time().delta_time())));
  }
  if (input.get_mouse_button_up(0)) {
    startDrag = false;
    SetImagesAlpha(kIdleAlpha);
  }
}

}  // namespace game
