#pragma once
// An on-screen action button: sends its action names to the input manager when touched and
// released. "Fire" repeats its press every frame while held (auto-fire); a button whose release
// is "Fly" also lets go of the fighter's rope (GrapplingHook) when the finger lifts.

#include <string>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"
#include "engine/ui/pointer_events.h"
#include "player/input_manager.h"

namespace game {

class GrapplingHook;

class UIButton : public engine::Component,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler {
 public:
  static constexpr std::string_view kTypeName = "UIButton";
  static void bind(engine::TypeBuilder<UIButton>& type);

  std::string actionDown;  // sent with PRESS; "" sends nothing
  std::string actionUp;    // sent with RELEASE; "" sends nothing
  engine::Ref<InputManager> inputmanager;
  engine::Ref<GrapplingHook> grappling;  // the level's rope, let go by a "Fly" release
  bool down = false;

  void on_enable() override { down = false; }
  void start() override { down = false; }
  void update() override;
  void on_disable() override;
  void on_pointer_down(const engine::PointerEventData& e) override;
  void on_pointer_up(const engine::PointerEventData& e) override;

 private:
  void Release();
  void ReleaseRope();
};

}  // namespace game
