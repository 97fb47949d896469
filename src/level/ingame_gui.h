#pragma once
// The level HUD's controller, on the HUD root tagged "ingamegui". This much of it is what the
// fight itself needs: the action buttons that grabs and special moves hide and give back, and
// the joystick and panel that a special move hides while it plays. The counters, timers,
// pause and end-of-level panels join it with the HUD.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace game {

class IngameGui : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "IngameGui";
  static void bind(engine::TypeBuilder<IngameGui>& type);

  engine::ObjectRef ingame_panel;
  engine::ObjectRef Joy_stick;
  engine::ObjectRef Joy_stick_handle;
  std::vector<engine::ObjectRef> UI_Buttons_Game;

  void Remove_Ui_Buttons();
  void Make_Ui_Buttons_True();

  // The HUD controller of the running level, if there is one.
  static IngameGui* Find(engine::Engine& engine);

 private:
  void SetButtonsActive(bool active);
};

void register_level_types(engine::TypeRegistry& registry);

}  // namespace game
