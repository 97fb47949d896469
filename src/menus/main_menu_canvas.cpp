/*
 * Binds main_menu_canvas and handles its single operation, which swaps the main panel for the
 * level selection. The bound names are what ties the panels and the handler to a scene, so they
 * must stay in step with it.
 */
#include "menus/main_menu_canvas.h"

#include "menus/menu_actions.h"

namespace game {

void main_menu_canvas::bind(engine::TypeBuilder<main_menu_canvas>& type) {
  type.field("main_menu_panel", &main_menu_canvas::main_menu_panel)
      .field("level_selection_panel", &main_menu_canvas::level_selection_panel)
      .field("character_selection_panel", &main_menu_canvas::character_selection_panel)
      .field("settings_panel", &main_menu_canvas::settings_panel)
      .operation("continue_main_menu_title_pressed",
                 &main_menu_canvas::continue_main_menu_title_pressed);
}

// Sends no click to the camera, unlike main_menu_1's Play handlers.
void main_menu_canvas::continue_main_menu_title_pressed() {
  engine::set_active(level_selection_panel, true);
  engine::set_active(main_menu_panel, false);
}

void register_main_menu_canvas_types(engine::TypeRegistry& registry) {
  registry.add<main_menu_canvas>();
}

}  // namespace game
