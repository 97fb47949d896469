#pragma once
// rate_us_panel: the buttons of the rate-us pop-up, in the main menu (shown on exit) and in a
// level. Rating opens this game's store page and remembers that it did ("rate_us_pressed").

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace game {

class rate_us_panel : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "rate_us_panel";
  static void bind(engine::TypeBuilder<rate_us_panel>& type);

  // Main menu: rate, and take the banner away.
  void rate_us_pressed();
  // Level: rate, and close the pop-up.
  void rate_us_ingame_pressed();
  void close_ingame_pressed();
  // The main menu shows this pop-up on the way out: closing it quits.
  void close_main_menu_pressed();
  void Show_Banner();
  void Hide_Banner();

 private:
  void Rate();
};

void register_rate_us_panel_types(engine::TypeRegistry& registry);

}  // namespace game
