/*
 * Seeds and displays one fighter's ownership: waking has the shared shop rules create the stored
 * default, and each enabling has them choose between the locked and the owned look.
 */
#include "progress/characters_lock_unlock.h"

#include "progress/pref_keys.h"
#include "progress/shop_rules.h"

namespace game {

void characters_lock_unlock::bind(engine::TypeBuilder<characters_lock_unlock>& type) {
  type.field("this_character_no", &characters_lock_unlock::this_character_no, "the fighter")
      .field("locked_obj", &characters_lock_unlock::locked_obj, "look while locked: price, buy")
      .field("unlocked_obj", &characters_lock_unlock::unlocked_obj, "look once owned")
      .field("character_string", &characters_lock_unlock::character_string,
             "the fighter number as text; set when woken");
}

void characters_lock_unlock::awake() {
  character_string = std::to_string(this_character_no);
  shop_rules::CreateOwnershipDefault(engine(), pref_keys::characters_unlocked(this_character_no),
                                     this_character_no);
}

void characters_lock_unlock::on_enable() {
  // Must build the same key as awake, "characters_unlocked_2" for fighter 2. Ownership that
  // changes while the sub-panel stays enabled is not picked up here until the next enabling.
  shop_rules::ShowOwnership(engine(), pref_keys::characters_unlocked(this_character_no), locked_obj,
                            unlocked_obj);
}

}  // namespace game
