// A keyboard player from the very first start to a won level and back, never touching the
// mouse: the consent card, the language, the main panel, the fighter screen, the level grid,
// the tap-to-start panel, the fight (played by the level bot, which plays through keys) and
// the success panel's "next" back to the level grid.

#include <gtest/gtest.h>

#include <string>

#include "bot/level_bot.h"
#include "engine/input/input_system.h"
#include "engine/platform/int_store.h"
#include "engine/platform/local_ad_mediation.h"
#include "level/game_manager.h"
#include "level/game_starter.h"
#include "menus/main_menu_controller.h"
#include "support/scene_input.h"
#include "support/world_fixture.h"

namespace {

class KeyboardPlayer : public testing_support::WorldTest {
 protected:
  void Key(const std::string& key) { testing_support::TapKey(world(), key); }
  // Tab round the reachable buttons until `name` holds the focus, then press Enter.
  void Choose(const std::string& name) {
    ASSERT_TRUE(testing_support::TabTo(world(), name))
        << name << "; the focus is on " << testing_support::FocusedName(world());
    Key("return");
  }
  bool InScene(const char* root) { return world().find(root) != nullptr; }
};

TEST_F(KeyboardPlayer, FromTheFirstStartToAWonLevelAndBackWithoutTheMouse) {
  make_engine(game_assets(), 1.0 / 60.0, 3);
  install_game_systems();
  // An advert service with no consent recorded yet: the first start asks for it.
  world().add_system(std::make_unique<engine::LocalAdMediation>(
      engine::LocalAdsConfig{}, engine::IntStore::in_memory(), [] { return 0.0; },
      [] { return false; }));
  const game::LevelBot& bot = game::install_level_bot(world(), 3);
  ASSERT_TRUE(world().load_scene("preloading"));
  step_seconds(0.5);
  Choose("Accept");  // the consent card
  step_seconds(8);   // the loading bar
  ASSERT_TRUE(InScene("Menu")) << "the main menu opened";
  Choose("Language1");  // a first start asks for the language
  Choose("PlayButton");
  Choose("PlayButton");  // the owned fighter's PLAY, on the fighter screen
  Choose("Level1");
  step_seconds(2);
  // The level scene is up behind its start panel (level 1's intro brings the fighter later).
  ASSERT_NE(world().find_object_of_type<game::game_starter>(), nullptr) << "the level scene is up";
  Key("return");  // the information card of a first level 1
  Key("return");  // the tap-to-start panel
  ASSERT_GT(world().time().time_scale(), 0.0) << "the intro, then the fight, is on";

  for (int frame = 0; frame < 60 * 300 && !(bot.finished() && bot.frames_since_end() > 90); ++frame)
    step();
  ASSERT_EQ(game::GameManager::Statics(world()).result, game::LevelResult::kWon);
  Choose("NextButton");
  step_seconds(4);
  auto* menu = world().find_object_of_type<game::main_menu_1>();
  ASSERT_NE(menu, nullptr) << "back in the main menu";
  EXPECT_TRUE(menu->level_selection_panel->active_in_hierarchy()) << "at the level grid";
}

}  // namespace
