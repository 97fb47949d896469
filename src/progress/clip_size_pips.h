#pragma once
// clip_size_controller: the pips of a weapon's clip-size level, stored under
// "weapon_" + number + "_clipsize": pip k shows exactly while k is at most the level, and the
// button offers the next level's price until the last level. The row's `inventory` buys the
// level; its "fill_bar" after an upgrade refreshes these pips too.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/ui/ui_text.h"

namespace game {

class clip_size_controller : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "clip_size_controller";
  static void bind(engine::TypeBuilder<clip_size_controller>& type);

  static constexpr std::string_view kStat = "clipsize";

  void awake() override;
  void on_enable() override { fill_bar(); }

  // Shows the stored level.
  void fill_bar();

  int weapon_number = 1;
  int initial_value = 1;
  int final_value = 3;
  engine::Ref<engine::UiText> upgrade_price_text;
  engine::ObjectRef upgrade_btn;
  std::vector<engine::ObjectRef> blips;  // index 1 upwards
  std::vector<int> upgrade_prices;
  std::string weapon_name;

 private:
  std::string Key() const;
};

}  // namespace game
