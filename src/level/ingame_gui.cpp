#include "level/ingame_gui.h"

#include "engine/core/engine.h"
#include "level/fade_manager_f.h"
#include "level/game_manager.h"
#include "level/game_starter.h"

namespace game {

void IngameGui::bind(engine::TypeBuilder<IngameGui>& type) {
  type.field("ingame_panel", &IngameGui::ingame_panel, "the HUD panel")
      .field("Joy_stick", &IngameGui::Joy_stick, "joystick base")
      .field("Joy_stick_handle", &IngameGui::Joy_stick_handle, "joystick handle")
      .field("UI_Buttons_Game", &IngameGui::UI_Buttons_Game,
             "action buttons hidden during grabs and special moves")
      .operation("Remove_Ui_Buttons", &IngameGui::Remove_Ui_Buttons)
      .operation("Make_Ui_Buttons_True", &IngameGui::Make_Ui_Buttons_True);
}

void IngameGui::Remove_Ui_Buttons() {
  SetButtonsActive(false);
}

void IngameGui::Make_Ui_Buttons_True() {
  SetButtonsActive(true);
}

void IngameGui::SetButtonsActive(bool active) {
  for (const engine::ObjectRef& button : UI_Buttons_Game) {
    if (engine::SceneObject* o = button.get()) o->set_active(active);
  }
}

IngameGui* IngameGui::Find(engine::Engine& engine) {
  engine::SceneObject* hud = engine.find_with_tag("ingamegui");
  return hud ? hud->get_component<IngameGui>() : nullptr;
}

void register_level_types(engine::TypeRegistry& registry) {
  registry.add<IngameGui>();
  register_game_manager_types(registry);
  register_fade_manager_types(registry);
  register_game_starter_types(registry);
}

}  // namespace game
