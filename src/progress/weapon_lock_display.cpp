/*
 * Creates a weapon's ownership key if needed and shows either its owned or its locked look. The
 * look is chosen only on enabling, so a panel that is already showing must be hidden and shown
 * again after a purchase.
 */
#include "progress/weapon_lock_display.h"

#include "progress/pref_keys.h"
#include "progress/shop_rules.h"

namespace game {

void guns::bind(engine::TypeBuilder<guns>& type) {
  type.field("this_weapon_no", &guns::this_weapon_no, "the weapon")
      .field("locked_obj", &guns::locked_obj, "look while locked: price, buy button")
      .field("unlocked_obj", &guns::unlocked_obj, "look once owned")
      .field("weapon_string", &guns::weapon_string, "the weapon number as text; set when woken");
}

void guns::awake() {
  weapon_string = std::to_string(this_weapon_no);
  // Done on waking so that the key exists before on_enable first reads it.
  shop_rules::CreateOwnershipDefault(engine(), pref_keys::weapons_unlocked(this_weapon_no),
                                     this_weapon_no);
}

void guns::on_enable() {
  shop_rules::ShowOwnership(engine(), pref_keys::weapons_unlocked(this_weapon_no), locked_obj,
                            unlocked_obj);
}

}  // namespace game
