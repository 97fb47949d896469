#pragma once
// Weapon_selection: the weapon screen, opened over the fighter screen. One sub-panel per
// weapon (picture, upgrade rows, price and buy button while locked) and a row of name buttons
// of which the shown weapon's is highlighted. Showing the screen, buying a weapon and its
// "equip" button store the weapon the fighter carries into levels.

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/ui/ui_image.h"

namespace game {

class Weapon_selection : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "Weapon_selection";
  static void bind(engine::TypeBuilder<Weapon_selection>& type);

  void start() override;
  void on_enable() override;

  void weapon_btn_click(int i);
  void next_weapon_btn_click();
  void prev_weapon_btn_click();
  // Buys the shown weapon for the price written on `coins_req`'s text.
  void buy_weapon(engine::SceneObject* coins_req);
  // Selects the shown weapon; `obj`'s image takes the highlighted look. The screen stays.
  void next_pressed(engine::SceneObject* obj);
  void back_pressed();
  void activate_weapon();
  void set_game_data_values();
  void disable_all();
  // Every value display shows its stored count again.
  void show_total_coins();

  std::vector<engine::ObjectRef> guns;  // sub-panels by weapon number; index 0 unused
  std::vector<engine::Ref<engine::UiImage>> name_btns;
  engine::Ref<engine::UiImage> name_red_image;
  engine::Ref<engine::UiImage> name_black_image;
  int total_weapons = 6;
  int current_weapon = 0;
  engine::ObjectRef not_enough_coinobj;
  engine::ObjectRef character_selection_panel;

 private:
  void Show(int n);
  void HighlightName(int n);
  void Click();
};

void register_weapon_selection_types(engine::TypeRegistry& registry);

}  // namespace game
