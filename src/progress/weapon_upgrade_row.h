#pragma once
// inventory: one upgrade row of a weapon (clip size, damage, zoom or stability). Its level is
// stored under "weapon_" + number + "_" + stat, starts at `initial_value` and is bought level
// by level up to `final_value`; the bar fills a fifth per level and the button offers the next
// level's price until the last level is reached. An upgrade refreshes every display of the row
// ("fill_bar" to the row's object, which the clip-size pips answer too) and the coin labels.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace game {

class inventory : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "inventory";
  static void bind(engine::TypeBuilder<inventory>& type);

  static constexpr float kBarPerLevel = 0.2f;
  // The weapon screen's object, under this row's root, told to refresh the coin labels.
  static constexpr std::string_view kWeaponScreen = "Weapon_Selection";

  void awake() override;
  void on_enable() override { fill_bar(); }

  void upgrade_pressed();
  void fill_bar();

  std::string inventory_name;
  int weapon_number = 1;
  int initial_value = 1;
  int final_value = 3;
  std::vector<int> upgrade_prices;  // price of reaching level k at index k
  engine::Ref<engine::UiText> upgrade_price_text;
  engine::ObjectRef upgrade_btn;
  engine::Ref<engine::UiImage> bar_image;
  engine::ObjectRef not_enough_coinobj;
  std::string weapon_name;
  int next_invent_no = 0;
};

// The next level's offer of an upgrade display: the button and its price while `level` is
// below `final_value`, neither at the last level. False (logged once) when no price is
// authored for the next level, which hides the button too.
bool ShowUpgradeOffer(engine::Engine& engine, int level, int final_value,
                      const std::vector<int>& prices, engine::UiText* price_text,
                      const engine::ObjectRef& button, std::string_view key);

}  // namespace game
