#pragma once
// The floating stick of the HUD: the stick comes to where the finger lands, is opaque while
// held and fades when let go. With no touch screen the mouse drags it.

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace game {

class Joy_Stick_Handler : public engine::Component {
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

  void update() override;

 private:
  void SetImagesAlpha(float alpha);
  void MoveStickTo(engine::Vec2 screen_position, float blend);
  bool knob_hidden_ = false;
};

}  // namespace game
