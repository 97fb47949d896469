#pragma once
// character_selection: the fighter screen. One sub-panel per fighter (name, price and buy
// button while locked, "selected" once owned) and, in the 3D showroom behind the menu, the
// fighter shown. Stepping and choosing only change what is shown; buying a fighter and leaving
// towards the level selection store the fighter for play.
//
// The showroom model follows the shown fighter on every step, so that the picture never
// disagrees with the name; it is put away whenever a panel that the 3D model would cover
// opens (the weapon screen, the store, the not-enough-coins notice), and stays away while the
// weapon screen covers this one.

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace game {

class characer_selection_env;

class character_selection : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "character_selection";
  static void bind(engine::TypeBuilder<character_selection>& type);

  static constexpr std::string_view kShowroomTag = "characters";

  void start() override;
  void on_enable() override;
  void on_disable() override;

  // Stepping: the next fighter (all three), the previous fighter (both).
  void Next_CharacterBtn_Clicked();
  void next_character_btn_click();
  void charcter_btn_pressed(int Current);
  void Prev_CharacterBtn_Clicked();
  void prev_character_btn_click();
  // Direct choice of fighter `i`.
  void character_btn_click(int i);
  void Character_Btn_Clicked(int no);

  // Buys the shown fighter for the price written on `coins_req`'s text.
  void buy_character(engine::SceneObject* coins_req);

  // Leaving: towards the level selection (with or without the banner), or back.
  void next_pressed(engine::SceneObject* obj);
  void next_pressed_G3(engine::SceneObject* obj);
  void back_pressed();

  void activate_character();
  void Enable_EveryThing(int character_number);
  void Disable_EveryThing();
  void disable_all();
  void set_game_data_values();
  void show_total_coins();
  // The showroom shows the current fighter again, or nothing.
  void make_character_enable();
  void make_character_disable();

  std::vector<engine::ObjectRef> guns;  // sub-panels by fighter number; index 0 unused
  int total_characters = 3;
  int current_character = 1;
  engine::ObjectRef not_enough_coinobj;
  engine::ObjectRef LevelSelectionPanel;
  engine::Ref<characer_selection_env> charac_env;

 private:
  characer_selection_env* Showroom();
  void ShowFighter(int n);
  bool Covered() const;
  void Leave(bool with_banner);
  void Click();
};

void register_character_selection_types(engine::TypeRegistry& registry);

}  // namespace game
