/*
 * The stored level is what counts here, and the row's members only mirror it. Waking builds the
 * key and stores a missing level, fill_bar redraws the bar and the offer from storage and notes
 * the level on offer, and upgrade_pressed charges for that level, stores it and has the row
 * redrawn by message. The key must therefore exist before the first fill_bar.
 */
#include "progress/weapon_upgrade_row.h"

#include "engine/anim/bone_pose.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "progress/pref_keys.h"
#include "progress/shop_rules.h"
#include "progress/stored_default.h"

namespace game {

void inventory::bind(engine::TypeBuilder<inventory>& type) {
  type.field("inventory_name", &inventory::inventory_name, "the stat's key part, e.g. \"damage\"")
      .field("weapon_number", &inventory::weapon_number, "the weapon")
      .field("initial_value", &inventory::initial_value, "level stored when the key is missing")
      .field("final_value", &inventory::final_value, "highest level")
      .field("upgrade_prices", &inventory::upgrade_prices, "price of reaching level k at index k")
      .field("upgrade_price_text", &inventory::upgrade_price_text, "shows the next price")
      .field("upgrade_btn", &inventory::upgrade_btn, "the upgrade button")
      .field("bar_image", &inventory::bar_image, "the level bar (filled image)")
      .field("not_enough_coinobj", &inventory::not_enough_coinobj,
             "notice that the coins do not suffice")
      .field("weapon_name", &inventory::weapon_name, "the stored key; set when woken")
      .field("next_invent_no", &inventory::next_invent_no, "level an upgrade would reach")
      .operation("upgrade_pressed", &inventory::upgrade_pressed)
      .operation("fill_bar", &inventory::fill_bar);
}

// With final_value 3 and prices {0, 0, 500, 900}, level 1 offers prices[2], 500, and level 3
// offers nothing. Were the list one entry shorter, level 2 would look for index 3 of 3, log the
// warning and hide the button. The lower bound on `next` keeps a negative stored level from
// indexing before the list.
bool ShowUpgradeOffer(engine::Engine& engine, int level, int final_value,
                      const std::vector<int>& prices, engine::UiText* price_text,
                      const engine::ObjectRef& button, std::string_view key) {
  const int next = level + 1;
  const bool offered = level < final_value;
  const bool priced = next >= 0 && next < static_cast<int>(prices.size());
  if (offered && !priced) {
    engine.log().once(engine::LogLevel::kWarning, "the upgrade of " + std::string(key) +
                                                      " has no price for level " +
                                                      std::to_string(next) + "; none is offered");
  }
  const bool shown = offered && priced;
  engine::set_active(button, shown);
  if (price_text) price_text->set_text(shown ? std::to_string(prices[next]) : std::string());
  return shown;
}

void inventory::awake() {
  weapon_name = pref_keys::weapon_stat(weapon_number, inventory_name);
  ReadIntWithDefault(engine::preferences(engine()), weapon_name, initial_value);
}

void inventory::fill_bar() {
  const int level = engine::preferences(engine()).get_int(weapon_name);
  // Level 3 fills 0.6 of the bar, and a full bar takes level 5.
  if (engine::UiImage* bar = bar_image.get()) bar->set_fill_amount(level * kBarPerLevel);
  const bool offered = ShowUpgradeOffer(engine(), level, final_value, upgrade_prices,
                                        upgrade_price_text.get(), upgrade_btn, weapon_name);
  // Without an offer this equals the stored level, which makes upgrade_pressed return at its first
  // check.
  next_invent_no = offered ? level + 1 : level;
}

void inventory::upgrade_pressed() {
  const int level = engine::preferences(engine()).get_int(weapon_name);
  // The level is read afresh, so a press after storage has caught up with next_invent_no charges
  // nothing.
  if (next_invent_no <= level || next_invent_no > final_value) return;  // nothing on offer
  engine::SceneObject* label = upgrade_price_text ? &upgrade_price_text->object() : nullptr;
  const std::optional<int> price = shop_rules::PriceIn(engine(), label, "inventory");
  if (!price) return;
  // Payment comes before the write: when it is refused, the level stays as it was and only the
  // notice appears.
  if (!shop_rules::Pay(engine(), *price)) {
    engine::set_active(not_enough_coinobj, true);
    return;
  }
  engine::preferences(engine()).set_int(weapon_name, next_invent_no);
  object().send_message("fill_bar");
  if (engine::SceneObject* screen = engine::find_descendant(object().root(), kWeaponScreen))
    screen->send_message("show_total_coins");
}

}  // namespace game
