// The main menu without a pointer: the arrows and Enter open its panels, the fighter and weapon
// screens and pick a level, share, answer the enjoy-the-game question, Escape (or the gamepad's
// B) backs out of each panel, and Escape on the main panel asks whether to leave rather than
// leaving.

#include <gtest/gtest.h>

#include <string>

#include "engine/input/input_system.h"
#include "engine/platform/application.h"
#include "engine/platform/preferences.h"
#include "level/game_starter.h"
#include "menus/main_menu_controller.h"
#include "progress/game_data.h"
#include "support/scene_input.h"
#include "support/scripted_share.h"
#include "support/world_fixture.h"

namespace {

using game::main_menu_1;

class MenuKeys : public testing_support::WorldTest {
 protected:
  // A later visit: the language is chosen, so the menu opens on its main panel.
  void Open() {
    make_engine(game_assets());
    install_game_systems();
    engine::preferences(world()).set_int("language_selected", 1);
    ASSERT_TRUE(world().load_scene("main_menu"));
    step(2);
    menu_ = world().find("Menu")->get_component<main_menu_1>();
    ASSERT_NE(menu_, nullptr);
  }
  void Key(const std::string& key) { testing_support::TapKey(world(), key); }
  bool TabTo(const std::string& name) { return testing_support::TabTo(world(), name); }
  static bool Shown(const engine::ObjectRef& o) { return o && o->active_in_hierarchy(); }

  main_menu_1* menu_ = nullptr;
};

struct PanelCase {
  const char* label;
  const char* button;  // on the main panel
  engine::ObjectRef main_menu_1::*panel;
};

class EscapeBacksOut : public MenuKeys, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(EscapeBacksOut, OfThePanelItsButtonOpened) {
  Open();
  ASSERT_TRUE(TabTo(GetParam().button));
  Key("return");
  ASSERT_TRUE(Shown(menu_->*GetParam().panel)) << "Enter opened it";
  Key("escape");
  EXPECT_FALSE(Shown(menu_->*GetParam().panel));
  EXPECT_TRUE(Shown(menu_->main_menu_panel));
}

INSTANTIATE_TEST_SUITE_P(
    Panels, EscapeBacksOut,
    ::testing::Values(PanelCase{"Settings", "SettingsButton", &main_menu_1::setting_menu_panel},
                      PanelCase{"Store", "StoreButton", &main_menu_1::store_panel},
                      PanelCase{"Fighters", "PlayButton", &main_menu_1::character_selection}),
    [](const auto& c) { return std::string(c.param.label); });

TEST_F(MenuKeys, EscapeOnTheMainPanelAsksBeforeLeaving) {
  Open();
  engine::preferences(world()).set_int("yes_no_rate_us", -1);  // as a first start stores it
  Key("escape");
  EXPECT_TRUE(Shown(menu_->rate_us_panel)) << "the leaving prompt";
  EXPECT_FALSE(engine::application(world()).quit_requested());
}

TEST_F(MenuKeys, TheShareButtonAndTheEnjoyQuestionAnswerToKeys) {
  Open();
  auto& share = world().add_system(std::make_unique<testing_support::ScriptedShare>());
  engine::preferences(world()).set_int("yes_no_rate_us", -1);
  ASSERT_TRUE(TabTo("ShareButton"));
  Key("return");
  EXPECT_EQ(share.asked, 1);
  Key("escape");
  ASSERT_TRUE(Shown(menu_->want_to_rate)) << "the question, in front of the rating";
  ASSERT_TRUE(TabTo("YesButton"));
  EXPECT_FALSE(TabTo("QuitButton")) << "the rating's buttons wait behind the question";
  ASSERT_TRUE(TabTo("YesButton"));
  Key("return");
  EXPECT_EQ(engine::preferences(world()).get_int("yes_no_rate_us"), 1);
  EXPECT_FALSE(Shown(menu_->want_to_rate));
  EXPECT_TRUE(TabTo("QuitButton")) << "now the rating's";
  Key("escape");
  EXPECT_TRUE(Shown(menu_->main_menu_panel)) << "Escape still goes back, nothing quits";
  EXPECT_FALSE(engine::application(world()).quit_requested());
}

TEST_F(MenuKeys, EscapeBacksOutOfTheWeaponScreenTheGridAndTheFighterScreenInTurn) {
  Open();
  ASSERT_TRUE(TabTo("PlayButton"));
  Key("return");
  ASSERT_TRUE(Shown(menu_->character_selection));
  ASSERT_TRUE(TabTo("WeaponsButton"));
  Key("return");
  ASSERT_TRUE(Shown(menu_->Weapon_Selection));
  Key("escape");
  EXPECT_FALSE(Shown(menu_->Weapon_Selection));
  ASSERT_TRUE(Shown(menu_->character_selection)) << "the weapon screen's own BACK";
  ASSERT_TRUE(TabTo("PlayButton"));  // the owned fighter's
  Key("return");
  ASSERT_TRUE(Shown(menu_->level_selection_panel));
  Key("escape");
  EXPECT_TRUE(Shown(menu_->character_selection));
  Key("escape");
  EXPECT_TRUE(Shown(menu_->main_menu_panel));
}

TEST_F(MenuKeys, ArrowsAndEnterPickALevelFromTheGrid) {
  Open();
  ASSERT_TRUE(TabTo("PlayButton"));
  Key("return");
  ASSERT_TRUE(Shown(menu_->character_selection)) << "PLAY opens the fighter screen";
  ASSERT_TRUE(TabTo("PlayButton"));  // the owned fighter's PLAY
  Key("return");
  ASSERT_TRUE(Shown(menu_->level_selection_panel));
  Key("right");  // the first key focuses the first button on the grid
  ASSERT_TRUE(TabTo("Level1"));
  Key("return");
  EXPECT_EQ(game::game_data::Instance(world()).level_no, 1);
  step_seconds(3);
  // Level 1 waits behind its start panel (its intro brings the fighter after the tap).
  EXPECT_NE(world().find_object_of_type<game::game_starter>(), nullptr)
      << "the level scene is playing";
}

}  // namespace
