/*
 * Turns touches into a direction for the InputManager. Touch and drag go through PlaceKnob, which
 * moves the knob, keeps it within the radius and sends its direction. update then repeats that
 * direction while a finger holds the stick or, once returnToStartPos is set, draws the knob back
 * to the centre and sends zero. held_ follows the finger even while the stick is locked, which is
 * how Release chooses between steering on and springing back.
 */
#include "player/ui_joystick.h"

#include <limits>

#include "engine/core/engine.h"

namespace game {

void UIJoystick::bind(engine::TypeBuilder<UIJoystick>& type) {
  type.field("handle", &UIJoystick::handle, "the knob")
      .field("radius", &UIJoystick::radius, "largest knob offset, in UI units")
      .field("autoReturnSpeed", &UIJoystick::autoReturnSpeed, "how fast a released knob recentres")
      .field("parentRect", &UIJoystick::parentRect, "the plane touches are placed in; own rect")
      .field("inputmanager", &UIJoystick::inputmanager)
      .field("Stop_JoyStick_During_Grab", &UIJoystick::Stop_JoyStick_During_Grab);
}

void UIJoystick::on_enable() {
  // A knob left off-centre when the stick was disabled now springs back; if it is already home,
  // update just clears the flag.
  returnToStartPos = true;
  if (engine::UiRect* knob = handle.get()) knob->object().set_parent(&object(), false);
  parentRect = object().get_component<engine::UiRect>();
}

void UIJoystick::start() {
  if (engine::SceneObject* player = engine().find_with_tag("Player")) Palyer_obj = player->ref();
}

engine::Vec2 UIJoystick::KnobOffset() const {
  const engine::UiRect* knob = handle.get();
  return knob ? knob->anchored_position : engine::Vec2{};
}

void UIJoystick::SetKnobOffset(engine::Vec2 offset) {
  if (engine::UiRect* knob = handle.get()) knob->anchored_position = offset;
}

// With a radius of 70, an offset of (35, 0) gives (0.5, 0); at 70 or beyond the result is the bare
// direction.
engine::Vec2 UIJoystick::Coordinates() const {
  const engine::Vec2 offset = KnobOffset();
  if (offset.length() >= radius) return offset.normalized();
  return radius > 0 ? offset / radius : engine::Vec2{};
}

void UIJoystick::PlaceKnob(const engine::PointerEventData& e) {
  engine::Vec2 local;
  // If the touch cannot be placed on the plane, the knob keeps its offset and that direction is
  // sent again.
  if (const engine::UiRect* plane = parentRect.get();
      plane && plane->screen_to_local(e.position, e.press_camera, local)) {
    SetKnobOffset(local);
  }
  const engine::Vec2 offset = KnobOffset();
  // With a radius of 70, a touch at (140, 0) leaves the knob at (70, 0).
  if (offset.length() > radius) SetKnobOffset(offset.normalized() * radius);
  SendDirection();
}

void UIJoystick::SendDirection() {
  if (InputManager* manager = inputmanager.get())
    manager->OnTouchScreenJoystickEvent(KnobOffset().normalized());
}

void UIJoystick::Release() {
  Stop_JoyStick_During_Grab = false;
  if (held_) {
    SendDirection();
  } else {
    returnToStartPos = true;
  }
}

void UIJoystick::on_pointer_down(const engine::PointerEventData& e) {
  // Noted before the lock is tested, so that Release knows about a finger that came down during
  // the lock.
  held_ = true;
  if (Stop_JoyStick_During_Grab) return;
  PlaceKnob(e);
}

void UIJoystick::on_drag(const engine::PointerEventData& e) {
  if (Stop_JoyStick_During_Grab) return;
  // Stops the spring-back, which would otherwise pull the knob from under the finger in update.
  returnToStartPos = false;
  PlaceKnob(e);
}

void UIJoystick::on_pointer_up(const engine::PointerEventData&) {
  held_ = false;
  // Under a lock the knob stays put; Release finds held_ false later and starts the spring-back
  // then.
  if (Stop_JoyStick_During_Grab) return;
  returnToStartPos = true;
}

void UIJoystick::update() {
  if (!inputmanager) inputmanager = engine().find_object_of_type<InputManager>();
  // A held knob says its direction every frame, not only when the thumb moves: a fighter in a
  // hit reaction or getting up ignores directions, and a thumb that stayed still through it
  // would otherwise leave the fighter walking the old way (or standing) until it moved again.
  if (held_ && !returnToStartPos && !Stop_JoyStick_During_Grab && KnobOffset() != engine::Vec2{}) {
    SendDirection();
    return;
  }
  if (!returnToStartPos) return;
  const engine::Vec2 offset = KnobOffset();
  // min() is the smallest normal positive float, so the knob counts as home only when its offset
  // is practically zero.
  if (offset.length() <= std::numeric_limits<float>::min()) {
    returnToStartPos = false;
    return;
  }
  // Takes off a share of what is left, so the knob slows as it nears the centre: at speed 8, a
  // frame of 0.02 s removes 16 percent, from 70 to 58.8.
  SetKnobOffset(offset -
                offset * autoReturnSpeed * static_cast<float>(engine().time().delta_time()));
  // A released stick says "no direction" every frame until the knob is home.
  if (InputManager* manager = inputmanager.get()) manager->OnTouchScreenJoystickEvent({0, 0});
}

}  // namespace game
