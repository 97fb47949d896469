/*
 * Draws a weapon's stored clip-size level as a row of pips, together with the offer for the next
 * level. Waking stores the initial level when the key is missing; each enabling, and each call of
 * the bound fill_bar operation, reads the level afresh and redraws both parts. No bought level is
 * written here, so whoever stores one has to call fill_bar for the pips to follow.
 */
#include "progress/clip_size_pips.h"

#include "engine/core/scene_object.h"
#include "engine/platform/preferences.h"
#include "progress/pref_keys.h"
#include "progress/stored_default.h"
#include "progress/weapon_upgrade_row.h"

namespace game {

void clip_size_controller::bind(engine::TypeBuilder<clip_size_controller>& type) {
  type.field("weapon_number", &clip_size_controller::weapon_number, "the weapon")
      .field("initial_value", &clip_size_controller::initial_value, "level when the key is missing")
      .field("final_value", &clip_size_controller::final_value, "highest level")
      .field("upgrade_price_text", &clip_size_controller::upgrade_price_text, "the next price")
      .field("upgrade_btn", &clip_size_controller::upgrade_btn, "the upgrade button")
      .field("blips", &clip_size_controller::blips, "the pips, index 1 upwards (0 unused)")
      .field("upgrade_prices", &clip_size_controller::upgrade_prices,
             "price of reaching level k at index k")
      .field("weapon_name", &clip_size_controller::weapon_name, "the weapon number as text")
      .operation("fill_bar", &clip_size_controller::fill_bar);
}

std::string clip_size_controller::Key() const {
  return pref_keys::weapon_stat(weapon_number, kStat);
}

void clip_size_controller::awake() {
  weapon_name = std::to_string(weapon_number);
  ReadIntWithDefault(engine::preferences(engine()), Key(), initial_value);
}

void clip_size_controller::fill_bar() {
  const int level = engine::preferences(engine()).get_int(Key());
  // Counting starts at 1 because slot 0 is unused. With slots 0 to 3 and level 2, pips 1 and 2
  // show and pip 3 is hidden.
  for (size_t k = 1; k < blips.size(); ++k)
    engine::set_active(blips[k], static_cast<int>(k) <= level);
  ShowUpgradeOffer(engine(), level, final_value, upgrade_prices, upgrade_price_text.get(),
                   upgrade_btn, Key());
}

}  // namespace game
