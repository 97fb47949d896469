#include "player/joy_stick_handler.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "player/ui_joystick.h"

namespace game {

void Joy_Stick_Handler::bind(engine::TypeBuilder<Joy_Stick_Handler>& type) {
  type.field("speed", &Joy_Stick_Handler::speed, "follow speed of the stick with the mouse")
      .field("Joy_Stick_Outer", &Joy_Stick_Handler::Joy_Stick_Outer, "the stick's background")
      .field("Joy_Stick_Inner", &Joy_Stick_Handler::Joy_Stick_Inner, "the knob")
      .field("Can_Use_Joystick", &Joy_Stick_Handler::Can_Use_Joystick);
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

void Joy_Stick_Handler::update() {
  if (engine::SceneObject* knob = Joy_Stick_Inner.get(); knob && knob_hidden_) {
    knob->set_active(true);  // hidden for one frame only, so it does not flash at the old place
    knob_hidden_ = false;
  }
  if (!Can_Use_Joystick) return;
  const engine::Input& input = engine::Input::of(engine());
  if (input.touch_count() > 0) {
    const engine::Touch first = input.get_touch(0);
    if (first.phase == engine::TouchPhase::kBegan) {
      MoveStickTo(first.position, 1.0f);
      if (engine::SceneObject* knob = Joy_Stick_Inner.get()) {
        knob->set_active(false);
        knob_hidden_ = true;
      }
      SetImagesAlpha(1.0f);
      if (engine::SceneObject* outer = Joy_Stick_Outer.get()) {
        if (auto* stick = outer->get_component<UIJoystick>()) stick->returnToStartPos = false;
      }
    } else if (first.phase == engine::TouchPhase::kEnded) {
      SetImagesAlpha(kIdleAlpha);
    }
    return;
  }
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
