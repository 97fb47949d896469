#pragma once
// The floating stick of the HUD, on the stick's zone (a see-through image over the part of the
// screen the left thumb plays on): a finger that lands in the zone brings the stick to where it
// landed and steers it from there; the stick is opaque while held and fades when let go. The
// zone takes the touches and hands them on to the stick (UIJoystick), so a finger that lands on
// a button above the zone never moves the stick.
//
// Without a touch screen and with the mouse not standing in for a finger, the stick follows the
// mouse while its button is held.

#include "engine/core/component.h"
#include "engine/core/type_registry.h"
#include "engine/ui/pointer_events.h"

namespace game {

class UIJoystick;

class Joy_Stick_Handler : public engine::Component,
                          public engine::IPointerDownHandler,
                          public engine::IDragHandler,
                          public engine::IPointerUpHandler {
 public:
  static constexpr std::string_view kTypeName = "Joy_Stick_Handler";
  static void bind(engine::TypeBuilder<Joy_Stick_Handler>& type);

  // Alpha of the stick's images while it is not held, out of 255.
  static constexpr float kIdleAlpha = 30.0f / 255.0f;

  float speed = 10;                   // how fast the stick follows the mouse
  engine::ObjectRef Joy_Stick_Outer;  // the background, which carries the UIJoystick
  engine::ObjectRef Joy_Stick_Inner;  // the knob
  // Off before play begins and while paused.
  bool Can_Use_Joystick = false;
  bool startDrag = false;

  void start() override { SetImagesAlpha(kIdleAlpha); }
  void update() override;
  void on_disable() override;
  void on_pointer_down(const engine::PointerEventData& e) override;
  void on_drag(const engine::PointerEventData& e) override;
  void on_pointer_up(const engine::PointerEventData& e) override;

  // The finger steering the stick now; -1 when none.
  int finger() const { return finger_; }

 private:
  UIJoystick* Stick() const;
  void SetImagesAlpha(float alpha);
  void MoveStickTo(engine::Vec2 screen_position, float blend);
  void FollowMouse();
  bool knob_hidden_ = false;
  int finger_ = -1;
};

}  // namespace game
