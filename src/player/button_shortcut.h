#pragma once
// ButtonShortcut: lets a key or pad button press an on-screen HUD button. When the input
// manager raises its action (bound in the input manager's key and pad lists), the button on the
// same object is pressed as a touch would press it, so the button's own rules (shown, usable,
// not under a cool-down overlay that takes the touches, not covered by a panel) hold for keys
// and pads too.

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/ui/ui_image.h"

namespace game {

class ButtonShortcut : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "ButtonShortcut";
  static void bind(engine::TypeBuilder<ButtonShortcut>& type);

  void on_enable() override;
  void on_disable() override;

  std::string action;                    // the input action that presses the button
  engine::Ref<engine::UiImage> blocker;  // an overlay that, while it takes touches, blocks it

 private:
  void Press();
  engine::SubscriptionId subscription_ = 0;
};

}  // namespace game
