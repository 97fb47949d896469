/*
 * Runs the weapon screen: it steps through weapon sub-panels, sells the shown weapon and records
 * which one the fighter carries. current_weapon is the weapon on display, while game_data holds
 * the chosen one; set_game_data_values copies the first to the second, and activate_weapon goes
 * the other way. Plain browsing changes only the display; opening the screen, buying and pressing
 * next also store the weapon. The order of those two calls therefore decides which number wins.
 */
#include "progress/weapon_selection.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/platform/preferences.h"
#include "menus/menu_actions.h"
#include "progress/clip_size_pips.h"
#include "progress/game_data.h"
#include "progress/pref_keys.h"
#include "progress/shop_rules.h"
#include "progress/stored_count_label.h"
#include "progress/weapon_equipped_mark.h"
#include "progress/weapon_lock_display.h"
#include "progress/weapon_upgrade_row.h"

namespace game {

using shop_rules::SetPanel;

void Weapon_selection::bind(engine::TypeBuilder<Weapon_selection>& type) {
  type.field("guns", &Weapon_selection::guns, "sub-panels by weapon number (index 0 unused)")
      .field("name_btns", &Weapon_selection::name_btns, "name buttons by weapon number")
      .field("name_red_image", &Weapon_selection::name_red_image, "look of the shown weapon's name")
      .field("name_black_image", &Weapon_selection::name_black_image, "look of the other names")
      .field("total_weapons", &Weapon_selection::total_weapons,
             "number of weapons; stepping wraps after it")
      .field("current_weapon", &Weapon_selection::current_weapon, "weapon shown")
      .field("not_enough_coinobj", &Weapon_selection::not_enough_coinobj,
             "notice that the coins do not suffice")
      .field("character_selection_panel", &Weapon_selection::character_selection_panel,
             "the fighter screen below this one")
      .operation("weapon_btn_click", &Weapon_selection::weapon_btn_click)
      .operation("next_weapon_btn_click", &Weapon_selection::next_weapon_btn_click)
      .operation("prev_weapon_btn_click", &Weapon_selection::prev_weapon_btn_click)
      .operation("buy_weapon", &Weapon_selection::buy_weapon)
      .operation("next_pressed", &Weapon_selection::next_pressed)
      .operation("back_pressed", &Weapon_selection::back_pressed)
      .operation("activate_weapon", &Weapon_selection::activate_weapon)
      .operation("set_game_data_values", &Weapon_selection::set_game_data_values)
      .operation("disable_all", &Weapon_selection::disable_all)
      .operation("show_total_coins", &Weapon_selection::show_total_coins);
}

void Weapon_selection::start() {
  shop_rules::ReportMissingPanels(engine(), guns, total_weapons, "Weapon_selection");
}

void Weapon_selection::on_enable() {
  show_values::ShowAll(engine());
  // The chosen weapon is brought into range first and then stored back. If 9 is stored and there
  // are 5 weapons, weapon 1 is shown and 1 replaces the 9.
  activate_weapon();
  set_game_data_values();
}

void Weapon_selection::Show(int n) {
  // Hides just the panel of current_weapon, so that member must still name the visible panel here
  // and may change only afterwards.
  SetPanel(guns, current_weapon, false);
  current_weapon = n;
  SetPanel(guns, n, true);
  HighlightName(n);
}

void Weapon_selection::HighlightName(int n) {
  // Every name button is set again, so no earlier highlight is left over, whichever weapon was
  // shown before.
  for (size_t k = 0; k < name_btns.size(); ++k) {
    const bool shown = static_cast<int>(k) == n;
    shop_rules::TakeLook(name_btns[k].get(), (shown ? name_red_image : name_black_image).get());
  }
}

void Weapon_selection::weapon_btn_click(int i) {
  // A number outside the weapons falls back to weapon 1 instead of leaving the screen without a
  // panel.
  Show(shop_rules::UsableNumber(engine(), i, total_weapons, "Weapon_selection: weapon"));
  Click();
}

void Weapon_selection::next_weapon_btn_click() {
  Show(shop_rules::NextNumber(current_weapon, total_weapons));
  Click();
}

void Weapon_selection::prev_weapon_btn_click() {
  Show(shop_rules::PreviousNumber(current_weapon, total_weapons));
  Click();
}

void Weapon_selection::buy_weapon(engine::SceneObject* coins_req) {
  const std::optional<int> price = shop_rules::PriceIn(engine(), coins_req, "Weapon_selection");
  // Pay runs only when a price could be read, and it takes the coins itself, so the weapon is
  // unlocked only after a successful payment.
  if (price && shop_rules::Pay(engine(), *price)) {
    auto& prefs = engine::preferences(engine());
    prefs.set_int(pref_keys::weapons_unlocked(current_weapon), 1);
    prefs.set_int(pref_keys::kCurrentWeapon, current_weapon);
    // Must come before activate_weapon, which reads the choice back from game_data. When weapon 3
    // is bought while 1 is carried, the reverse order would return the screen to weapon 1.
    set_game_data_values();
    // Hiding the panels and showing the bought one again makes its lock display run on_enable,
    // which now finds the ownership stored above and swaps to the owned look.
    disable_all();
    activate_weapon();
    show_values::ShowAll(engine());
  } else if (price) {
    // Reached only when the price was readable but the coins fell short; an unreadable price has
    // already been logged by PriceIn and shows no notice.
    engine::set_active(not_enough_coinobj, true);
  }
  Click();
}

void Weapon_selection::next_pressed(engine::SceneObject* obj) {
  if (obj) shop_rules::TakeLook(obj->get_component<engine::UiImage>(), name_red_image.get());
  set_game_data_values();
  Click();
}

void Weapon_selection::back_pressed() {
  object().set_active(false);
  // The fighter screen is told to show its character again only if it is open beneath this one.
  if (menu_actions::IsShown(character_selection_panel))
    character_selection_panel->send_message("make_character_enable");
  Click();
}

void Weapon_selection::activate_weapon() {
  const int n =
      shop_rules::UsableNumber(engine(), game_data::Instance(engine()).get_ist_weapon_no(),
                               total_weapons, "Weapon_selection: stored weapon");
  SetPanel(guns, n, true);
  // Goes through all the other panels instead of trusting current_weapon, because on opening the
  // scene may have left any of them visible.
  for (int k = 1; k < static_cast<int>(guns.size()); ++k)
    if (k != n) SetPanel(guns, k, false);
  current_weapon = n;
  HighlightName(n);
}

void Weapon_selection::set_game_data_values() {
  // A current_weapon outside the range, such as a wrong value set in the scene, never reaches the
  // stored choice.
  if (!shop_rules::IsItemNumber(current_weapon, total_weapons)) return;
  game_data::Instance(engine()).set_ist_weapon_no(current_weapon);
  // Sent after the choice is stored, because each equipped mark reads it from game_data when the
  // message arrives.
  object().broadcast_message("refresh_equipped");
}

void Weapon_selection::disable_all() {
  shop_rules::HidePanels(guns);
}

void Weapon_selection::show_total_coins() {
  show_values::ShowAll(engine());
}

void Weapon_selection::Click() {
  menu_actions::Click(engine());
}

void register_weapon_selection_types(engine::TypeRegistry& registry) {
  registry.add<Weapon_selection>();
  // Outside the class, `guns` means the lock display component, not the panel array of the same
  // name in Weapon_selection.
  registry.add<guns>();
  registry.add<inventory>();
  registry.add<clip_size_controller>();
  registry.add<weapon_equipped_mark>();
}

}  // namespace game
