#pragma once
// The item counts of a level (medic kits, instant power strikes, butt kicks), mirrored from
// their stored keys and stored again on every use, so an item used is gone even if the level
// is lost. It feeds the HUD's counters.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace game {

class IngameGui;

class store_item_controller : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "store_item_controller";
  static void bind(engine::TypeBuilder<store_item_controller>& type);

  // Counts a level starts with when the keys were never created.
  static constexpr int kDefaultCount = 2;

  void awake() override;
  void start() override;

  void calculate_variable_values();
  void set_gui_values();
  void consume_power_strike();
  void use_medic_kit();
  void use_Butt_Kick();
  void set_player_prefs();

  engine::ObjectRef player;
  engine::Ref<IngameGui> gui_script;
  int power_count = 0;
  int medic_pack_count = 0;
  int butt_Kicks = 0;
};

void register_store_item_controller_types(engine::TypeRegistry& registry);

}  // namespace game
