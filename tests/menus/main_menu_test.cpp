// The main menu scene as a player meets it: the first start asks for a language, a level's
// "next" comes back to the level grid, "home" to the main panel; the grid's covers follow the
// unlocked levels; a level button stores its level, freezes time and loads the level scene;
// the exit button and the rate-us answer; the music and sound toggles.

#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/platform/application.h"
#include "engine/platform/preferences.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text.h"
#include "menus/level_selection_locking.h"
#include "menus/main_menu_controller.h"
#include "menus/main_menu_statics.h"
#include "menus/set_level_no.h"
#include "menus/ui_pulse.h"
#include "progress/game_data.h"
#include "support/message_recorder.h"
#include "support/world_fixture.h"

namespace {

using game::main_menu_1;

// The fixture works on the real scene: a test stores preferences and the return flag, calls
// Open(), then taps widgets where they lie on the screen. Taps therefore pass through the UI
// system and the scene's own button wiring, not straight into the handlers.
class MainMenuSceneTest : public testing_support::WorldTest {
 protected:
  MainMenuSceneTest() {
    make_engine(game_assets());
    install_game_systems();
    testing_support::RegisterMessageRecorder();
  }

  engine::Preferences& prefs() { return engine::preferences(world()); }

  // Loads the menu and runs its first frame, with recorders on the menu and the camera.
  void Open() {
    // ASSERT leaves only the function it stands in, which must return void; that is why Open()
    // hands its results over through the members below.
    ASSERT_TRUE(world().load_scene("main_menu"));
    menu_ = world().find("Menu")->get_component<main_menu_1>();
    ASSERT_NE(menu_, nullptr);
    // Recorders go on after loading but before the first step, early enough to catch what the menu
    // sends as it starts, such as "Show_Banner".
    menu_calls_ = &menu_->object().add_component<testing_support::MessageRecorder>();
    camera_calls_ = &world().find("Main Camera")->add_component<testing_support::MessageRecorder>();
    step();
  }

  // Looks at the object's own flag, not its parents', and counts an empty reference as not shown.
  static bool Shown(const engine::ObjectRef& o) { return o.get() && o.get()->active_self(); }
  // The level grid the screen shows (on this wide screen, the grid of all 21).
  game::level_selection_locking& Grid() {
    // The panel holds a grid for each presentation, and true includes the inactive ones; the one
    // active in the hierarchy is what the player sees.
    const auto grids = menu_->level_selection_panel.get()
                           ->get_components_in_children<game::level_selection_locking>(true);
    for (auto* grid : grids) {
      if (grid->object().active_in_hierarchy()) return *grid;
    }
    ADD_FAILURE() << "no level grid shown";
    // Reached only after the failure is recorded; it gives the caller something to refer to,
    // provided the panel has at least one grid.
    return *grids.front();
  }
  engine::SceneObject& LevelButton(int k) {
    // Levels count from 1 and are used directly as the index, so level 21 needs a list of at least
    // 22 entries and entry 0 is not a level.
    return *Grid().unlocked_levels[static_cast<size_t>(k)].get();
  }
  // The cover of level k shares its index with the button of level k.
  engine::SceneObject& Cover(int k) { return *Grid().locked_levels[static_cast<size_t>(k)].get(); }

  // A finger down and up on the middle of `widget`, a frame each.
  void Tap(const engine::SceneObject& widget) {
    // The point is taken once, before the press, so the release lands on the same spot even if the
    // widget moves or changes size in between.
    const engine::Vec2 at = widget.get_component<engine::UiRect>()->screen_rect().center();
    auto* ui = world().system<engine::UiSystem>();
    ui->pointer_down(0, at);
    step();
    ui->pointer_up(0, at);
    // This last step gives the click's effects a frame to settle before the test looks at them.
    step();
  }

