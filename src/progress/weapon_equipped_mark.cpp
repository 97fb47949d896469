/*
 * Switches between the equipped badge and the equip button by comparing this weapon's number with
 * the chosen one in game_data. It keeps no state of its own, so it has to be refreshed after the
 * chosen weapon changes.
 */
#include "progress/weapon_equipped_mark.h"

#include "engine/core/scene_object.h"
#include "progress/game_data.h"

namespace game {

void weapon_equipped_mark::bind(engine::TypeBuilder<weapon_equipped_mark>& type) {
  type.field("weapon_number", &weapon_equipped_mark::weapon_number, "the weapon")
      .field("equipped", &weapon_equipped_mark::equipped, "shown while it is the chosen weapon")
      .field("equip_button", &weapon_equipped_mark::equip_button, "shown otherwise")
      .operation("refresh_equipped", &weapon_equipped_mark::refresh_equipped);
}

void weapon_equipped_mark::refresh_equipped() {
  const bool chosen = game_data::Instance(engine()).get_ist_weapon_no() == weapon_number;
  engine::set_active(equipped, chosen);
  engine::set_active(equip_button, !chosen);
}

}  // namespace game
