#pragma once
// Class-wide data of the main menu's controller, main_menu_1: what a level tells the next visit
// of the main menu (open at the level selection) and the mission chosen there. The controller
// reads and clears it when the main menu opens.

namespace game {

// One per running game: engine.statics<MainMenuStatics>().
struct MainMenuStatics {
  bool coming_from_inner_scene = false;
  int mission_no = 0;
};

}  // namespace game
