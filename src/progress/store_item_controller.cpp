/*
 * Keeps a level's three item counts in memory, with the preferences as their lasting store. On
 * waking it creates missing keys; on the first frame it loads the counts, finds the HUD and pushes
 * the numbers to it. Each use lowers one count, raises the matching tally in GameManager, stores
 * the count and refreshes the HUD. Because the counts are copies, code that changes the stored
 * keys must call calculate_variable_values and then set_gui_values, or the next use stores a
 * number based on the old count.
 */
#include "progress/store_item_controller.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/platform/preferences.h"
#include "level/game_manager.h"
#include "level/ingame_gui.h"
#include "progress/pref_keys.h"

namespace game {

void store_item_controller::bind(engine::TypeBuilder<store_item_controller>& type) {
  type.field("player", &store_item_controller::player, "the fighter, found on the first frame")
      .field("gui_script", &store_item_controller::gui_script)
      .field("power_count", &store_item_controller::power_count)
      .field("medic_pack_count", &store_item_controller::medic_pack_count)
      .field("butt_Kicks", &store_item_controller::butt_Kicks)
      .operation("calculate_variable_values", &store_item_controller::calculate_variable_values)
      .operation("set_gui_values", &store_item_controller::set_gui_values)
      .operation("consume_power_strike", &store_item_controller::consume_power_strike)
      .operation("use_medic_kit", &store_item_controller::use_medic_kit)
      .operation("use_Butt_Kick", &store_item_controller::use_Butt_Kick)
      .operation("set_player_prefs", &store_item_controller::set_player_prefs);
}

void store_item_controller::awake() {
  auto& prefs = engine::preferences(engine());
  for (std::string_view key :
       {pref_keys::kIntantPowerKill, pref_keys::kPlayerMedic, pref_keys::kButtKicks}) {
    // Only a missing key gets the default; a stored 0 means the items are used up and must stay 0.
    if (!prefs.has_key(key)) prefs.set_int(key, kDefaultCount);
  }
}

void store_item_controller::start() {
  // The counts are loaded before the HUD is filled, which would otherwise show the initial zeros.
  calculate_variable_values();
  gui_script = IngameGui::Find(engine());
  set_gui_values();
  if (engine::SceneObject* p = engine().find_with_tag("Player")) player = p;
}

void store_item_controller::calculate_variable_values() {
  auto& prefs = engine::preferences(engine());
  power_count = prefs.get_int(pref_keys::kIntantPowerKill);
  medic_pack_count = prefs.get_int(pref_keys::kPlayerMedic);
  butt_Kicks = prefs.get_int(pref_keys::kButtKicks);
}

void store_item_controller::set_gui_values() {
  if (IngameGui* gui = gui_script.get())
    gui->set_items_gui_values(power_count, medic_pack_count, butt_Kicks);
}

// Writes all three copies over the stored counts, so they must be current when this is called.
void store_item_controller::set_player_prefs() {
  auto& prefs = engine::preferences(engine());
  prefs.set_int(pref_keys::kIntantPowerKill, power_count);
  prefs.set_int(pref_keys::kPlayerMedic, medic_pack_count);
  prefs.set_int(pref_keys::kButtKicks, butt_Kicks);
}

void store_item_controller::consume_power_strike() {
  // Unlike the other two uses, this one needs no fighter, and it refreshes the HUD even when no
  // strike is left.
  if (power_count > 0) {
    --power_count;
    ++GameManager::Statics(engine()).tally.power_strikes_used;
    engine::preferences(engine()).set_int(pref_keys::kIntantPowerKill, power_count);
  }
  set_gui_values();
}

void store_item_controller::use_medic_kit() {
  // Without a fighter, as before start has found one, the kit is not spent.
  if (!player || medic_pack_count <= 0) return;
  --medic_pack_count;
  ++GameManager::Statics(engine()).tally.medic_kits_used;
  engine::preferences(engine()).set_int(pref_keys::kPlayerMedic, medic_pack_count);
  set_gui_values();
}

void store_item_controller::use_Butt_Kick() {
  if (!player || butt_Kicks <= 0) return;
  --butt_Kicks;
  ++GameManager::Statics(engine()).tally.butt_kicks_used;
  engine::preferences(engine()).set_int(pref_keys::kButtKicks, butt_Kicks);
  set_gui_values();
}

void register_store_item_controller_types(engine::TypeRegistry& registry) {
  registry.add<store_item_controller>();
}

}  // namespace game
