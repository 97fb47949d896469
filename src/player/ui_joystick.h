#pragma once
// The on-screen stick: a background image whose child knob follows the finger within a radius.
// It reports only a direction to the input manager; how far the knob is pushed does not matter.
// The knob hangs from the centre of the background, whose pivot is its centre.

#include "engine/core/component.h"
#include "engine/core/type_registry.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_rect.h"
#include "player/input_manager.h"

namespace game {

class UIJoystick : public engine::Component,
                   public engine::IPointerDownHandler,
                   public engine::IDragHandler,
                   public engine::IPointerUpHandler {
 public:
  static constexpr std::string_view kTypeName = "UIJoystick";
  static void bind(engine::TypeBuilder<UIJoystick>& type);

  engine::Ref<engine::UiRect> handle;
  float radius = 70;
  float autoReturnSpeed = 8;
  bool returnToStartPos = false;
  engine::Ref<engine::UiRect> parentRect;
  engine::Ref<InputManager> inputmanager;
  engine::Vec3 position;
  engine::ObjectRef Palyer_obj;
  // While set (grabs, the magic kick, running strikes, being held) touches are ignored.
  bool Stop_JoyStick_During_Grab = false;

  void on_enable() override;
  void start() override;
  void update() override;
  void on_pointer_down(const engine::PointerEventData& e) override;
  void on_drag(const engine::PointerEventData& e) override;
  void on_pointer_up(const engine::PointerEventData& e) override;

  // The knob's offset over the radius, at most length 1.
  engine::Vec2 Coordinates() const;
  // Ends a lock of the stick (a grab, a special move, being knocked down): touches move the
  // fighter again. A released knob springs back to rest; one a thumb still holds stays under it
  // and steers on, so a thumb kept on the stick through a punch walks on after it.
  void Release();
  // A finger is on the stick (whether or not it is locked).
  bool held() const { return held_; }

 private:
  engine::Vec2 KnobOffset() const;
  void SetKnobOffset(engine::Vec2 offset);
  void PlaceKnob(const engine::PointerEventData& e);
  void SendDirection();
  bool held_ = false;
};

}  // namespace game
