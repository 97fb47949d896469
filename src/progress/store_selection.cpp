/*
 * Runs the item store: tabs pick a category, a clicked offer is paid from the stored coins, and
 * the new count goes back to the preferences. Every showing passes through Shown, which stops the
 * game inside a level, reads the counts and resets the store to the medic tab. The total_ members
 * are working copies that get_count_of_items refreshes before and after a purchase, and that same
 * call updates the value labels and, in a level, the item controller. Hiding the store lets game
 * time run again.
 */
#include "progress/store_selection.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/platform/preferences.h"
#include "menus/menu_actions.h"
#include "progress/pref_keys.h"
#include "progress/purchase_meta.h"
#include "progress/shop_rules.h"
#include "progress/store_item_controller.h"
#include "progress/stored_count_label.h"

namespace game {

namespace {

void SetAll(const std::vector<engine::ObjectRef>& panels, bool active) {
  for (const engine::ObjectRef& panel : panels)
    engine::set_active(panel, active);
}

// Hides or shows a single offer; a number outside the array changes nothing.
void SetOne(const std::vector<engine::ObjectRef>& panels, int no, bool active) {
  if (no >= 0 && no < static_cast<int>(panels.size())) engine::set_active(panels[no], active);
}

}  // namespace

void store_selection::bind(engine::TypeBuilder<store_selection>& type) {
  type.field("medic_panels", &store_selection::medic_panels, "offers of medic kits")
      .field("power_panels", &store_selection::power_panels, "offers of power strikes")
      .field("Butt_Kick_Panels", &store_selection::Butt_Kick_Panels, "offers of butt kicks")
      .field("Panels", &store_selection::Panels, "the category tabs, index 1..3 (0 unused)")
      .field("Selected_Sprite", &store_selection::Selected_Sprite, "look of the chosen tab")
      .field("Normal_Sprite", &store_selection::Normal_Sprite, "look of the other tabs")
      .field("previous_num", &store_selection::previous_num, "tab highlighted last")
      .field("btns_main", &store_selection::btns_main, "the category buttons")
      .field("nec_panel", &store_selection::nec_panel, "the not-enough-coins panel")
      .field("is_game_play", &store_selection::is_game_play, "the store is inside a level")
      .field("total_coins", &store_selection::total_coins)
      .field("total_medi_pack", &store_selection::total_medi_pack)
      .field("total_power_pack", &store_selection::total_power_pack)
      .field("total_Butt_Kicks", &store_selection::total_Butt_Kicks)
      .operation("buy_medic_pack", &store_selection::buy_medic_pack)
      .operation("buy_power_pack", &store_selection::buy_power_pack)
      .operation("buy_Butt_Kick", &store_selection::buy_Butt_Kick)
      .operation("button_item_clicked", &store_selection::button_item_clicked)
      .operation("open", &store_selection::open)
      .operation("open_power", &store_selection::open_power)
      .operation("open_medic", &store_selection::open_medic)
      .operation("disable_All", &store_selection::disable_All)
      .operation("dis_all_panels", &store_selection::dis_all_panels)
      .operation("back_pressed", &store_selection::back_pressed)
      .operation("get_count_of_items", &store_selection::get_count_of_items);
}

void store_selection::awake() {
  // Known before the first showing, so that showing already stops the fight.
  is_game_play = InLevel();
}

void store_selection::start() {
  // Again on the first frame: a store awake with the scene wakes before the fighter is made.
  is_game_play = InLevel();
  // Read again because is_game_play may have just become true, and only then does the read also
  // refresh the level's item controller.
  get_count_of_items();
  FreezeIfInLevel();
}

void store_selection::on_enable() {
  Shown();
}

// Sets normal speed whether or not this store had stopped the game, so a different time scale set
// before the store opened is not brought back.
void store_selection::on_disable() {
  engine().time().set_time_scale(1);
}

void store_selection::Shown() {
  FreezeIfInLevel();
  get_count_of_items();
  // A previous_num of -1 means no tab has been highlighted yet. The medic tab is skipped since it
  // gets the selected look just below.
  if (previous_num >= 0 && previous_num != kMedicTab) SetTabLook(previous_num, Normal_Sprite);
  previous_num = kMedicTab;
  SetTabLook(kMedicTab, Selected_Sprite);
  // The offers shown match the highlighted tab, whatever tab was open when the store closed.
  dis_all_panels();
  open(kMedicTab);
}

bool store_selection::InLevel() const {
  // The presence of an object tagged "Player" is what tells a level from a menu.
  return engine().find_with_tag("Player") != nullptr;
}

void store_selection::FreezeIfInLevel() {
  if (is_game_play) engine().time().set_time_scale(0);
}

void store_selection::get_count_of_items() {
  auto& prefs = engine::preferences(engine());
  total_coins = prefs.get_int(pref_keys::kTotalCoins);
  total_medi_pack = prefs.get_int(pref_keys::kPlayerMedic);
  total_power_pack = prefs.get_int(pref_keys::kIntantPowerKill);
  total_Butt_Kicks = prefs.get_int(pref_keys::kButtKicks);
  // The labels read the preferences themselves, so the stored values must be up to date before
  // this call.
  show_values::ShowAll(engine());
  if (!is_game_play) return;
  // The level's controller holds its own copies of the counts. It must reload them before updating
  // the HUD, or a pack bought during the level would not show and the next use would store the old
  // count less one.
  if (auto* items = engine().find_object_of_type<store_item_controller>()) {
    items->calculate_variable_values();
    items->set_gui_values();
  }
}

void store_selection::buy_medic_pack(engine::ObjectRef obj_clicked) {
  BuyPack(obj_clicked, pref_keys::kPlayerMedic, total_medi_pack);
}

void store_selection::buy_power_pack(engine::ObjectRef obj_clicked) {
  BuyPack(obj_clicked, pref_keys::kIntantPowerKill, total_power_pack);
}

void store_selection::buy_Butt_Kick(engine::ObjectRef obj_clicked) {
  BuyPack(obj_clicked, pref_keys::kButtKicks, total_Butt_Kicks);
}

// Shared by the three buy operations. `key` and `count` must belong to the same item: `count`
// refers to one of the total_ members, so the refresh inside this method also brings it up to date
// before the pack is added.
void store_selection::BuyPack(const engine::ObjectRef& obj_clicked, std::string_view key,
                              int& count) {
  const purchase_meta* offer = obj_clicked ? obj_clicked->get_component<purchase_meta>() : nullptr;
  if (!offer) {
    engine().log().warning("store_selection on '" + object().name() +
                           "': the clicked button has no purchase_meta; nothing bought");
    return;
  }
  get_count_of_items();  // another screen may have spent coins since the store opened
  // Coins equal to the price are enough; with fewer, nothing is stored and only the
  // not-enough-coins panel appears.
  if (total_coins < offer->price) {
    engine::set_active(nec_panel, true);
  } else {
    auto& prefs = engine::preferences(engine());
    total_coins -= offer->price;
    prefs.set_int(pref_keys::kTotalCoins, total_coins);
    // With 500 coins and 3 kits, a pack of 5 for 200 leaves 300 coins and 8 kits. The saturating
    // sum stops at the limit of int instead of wrapping to a negative count.
    count = engine::mathf::saturating_add(count, offer->number_of_items);
    prefs.set_int(key, count);
    // Reading back what was just stored carries the new balance and count to the labels and the
    // HUD.
    get_count_of_items();
  }
  menu_actions::Click(engine());
}

void store_selection::button_item_clicked(int no) {
  // The old tab loses its highlight before the new one gains it, so clicking the tab that is
  // already chosen leaves it highlighted.
  if (previous_num >= 0) SetTabLook(previous_num, Normal_Sprite);
  previous_num = no;
  SetTabLook(no, Selected_Sprite);
  // open only shows panels and hides none, so the offers of the previous category must be hidden
  // first.
  dis_all_panels();
  open(no);
  menu_actions::Click(engine());
}

void store_selection::open(int no) {
  switch (no) {
    case kMedicTab:
      SetAll(medic_panels, true);
      break;
    case kPowerTab:
      SetAll(power_panels, true);
      break;
    case kButtKickTab:
      SetAll(Butt_Kick_Panels, true);
      break;
    // An unknown number shows nothing; after button_item_clicked has hidden all offers, the store
    // is left without any.
    default:
      break;
  }
}

void store_selection::open_power(int no) {
  menu_actions::Click(engine());
  SetAll(power_panels, false);
  SetAll(medic_panels, false);
  // Here `no` is a position in the offer array, counted from 0, not a tab number. With a position
  // outside the array, all power and medic offers stay hidden.
  SetOne(power_panels, no, true);
}

void store_selection::open_medic(int no) {
  menu_actions::Click(engine());
  SetAll(power_panels, false);
  SetAll(medic_panels, false);
  SetOne(medic_panels, no, true);
}

void store_selection::disable_All() {
  dis_all_panels();
  for (int no = 0; no < static_cast<int>(Panels.size()); ++no)
    SetTabLook(no, Normal_Sprite);
}

void store_selection::dis_all_panels() {
  SetAll(medic_panels, false);
  SetAll(power_panels, false);
  SetAll(Butt_Kick_Panels, false);
}

void store_selection::back_pressed() {
  // Hiding the object also leads to on_disable, which lets game time run again.
  object().set_active(false);
  menu_actions::Click(engine());
}

void store_selection::SetTabLook(int no, const engine::Ref<engine::UiImage>& look) {
  // Covers a Panels array shorter than the tab numbers, and a previous_num set in the scene to a
  // tab that does not exist.
  if (no < 0 || no >= static_cast<int>(Panels.size())) return;
  shop_rules::TakeLook(Panels[no].get(), look.get());
}

void register_store_selection_types(engine::TypeRegistry& registry) {
  registry.add<store_selection>();
}

}  // namespace game
