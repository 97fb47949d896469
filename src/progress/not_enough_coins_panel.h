#pragma once
// nec_selection, the not-enough-coins panel the stores open when a purchase fails. Its OK button
// closes it and puts the screen it covered back in order: the main menu may offer a rewarded
// advert, the weapon screen shows its fighter again and the fighter screen re-runs its showing
// steps.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace game {

class nec_selection : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "nec_selection";
  static void bind(engine::TypeBuilder<nec_selection>& type);

  void ok_pressed();
  // Every value label of the scene shows its count again.
  void show_val();
  void set_prev_panel(engine::ObjectRef setter_obj);

  engine::ObjectRef main_menu_panel;
  engine::ObjectRef adv_panel;
  engine::ObjectRef weapon_selection_panel;
  engine::ObjectRef settings_panel;
  engine::ObjectRef Character_Selection_Panel;
  engine::ObjectRef prev_panel;
};

void register_nec_selection_types(engine::TypeRegistry& registry);

}  // namespace game
