/*
 * Runs the screen where fighters are browsed, bought and chosen, keeping a sub-panel from guns and
 * a showroom model in step with current_character. The stepping and picking methods change that
 * number and call ShowFighter, which shows both. Opening the screen takes the number from
 * game_data; a purchase or Leave writes it back, while browsing alone does not. The model belongs
 * to the showroom, not to this object, so each way out also has to switch it off.
 */
#include "progress/character_selection.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/platform/preferences.h"
#include "menus/menu_actions.h"
#include "progress/character_showroom.h"
#include "progress/characters_lock_unlock.h"
#include "progress/game_data.h"
#include "progress/pref_keys.h"
#include "progress/rotating_characters.h"
#include "progress/shop_rules.h"
#include "progress/stored_count_label.h"
#include "progress/weapon_selection.h"
#include "promo/banner_manager.h"

namespace game {

using shop_rules::HidePanels;
using shop_rules::SetPanel;

void character_selection::bind(engine::TypeBuilder<character_selection>& type) {
  type.field("guns", &character_selection::guns, "sub-panels by fighter number (index 0 unused)")
      .field("total_characters", &character_selection::total_characters,
             "number of fighters; stepping wraps after it")
      .field("current_character", &character_selection::current_character, "fighter shown")
      .field("not_enough_coinobj", &character_selection::not_enough_coinobj,
             "notice that the coins do not suffice")
      .field("LevelSelectionPanel", &character_selection::LevelSelectionPanel,
             "opened when leaving towards play")
      .field("charac_env", &character_selection::charac_env,
             "the showroom; found by the tag \"characters\" when unset")
      .operation("Next_CharacterBtn_Clicked", &character_selection::Next_CharacterBtn_Clicked)
      .operation("next_character_btn_click", &character_selection::next_character_btn_click)
      .operation("charcter_btn_pressed", &character_selection::charcter_btn_pressed)
      .operation("Prev_CharacterBtn_Clicked", &character_selection::Prev_CharacterBtn_Clicked)
      .operation("prev_character_btn_click", &character_selection::prev_character_btn_click)
      .operation("character_btn_click", &character_selection::character_btn_click)
      .operation("Character_Btn_Clicked", &character_selection::Character_Btn_Clicked)
      .operation("buy_character", &character_selection::buy_character)
      .operation("next_pressed", &character_selection::next_pressed)
      .operation("next_pressed_G3", &character_selection::next_pressed_G3)
      .operation("back_pressed", &character_selection::back_pressed)
      .operation("activate_character", &character_selection::activate_character)
      .operation("Enable_EveryThing", &character_selection::Enable_EveryThing)
      .operation("Disable_EveryThing", &character_selection::Disable_EveryThing)
      .operation("disable_all", &character_selection::disable_all)
      .operation("set_game_data_values", &character_selection::set_game_data_values)
      .operation("show_total_coins", &character_selection::show_total_coins)
      .operation("make_character_enable", &character_selection::make_character_enable)
      .operation("make_character_disable", &character_selection::make_character_disable);
}

void character_selection::start() {
  shop_rules::ReportMissingPanels(engine(), guns, total_characters, "character_selection");
  // Looked up here mainly to report a missing showroom; the screen then works with its panels
  // alone.
  if (!Showroom())
    engine().log().once(engine::LogLevel::kWarning,
                        "character_selection: no showroom tagged \"characters\"");
}

void character_selection::on_enable() {
  disable_all();
  show_values::ShowAll(engine());
  // Opens on the fighter stored in game_data, whichever one was being browsed when the screen was
  // last closed.
  Enable_EveryThing(game_data::Instance(engine()).get_ist_character_no());
}

void character_selection::on_disable() {
  disable_all();
  make_character_disable();
}

characer_selection_env* character_selection::Showroom() {
  // The result is kept once found, and the search is repeated while it is unset, so a showroom
  // that turns up later is still picked up. A tagged object without the component leaves it null.
  if (!charac_env) {
    if (engine::SceneObject* room = engine().find_with_tag(kShowroomTag))
      charac_env = room->get_component<characer_selection_env>();
  }
  return charac_env.get();
}

// current_character must already be n, because make_character_enable takes the model from that
// field and not from the argument.
void character_selection::ShowFighter(int n) {
  SetPanel(guns, n, true);
  make_character_enable();
}

bool character_selection::Covered() const {
  // The weapon screen opens over this one; the 3D model would stand in front of it.
  return engine().find_object_of_type<Weapon_selection>() != nullptr;
}

// --- Stepping and choosing ------------------------------------------------------------------

void character_selection::Next_CharacterBtn_Clicked() {
  disable_all();
  SetPanel(guns, current_character, false);
  current_character = shop_rules::NextNumber(current_character, total_characters);
  ShowFighter(current_character);
  Click();
}

// Does the same as Next_CharacterBtn_Clicked under a second bound name.
void character_selection::next_character_btn_click() {
  Next_CharacterBtn_Clicked();
}

// The number passed in is ignored; the step starts from current_character.
void character_selection::charcter_btn_pressed(int /*Current*/) {
  Next_CharacterBtn_Clicked();
}

void character_selection::Prev_CharacterBtn_Clicked() {
  // The old panel has to be hidden before current_character changes, since that number is the only
  // record of which panel is up.
  SetPanel(guns, current_character, false);
  current_character = shop_rules::PreviousNumber(current_character, total_characters);
  ShowFighter(current_character);
  Click();
}

void character_selection::prev_character_btn_click() {
  // Hides every sub-panel before the step, where Prev_CharacterBtn_Clicked alone hides just the
  // current one.
  disable_all();
  Prev_CharacterBtn_Clicked();
}

void character_selection::character_btn_click(int i) {
  // The number is brought into range before anything is hidden, so the panel, the model and
  // current_character all work from the same corrected value.
  i = shop_rules::UsableNumber(engine(), i, total_characters, "character_selection: fighter");
  SetPanel(guns, current_character, false);
  current_character = i;
  ShowFighter(i);
  Click();
}

void character_selection::Character_Btn_Clicked(int no) {
  no = shop_rules::UsableNumber(engine(), no, total_characters, "character_selection: fighter");
  // Clears all panels, so unlike character_btn_click it does not depend on current_character
  // matching the panel on screen.
  disable_all();
  current_character = no;
  ShowFighter(no);
  Click();
}

// --- Buying ---------------------------------------------------------------------------------

void character_selection::buy_character(engine::SceneObject* coins_req) {
  // With no readable price there is neither a purchase nor a notice, only the click.
  const std::optional<int> price = shop_rules::PriceIn(engine(), coins_req, "character_selection");
  // Payment comes before any write, so a refused one leaves the unlock and the selection as they
  // were.
  if (price && shop_rules::Pay(engine(), *price)) {
    auto& prefs = engine::preferences(engine());
    prefs.set_int(pref_keys::characters_unlocked(current_character), 1);
    // The selection is kept both in game_data and under its own preference key; both are set here
    // so that they agree.
    game_data::Instance(engine()).set_ist_character_no(current_character);
    prefs.set_int(pref_keys::kCharacterSelected, current_character);
    // Reads the fighter back from game_data, so it has to come after the new number is stored
    // there.
    activate_character();
    Enable_EveryThing(current_character);
    // Runs after the payment, so the labels show the counts as they stand once the price is taken.
    show_values::ShowAll(engine());
  } else if (price && not_enough_coinobj) {
    disable_all();
    make_character_disable();  // the notice shows where the model stands
    engine::set_active(not_enough_coinobj, true);
  }
  Click();
}

// --- Leaving --------------------------------------------------------------------------------

void character_selection::next_pressed(engine::SceneObject* /*obj*/) {
  Leave(/*with_banner=*/true);
}

// Differs from next_pressed only in leaving the banner alone.
void character_selection::next_pressed_G3(engine::SceneObject* /*obj*/) {
  Leave(/*with_banner=*/false);
}

void character_selection::Leave(bool with_banner) {
  disable_all();
  // Stores the fighter on screen as the choice before the level panel opens.
  set_game_data_values();
  object().set_active(false);
  if (with_banner) BannerManager::Instance(engine()).Show_Banner();
  make_character_disable();
  engine::set_active(LevelSelectionPanel, true);
  Click();
}

// Nothing is stored on the way back, so game_data keeps the earlier choice and on_enable returns
// to it next time.
void character_selection::back_pressed() {
  BannerManager::Instance(engine()).Hide_Banner();
  object().set_active(false);
  make_character_disable();
  Click();
}

// --- Showing --------------------------------------------------------------------------------

void character_selection::activate_character() {
  // Shows only the stored fighter's sub-panel and leaves the model alone; buy_character calls
  // Enable_EveryThing afterwards to bring the model into line.
  disable_all();
  const int n =
      shop_rules::UsableNumber(engine(), game_data::Instance(engine()).get_ist_character_no(),
                               total_characters, "character_selection: stored fighter");
  SetPanel(guns, n, true);
  current_character = n;
}

void character_selection::Enable_EveryThing(int character_number) {
  // A stored number may not fit total_characters, so it is corrected before it becomes
  // current_character and selects a panel and a model.
  current_character = shop_rules::UsableNumber(engine(), character_number, total_characters,
                                               "character_selection: stored fighter");
  disable_all();
  ShowFighter(current_character);
}

void character_selection::Disable_EveryThing() {
  disable_all();
  make_character_disable();
}

// Touches only the sub-panels; the model and current_character stay as they are, so callers that
// want an empty screen also call make_character_disable.
void character_selection::disable_all() {
  HidePanels(guns);
}

void character_selection::set_game_data_values() {
  game_data::Instance(engine()).set_ist_character_no(current_character);
}

void character_selection::show_total_coins() {
  show_values::ShowAll(engine());
}

void character_selection::make_character_enable() {
  characer_selection_env* room = Showroom();
  // While the weapon screen is found, the request is dropped and not remembered; a later call has
  // to show the model.
  if (room && !Covered()) room->make_charater_on(current_character);
}

void character_selection::make_character_disable() {
  // Has no Covered test, unlike make_character_enable, so the model can be put away even while the
  // weapon screen is open.
  if (characer_selection_env* room = Showroom()) room->make_allcharater_off();
}

void character_selection::Click() {
  menu_actions::Click(engine());
}

// Registers three companion types along with the screen, so one call covers all four.
void register_character_selection_types(engine::TypeRegistry& registry) {
  registry.add<character_selection>();
  registry.add<characer_selection_env>();
  registry.add<characters_lock_unlock>();
  registry.add<RotatingCharacters>();
}

}  // namespace game
