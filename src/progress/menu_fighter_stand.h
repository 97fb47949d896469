#pragma once
// MenuFighterStand: the chosen fighter standing in the street behind the main menu. Of its
// models (one per fighter number) only the chosen fighter's shows, and none while any of the
// screens that show fighters of their own (the fighter screen's showroom, the weapon screen)
// or cover the street is open.

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace game {

class MenuFighterStand : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "MenuFighterStand";
  static void bind(engine::TypeBuilder<MenuFighterStand>& type);

  void update() override;
  // The fighter number shown now; 0 while hidden.
  int shown() const { return shown_; }

  std::vector<engine::ObjectRef> models;        // by fighter number; index 0 unused
  std::vector<engine::ObjectRef> hidden_while;  // screens that hide the stand while open

 private:
  bool Hidden() const;
  void Show(int fighter);

  int shown_ = -1;  // nothing decided yet
};

void register_menu_fighter_stand_types(engine::TypeRegistry& registry);

}  // namespace game
