/*
 * Closes the notice and restores the screens beneath it. ok_pressed tests the linked panels
 * independently, so more than one of its steps can run in a single press, and it hides the
 * notice's own object after they are done.
 */
#include "progress/not_enough_coins_panel.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "menus/menu_actions.h"
#include "progress/stored_count_label.h"

namespace game {

void nec_selection::bind(engine::TypeBuilder<nec_selection>& type) {
  type.field("main_menu_panel", &nec_selection::main_menu_panel)
      .field("adv_panel", &nec_selection::adv_panel, "offered from the main menu panel")
      .field("weapon_selection_panel", &nec_selection::weapon_selection_panel)
      .field("settings_panel", &nec_selection::settings_panel)
      .field("Character_Selection_Panel", &nec_selection::Character_Selection_Panel)
      .field("prev_panel", &nec_selection::prev_panel, "the panel that opened this one")
      .operation("ok_pressed", &nec_selection::ok_pressed)
      .operation("show_val", &nec_selection::show_val)
      .operation("set_prev_panel", &nec_selection::set_prev_panel);
}

void nec_selection::ok_pressed() {
  using menu_actions::IsShown;
  if (IsShown(main_menu_panel) && adv_panel) engine::set_active(adv_panel, true);
  // While the settings are shown too, no message goes out and the weapon screen's fighter is not
  // brought back. The handler is found by its name, so renaming it means changing this text as
  // well.
  if (IsShown(weapon_selection_panel) && !IsShown(settings_panel))
    weapon_selection_panel->send_message("make_character_enable");
  if (IsShown(Character_Selection_Panel)) {
    // Hiding and showing again runs the fighter screen's showing steps.
    engine::set_active(Character_Selection_Panel, false);
    engine::set_active(Character_Selection_Panel, true);
  }
  object().set_active(false);
  menu_actions::Click(engine());
}

void nec_selection::show_val() {
  show_values::ShowAll(engine());
}

// Only remembers the opener; ok_pressed goes by which panels are shown and does not read
// prev_panel.
void nec_selection::set_prev_panel(engine::ObjectRef setter_obj) {
  prev_panel = setter_obj;
}

void register_nec_selection_types(engine::TypeRegistry& registry) {
  registry.add<nec_selection>();
}

}  // namespace game
