/*
 * Keeps the player's choices for play: fighter, weapon and highest unlocked level go through the
 * preferences on each call, with no copy held in the object, while level_no lives only in memory.
 * It also gathers the registration of the progress types into one call.
 */
#include "progress/game_data.h"

#include "engine/platform/preferences.h"
#include "progress/character_selection.h"
#include "progress/menu_fighter_stand.h"
#include "progress/not_enough_coins_panel.h"
#include "progress/pref_keys.h"
#include "progress/purchase_meta.h"
#include "progress/store_item_controller.h"
#include "progress/store_selection.h"
#include "progress/stored_count_label.h"
#include "progress/stored_default.h"
#include "progress/weapon_selection.h"

namespace game {
namespace {

// Fighters, weapons and levels are numbered from 1.
constexpr int kFirst = 1;

}  // namespace

void game_data::bind(engine::TypeBuilder<game_data>& type) {
  type.field("level_no", &game_data::level_no, "the level chosen for play (in memory only)")
      .operation("set_ist_character_no", &game_data::set_ist_character_no)
      .operation("set_ist_weapon_no", &game_data::set_ist_weapon_no)
      .operation("set_level_no", &game_data::set_level_no);
}

// Because nothing is cached, a choice stored under the same key by other code is seen on the next
// call. The getter is not const, since a missing key makes it write.
int game_data::get_ist_character_no() {
  return ReadIntWithDefault(engine::preferences(engine()), pref_keys::kCharacterSel, kFirst);
}

// The number is stored as given; checking that it exists and that the fighter is owned is left to
// the caller.
void game_data::set_ist_character_no(int character_number) {
  engine::preferences(engine()).set_int(pref_keys::kCharacterSel, character_number);
}

int game_data::get_ist_weapon_no() {
  return ReadIntWithDefault(engine::preferences(engine()), pref_keys::kWeaponSel, kFirst);
}

void game_data::set_ist_weapon_no(int weapon_number) {
  engine::preferences(engine()).set_int(pref_keys::kWeaponSel, weapon_number);
}

int game_data::get_level_no() {
  return ReadIntWithDefault(engine::preferences(engine()), pref_keys::kLevelsUnlocked, kFirst);
}

// Overwrites without comparing: after 5, a call with 3 leaves 3, so a caller that means only to
// raise the level compares with get_level_no first. level_no is not touched.
void game_data::set_level_no(int unlocked_level) {
  engine::preferences(engine()).set_int(pref_keys::kLevelsUnlocked, unlocked_level);
}

// Each feature adds its own types through its function, so a new type in a feature called here
// needs no change in this list.
void register_progress_types(engine::TypeRegistry& registry) {
  registry.add<game_data>();
  register_store_item_controller_types(registry);
  register_show_values_types(registry);
  register_purchase_meta_types(registry);
  register_nec_selection_types(registry);
  register_store_selection_types(registry);
  register_character_selection_types(registry);
  register_weapon_selection_types(registry);
  register_menu_fighter_stand_types(registry);
}

}  // namespace game