  // Refilled by each Open(), since loading the scene again brings new objects and new, empty
  // recorders.
  main_menu_1* menu_ = nullptr;
  testing_support::MessageRecorder* menu_calls_ = nullptr;
  testing_support::MessageRecorder* camera_calls_ = nullptr;
};

// A warning fails the test just as an error does, and the offending line is printed.
TEST_F(MainMenuSceneTest, TheSceneLoadsWithoutComplaint) {
  Open();
  // Running on past the first frame also catches complaints from updates, not only those from
  // loading.
  step(30);
  for (const engine::LogLine& line : log().lines()) {
    EXPECT_NE(line.level, engine::LogLevel::kError) << line.text;
    EXPECT_NE(line.level, engine::LogLevel::kWarning) << line.text;
  }
  EXPECT_EQ(world().time().time_scale(), 1);
}

// With nothing stored, the menu writes 1 as the language at once and still asks, so later screens
// find a valid language even before the player answers.
TEST_F(MainMenuSceneTest, AFirstStartAsksForTheLanguageWithEnglishStored) {
  Open();
  EXPECT_EQ(prefs().get_int("language_selected"), 1);
  EXPECT_TRUE(Shown(menu_->languages_panel));
  EXPECT_FALSE(Shown(menu_->main_menu_panel));
  EXPECT_EQ(menu_calls_->count("Show_Banner"), 1);
  // The defaults the menu creates for the screens after it.
  EXPECT_EQ(prefs().get_string("Music"), "no");
  EXPECT_EQ(prefs().get_string("Sound"), "no");
  // Only the presence of these two keys is checked, not their values. Keys are matched letter by
  // letter, so the spelling must stay as the menu writes it.
  EXPECT_TRUE(prefs().has_key("Player_Medic"));
  EXPECT_TRUE(prefs().has_key("Intant_Power_Kill"));
}

// Each row is a first start of its own. Choosing 3, for instance, stores 3, closes the choice and
// shows "Oyna" on the play button.
TEST_F(MainMenuSceneTest, ChoosingALanguageStoresItAndShowsTheMainPanelInIt) {
  const struct {
    int language;
    const char* play;
    const char* coins;  // the word beside the coin count, which never hides
  } cases[] = {{3, "Oyna", "Jetonlar"},
               {4, "Играть", "Монеты"},
               {6, "Jugar", "Monedas"},
               {9, "プレイ", "コイン"},
               {1, "PLAY", "COINS"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    // Clearing the preferences brings the language choice back; with the previous row's language
    // still stored, the menu would open the main panel instead.
    prefs().delete_all();
    Open();
    // The number in the child's name is the number that gets stored, so the name leads from the
    // table to the button.
    engine::SceneObject* choice =
        menu_->languages_panel.get()->find_child("Language" + std::to_string(c.language));
    ASSERT_NE(choice, nullptr);
    Tap(*choice);
    EXPECT_EQ(prefs().get_int("language_selected"), c.language);
    EXPECT_FALSE(Shown(menu_->languages_panel));
    ASSERT_TRUE(Shown(menu_->main_menu_panel));
    auto* play = menu_->main_menu_panel.get()->find_child("PlayButton/Label");
    EXPECT_EQ(play->get_component<engine::UiText>()->get_text(), c.play);
    // The coin word is already on screen when the language changes, so it has to be translated in
    // place and not merely when a panel opens.
    auto* coins = world().find("Menu/TopBar/Coins/Word")->get_component<engine::UiText>();
    EXPECT_EQ(coins->get_text(), c.coins);
    EXPECT_GE(camera_calls_->count("Click"), 1);
  }
}

// The flag left by an inner scene picks the panel: false opens the main one, true the level grid.
// In both cases a stored language keeps the choice of languages away.
TEST_F(MainMenuSceneTest, ALaterVisitOpensTheMainPanelAndANextFromALevelTheGrid) {
  const struct {
    bool coming_from_inner_scene;
    bool main_panel;
    bool level_grid;
  } cases[] = {{false, true, false}, {true, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.coming_from_inner_scene);
    // 6 is used because a first start stores 1; if the menu overwrote the language on a later
    // visit, the check further down would notice.
    prefs().set_int("language_selected", 6);
    world().statics<game::MainMenuStatics>().coming_from_inner_scene = c.coming_from_inner_scene;
    Open();
    EXPECT_EQ(Shown(menu_->main_menu_panel), c.main_panel);
    EXPECT_EQ(Shown(menu_->level_selection_panel), c.level_grid);
    EXPECT_FALSE(Shown(menu_->languages_panel));
    // The menu uses the flag up, so the next ordinary visit opens the main panel again.
    EXPECT_FALSE(world().statics<game::MainMenuStatics>().coming_from_inner_scene);
    EXPECT_EQ(prefs().get_int("language_selected"), 6);  // the choice stands
    EXPECT_EQ(menu_calls_->count("Show_Banner"), 0);
  }
}

// Walks the whole path forward and back: main panel, fighter screen, level grid, fighter screen,
// main panel. At each stop the panel left behind must be hidden as well.
TEST_F(MainMenuSceneTest, PlayOpensTheFighterScreenAndPutsTheDecorationsAway) {
  prefs().set_int("language_selected", 1);
  Open();
  Tap(*menu_->main_menu_panel.get()->find_child("PlayButton"));
  EXPECT_FALSE(Shown(menu_->main_menu_panel));
  EXPECT_TRUE(Shown(menu_->character_selection));
  // The size is asserted first because the next line reads the first entry.
  ASSERT_EQ(menu_->anim.size(), 1u);
  EXPECT_FALSE(Shown(menu_->anim[0]));
  // The owned fighter's PLAY opens the grid; back from the grid is the fighter screen again.
  Tap(*menu_->character_selection.get()->find_child("Fighter1/Owned/PlayButton"));
  EXPECT_FALSE(Shown(menu_->character_selection));
  EXPECT_TRUE(Shown(menu_->level_selection_panel));
  Tap(*menu_->level_selection_panel.get()->find_child("BackButton"));
  EXPECT_TRUE(Shown(menu_->character_selection));
  EXPECT_FALSE(Shown(menu_->level_selection_panel));
  Tap(*menu_->character_selection.get()->find_child("BackButton"));
  EXPECT_TRUE(Shown(menu_->main_menu_panel));
  EXPECT_FALSE(Shown(menu_->character_selection));
}

// For each level exactly one of button and cover is active. With 7 unlocked, button 7 and cover 8
// show, and only level 7 has its animator running.
TEST_F(MainMenuSceneTest, TheGridCoversEveryLevelAboveTheUnlockedOnesAndPulsesTheNewest) {
  // The counts take in both ends and one beyond: at 21 no cover is left, and at 22 all buttons
  // show but none pulses, since no level equals 22.
  for (int unlocked : {1, 7, 20, 21, 22}) {
    SCOPED_TRACE(unlocked);
    prefs().delete_all();
    prefs().set_int("language_selected", 1);
    prefs().set_int("levels_unlocked", unlocked);
    // Set again on each round because the menu clears it when it opens.
    world().statics<game::MainMenuStatics>().coming_from_inner_scene = true;
    Open();
    ASSERT_TRUE(Shown(menu_->level_selection_panel));
    for (int k = 1; k <= 21; ++k) {
      SCOPED_TRACE(k);
      EXPECT_EQ(LevelButton(k).active_self(), k <= unlocked);
      EXPECT_EQ(Cover(k).active_self(), k > unlocked);
      EXPECT_EQ(LevelButton(k).get_component<game::SetLevelNo>()->LevelNum, k);
      auto* animator = LevelButton(k).get_component<engine::Animator>();
      const bool newest = k == unlocked;
      EXPECT_EQ(animator->enabled(), newest);
      // The parameter is checked only on the running animator; for the others it is enough that
      // they are disabled.
      if (newest) {
        EXPECT_TRUE(animator->get_bool("unlocked"));
      }
    }
  }
}

// The grid test checks the animator's state, this one what it does to the picture: the newest
// button must change colour while an older one stays still.
TEST_F(MainMenuSceneTest, TheNewestLevelVisiblyPulses) {
  prefs().set_int("language_selected", 1);
  // Two unlocked levels give one of each kind, level 2 as the newest and level 1 for comparison.
  prefs().set_int("levels_unlocked", 2);
  world().statics<game::MainMenuStatics>().coming_from_inner_scene = true;
  Open();
  auto* newest = LevelButton(2).get_component<engine::UiImage>();
  auto* other = LevelButton(1).get_component<engine::UiImage>();
  // The colour of the still button serves as the resting colour for both.
  const engine::Color own = other->color;
  bool changed = false;
  for (int frame = 0; frame < 60; ++frame) {
    step();
    // Gathered over all frames, because a pulse passes through its resting colour and a single
    // look could miss the change.
    changed |= !(newest->color == own);
    EXPECT_EQ(other->color, own);
  }
  EXPECT_TRUE(changed);
}

// Follows a level from the tap to the running scene. Level 3 is neither the first nor the newest
// of the five unlocked, so a fixed or default choice would be noticed.
TEST_F(MainMenuSceneTest, ALevelButtonStoresItsLevelFreezesTimeAndLoadsTheLevelScene) {
  prefs().set_int("language_selected", 1);
  prefs().set_int("levels_unlocked", 5);
  world().statics<game::MainMenuStatics>().coming_from_inner_scene = true;
  Open();
  engine::SceneObject* loading = menu_->loading_panel.get();
  // Added before the tap, so that the message sent when loading starts is recorded.
  auto& loading_calls = loading->add_component<testing_support::MessageRecorder>();
  Tap(LevelButton(3));
  EXPECT_EQ(game::game_data::Instance(world()).level_no, 3);
  EXPECT_EQ(menu_->level_no, 3);
  EXPECT_EQ(world().time().time_scale(), 0);
  // The 1 is the scene to load, not the level: the tapped level is 3, and it travels separately in
  // the game data.
  EXPECT_EQ(loading_calls.count("start_loading 1"), 1);
  EXPECT_FALSE(Shown(menu_->level_selection_panel));
  // The level scene loads behind the panel and takes over, at the chosen level.
  for (int frame = 0; frame < 300 && world().active_scene_name() != "1"; ++frame)
    step();
  EXPECT_EQ(world().active_scene_name(), "1");
  // The chosen level has to survive the change of scene, because the level scene is the same
  // whichever level was tapped.
  EXPECT_EQ(game::game_data::Instance(world()).level_no, 3);
}

// With five levels unlocked, 6 is the first covered one. Tapping it makes the locked sound and
// leaves level, time and panels alone.
TEST_F(MainMenuSceneTest, ACoveredLevelOnlySoundsLocked) {
  prefs().set_int("language_selected", 1);
  prefs().set_int("levels_unlocked", 5);
  world().statics<game::MainMenuStatics>().coming_from_inner_scene = true;
  Open();
  Tap(Cover(6));
  EXPECT_EQ(camera_calls_->count("LockedClick"), 1);
  // Still the value held before any level is chosen; 6 here would mean the cover had stored its
  // level.
  EXPECT_EQ(game::game_data::Instance(world()).level_no, 1);
  EXPECT_EQ(world().time().time_scale(), 1);
  EXPECT_TRUE(Shown(menu_->level_selection_panel));
  EXPECT_FALSE(Shown(menu_->loading_panel));
}

// The stored word says muted while the labels say on or off, so "no" goes with a green On and
// "yes" with a green Off.
TEST_F(MainMenuSceneTest, TheMusicAndSoundTogglesStoreTheStateAndColourTheirLabels) {
  prefs().set_int("language_selected", 1);
  Open();
  menu_->setting_btn_pressed();
  step();
  ASSERT_TRUE(Shown(menu_->setting_menu_panel));
  // Opening the settings sends one ad message, counted before the toggles are touched.
  EXPECT_EQ(menu_calls_->count("show_ad_with_date_checker"), 1);
  const struct {
    const char* row;
    const char* key;
  } rows[] = {{"Music/Toggle", "Music"}, {"Sound/Toggle", "Sound"}};
  auto* camera_source = world().find("Main Camera")->get_component<engine::AudioSource>();
  for (const auto& r : rows) {
    SCOPED_TRACE(r.row);
    engine::SceneObject* toggle = menu_->setting_menu_panel.get()->find_child(r.row);
    ASSERT_NE(toggle, nullptr);
    // Reads the colour afresh on each call, so the same line can check a label before and after a
    // tap.
    auto colour = [toggle](const char* label) {
      return toggle->find_child(std::string(label) + "/Text")
          ->get_component<engine::UiText>()
          ->color;
    };
    const engine::Color green{0, 1, 0, 1};
    const engine::Color white = engine::Color::white();
    EXPECT_EQ(colour("On"), green);
    EXPECT_EQ(colour("Off"), white);
    Tap(*toggle);
    EXPECT_EQ(prefs().get_string(r.key), "yes");
    // The clicks come from the camera's effect source, which is muted with the sound.
    EXPECT_EQ(camera_source->mute, std::string(r.key) == "Sound");
    EXPECT_EQ(colour("On"), white);
    EXPECT_EQ(colour("Off"), green);
    // The second tap restores the first state, so the Sound row starts with the music playing
    // again and the camera's mute can be put down to the sound alone.
    Tap(*toggle);
    EXPECT_EQ(prefs().get_string(r.key), "no");
    EXPECT_EQ(colour("On"), green);
  }
}

// The stored amount must reach both the text on screen, written as plain digits, and the menu's
// own total_coins.
TEST_F(MainMenuSceneTest, TheCoinDisplayShowsTheStoredCoins) {
  prefs().set_int("language_selected", 1);
  prefs().set_int("total_coins", 1234);
  Open();
  auto* count = world().find("Menu/TopBar/Coins/Count")->get_component<engine::UiText>();
  EXPECT_EQ(count->get_text(), "1234");
  EXPECT_EQ(menu_->total_coins, 1234);
}

}  // namespace
