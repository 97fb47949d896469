#pragma once
// A second, minimal menu controller for scenes whose title screen only leads on to the level
// selection.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace game {

class main_menu_canvas : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "main_menu_canvas";
  static void bind(engine::TypeBuilder<main_menu_canvas>& type);

  // Level selection on, main panel off.
  void continue_main_menu_title_pressed();

  engine::ObjectRef main_menu_panel;
  engine::ObjectRef level_selection_panel;
  engine::ObjectRef character_selection_panel;  // kept for scenes; nothing opens it here
  engine::ObjectRef settings_panel;             // kept for scenes; nothing opens it here
};

void register_main_menu_canvas_types(engine::TypeRegistry& registry);

}  // namespace game
