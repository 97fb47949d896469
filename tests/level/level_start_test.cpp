// The level start: what is built when the level wakes, what comes on in the first frame, and
// the tap that hands the game to the player (or plays the intro cutscene first).

#include <gtest/gtest.h>

#include "engine/platform/preferences.h"
#include "level/game_manager.h"
#include "level/game_starter.h"
#include "level/ingame_gui.h"
#include "player/input_manager.h"
#include "player/joy_stick_handler.h"
#include "player/player_combat.h"
#include "progress/game_data.h"
#include "support/message_recorder.h"
#include "support/world_fixture.h"

namespace {

using game::game_starter;

// The fixture builds a level by hand out of mostly hidden objects, so an object found active
// afterwards was switched on by the code under test. A test then moves through the start in order:
// WakeLevel() wakes the starter, step() runs its first frame, and start_the_game() is the tap.
// What each stage did is read from the objects' active flags, the time scale and the messages
// counted in hud_.
class LevelStartTest : public testing_support::WorldTest {
 protected:
  LevelStartTest() { NewWorld(1); }

  // Replaces the whole engine. The seed fixes the random draws, so a layout picked at random is
  // the same on each run. Objects and hud_ from the earlier world must not be used afterwards;
  // call WakeLevel() again first.
  void NewWorld(uint64_t seed) {
    make_engine(game_assets(), 1.0 / 60.0, seed);
    install_game_systems();
    testing_support::RegisterMessageRecorder();
  }

  engine::SceneObject& Hidden(const std::string& name) {
    engine::SceneObject& o = world().create_object(name);
    o.set_active(false);
    return o;
  }

  // A level as a scene would hold it, woken with level `level_no`; `layouts` layout
  // templates named "layout0", "layout1", ...
  game_starter& WakeLevel(int level_no, bool cutscene = false, int layouts = 4) {
    // Set before the starter wakes, because the layout and the info panel are chosen during waking
    // from this number.
    game::game_data::Instance(world()).level_no = level_no;
    engine::SceneObject& gui = world().create_object("gui");
    gui.set_tag("ingamegui");
    gui.add_component<game::IngameGui>();
    gui.add_component<game::GameManager>();
    // Sits on the object tagged "ingamegui", beside the real components, so messages sent to that
    // object can be counted by name.
    hud_ = &gui.add_component<testing_support::MessageRecorder>();

    // Stays hidden while its fields are filled in: a component wakes when its object is activated,
    // and waking already uses these fields.
    engine::SceneObject& starter_object = Hidden("starter");
    // Away from the origin, so a fighter created at a default position would fail the check for x
    // = 3.
    starter_object.set_position({3, 0, 0});
    auto& s = starter_object.add_component<game_starter>();
    s.Env = &Hidden("env");
    s.FightingControls = &Hidden("fighting controls");
    s.ShootingControls = &Hidden("shooting controls");
    s.SkyBoxWithoutCutscene = &Hidden("sky");
    s.SkyBoxWithCutscene = &Hidden("cutscene sky");
    // Created active, unlike its neighbours, so finding it inactive later proves that waking hid
    // it. The joystick flag below starts as true for the same reason.
    s.CutScene = &world().create_object("cutscene");
    s.Is_CutScene = cutscene;
    s.EnemyWaveSystem = &Hidden("waves");
    s.JoyStick = &Hidden("joystick");
    engine::SceneObject& stick = world().create_object("stick");
    stick.add_component<game::Joy_Stick_Handler>().Can_Use_Joystick = true;
    s.Joy_Stick = &stick;
    s.vocals_sound = &Hidden("voice");
    s.camera_obj = &Hidden("camera");
    s.level_start_panel = &Hidden("start panel");
    s.ingame_panel = &Hidden("hud panel");
    s.info = &Hidden("info panel");
    engine::SceneObject* fighter = world().template_prototype("fighter");
    s.PlayerPrefab = {fighter, fighter};  // fighter numbers start at 1
    // The templates are hidden objects in the world itself, which is why Copies() has to leave one
    // object of each name out of its count.
    for (int i = 0; i < layouts; ++i)
      s.levels.push_back(&Hidden("layout" + std::to_string(i)));
    // Wakes the starter. Any field set after this point would come too late for the waking code.
    starter_object.set_active(true);
    return s;
  }

  // Also false for an empty reference, so EXPECT_FALSE(Active(...)) alone does not prove that the
  // object exists.
  bool Active(const engine::ObjectRef& ref) { return ref && ref->active_self(); }
  bool JoystickUsable(game_starter& s) {
    return s.Joy_Stick->get_component<game::Joy_Stick_Handler>()->Can_Use_Joystick;
  }
  // Copies of the layout template named `name` (the template itself not counted).
  int Copies(const std::string& name) {
    // Looks at root objects only and compares whole names, so it relies on a copy being a root
    // that keeps its template's name. One template and one copy give 2 - 1 = 1; a name nobody has
    // gives -1.
    int n = 0;
    for (engine::SceneObject* o : world().root_objects())
      n += o->name() == name;
    return n - 1;
  }
  // Returns the index of the layout with exactly one copy, or -1 if there is none. A second picked
  // layout fails the test, and the later index is then returned.
  int PickedLayout(int layouts) {
    int picked = -1;
    for (int i = 0; i < layouts; ++i) {
      if (Copies("layout" + std::to_string(i)) == 1) {
        EXPECT_EQ(picked, -1) << "two layouts created";
        picked = i;
      }
    }
    return picked;
  }

  // Recorder of the level woken last; null until WakeLevel() has run.
  testing_support::MessageRecorder* hud_ = nullptr;
};

TEST_F(LevelStartTest, WakingBuildsTheLevelFrozenBehindTheStartPanel) {
  game_starter& s = WakeLevel(2);
  EXPECT_EQ(world().time().time_scale(), 0.0);
  EXPECT_TRUE(Active(s.Env));
  EXPECT_TRUE(Active(s.level_start_panel));
  EXPECT_TRUE(Active(s.camera_obj));
  EXPECT_TRUE(Active(s.ingame_panel));
  EXPECT_TRUE(Active(s.SkyBoxWithoutCutscene));
  EXPECT_FALSE(Active(s.SkyBoxWithCutscene));
  EXPECT_FALSE(Active(s.CutScene));
  EXPECT_FALSE(JoystickUsable(s));
  ASSERT_TRUE(s.player);
  EXPECT_NE(s.player->get_component<game::PlayerCombat>(), nullptr);
  EXPECT_FLOAT_EQ(s.player->position().x, 3.0f);  // where the starter stands
  EXPECT_EQ(engine::preferences(world()).get_int("Character_Selected"), 1);
  EXPECT_EQ(world().find_objects_of_type<game::InputManager>().size(), 1u);
  EXPECT_FALSE(Active(s.EnemyWaveSystem));  // not before the first frame
  EXPECT_EQ(game::GameManager::Statics(world()).level_start_count, 1);

  // The frame runs although the time scale is 0, and it must leave time stopped: the game waits
  // for the tap.
  step();  // first frame: camera, joystick and waves on, an interstitial asked for
  EXPECT_TRUE(Active(s.JoyStick));
  EXPECT_TRUE(Active(s.EnemyWaveSystem));
  EXPECT_EQ(hud_->count("show_ad_without_date_checker"), 1);
  EXPECT_EQ(world().time().time_scale(), 0.0);
}

TEST_F(LevelStartTest, TheTapActsOnceAndHandsTheGameToThePlayer) {
  game_starter& s = WakeLevel(2);
  step();
  s.start_the_game();
  // The repeated call stands for a double tap. If it were not ignored, Hide_Banner would be
  // counted twice.
  s.start_the_game();
  EXPECT_EQ(hud_->count("Hide_Banner"), 1);
  EXPECT_FALSE(Active(s.level_start_panel));
  EXPECT_TRUE(Active(s.ingame_panel));
  EXPECT_TRUE(Active(s.vocals_sound));
  EXPECT_TRUE(Active(s.FightingControls));
  EXPECT_FALSE(Active(s.ShootingControls));
  EXPECT_EQ(world().time().time_scale(), 1.0);
  EXPECT_TRUE(JoystickUsable(s));
}

TEST_F(LevelStartTest, LayoutsByLevel) {
  // The layout index equals the level number for levels 1 to 3, so index 0 is not used there;
  // level 21 takes index 4, the last of the five.
  const struct {
    int level_no;
    int expected;
  } cases[] = {{1, 1}, {2, 2}, {3, 3}, {21, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level_no);
    // A fresh world for each case: templates and copies left from the case before carry the same
    // names and would upset the count in Copies().
    NewWorld(1);
    WakeLevel(c.level_no, false, 5);
    EXPECT_EQ(PickedLayout(5), c.expected);
  }
}

TEST_F(LevelStartTest, LaterLevelsDrawAnyLayoutButTheLast) {
  std::vector<int> seen(5, 0);
  // With even draws among four layouts, the chance that one of them is missing after 40 draws is
  // about 4 * 0.75^40, or 4 in 100,000. The seeds are fixed, so the outcome does not change from
  // run to run.
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    NewWorld(seed);
    WakeLevel(5, false, 5);
    const int picked = PickedLayout(5);
    // Must stop the test here: -1 cast to size_t would index far outside the vector.
    ASSERT_GE(picked, 0);
    ++seen[static_cast<size_t>(picked)];
  }
  EXPECT_EQ(seen[4], 0);  // level 21's own layout
  for (int i = 0; i < 4; ++i)
    EXPECT_GT(seen[static_cast<size_t>(i)], 0) << i;
}

TEST_F(LevelStartTest, TheFirstStartOfLevelOneShowsTheInfoPanelOnce) {
  game_starter& first = WakeLevel(1);
  EXPECT_TRUE(Active(first.info));
  EXPECT_EQ(engine::preferences(world()).get_int("info"), 1);
  step();
  EXPECT_EQ(hud_->count("show_ad_without_date_checker"), 0);  // no advert before level 1

  // Wakes a second level in the same world, so the stored "info" value is still there and keeps
  // the new panel hidden.
  game_starter& second = WakeLevel(1);
  EXPECT_FALSE(Active(second.info));
}

TEST_F(LevelStartTest, LevelOneOfACutsceneSceneStartsWithTheCutscene) {
  game_starter& s = WakeLevel(1, /*cutscene=*/true);
  EXPECT_TRUE(Active(s.SkyBoxWithCutscene));
  EXPECT_FALSE(Active(s.SkyBoxWithoutCutscene));
  EXPECT_FALSE(s.player);  // the cutscene's end creates the fighter
  step();
  EXPECT_FALSE(Active(s.EnemyWaveSystem));
  // The same tap takes another path here: time runs for the cutscene, but the joystick and the
  // fighting controls stay withheld.
  s.start_the_game();
  EXPECT_TRUE(Active(s.CutScene));
  EXPECT_EQ(world().time().time_scale(), 1.0);
  EXPECT_FALSE(JoystickUsable(s));
  EXPECT_FALSE(Active(s.FightingControls));
}

TEST_F(LevelStartTest, EverySecondLevelStartRefreshesThePromotions) {
  // Made once, before the first level wakes, so its recorder adds up the messages of all four
  // starts. Refreshes at starts 2 and 4 give the running totals 0, 1, 1, 2.
  engine::SceneObject& ads = world().create_object("ads");
  ads.set_tag("ads_obj");
  auto& promotions = ads.add_component<testing_support::MessageRecorder>();
  std::vector<int> refreshed;
  for (int start = 1; start <= 4; ++start) {
    WakeLevel(2);
    refreshed.push_back(promotions.count("check_more_inst_images"));
  }
  EXPECT_EQ(refreshed, (std::vector<int>{0, 1, 1, 2}));
}

TEST_F(LevelStartTest, AnUnknownFighterNumberStillGetsAFighter) {
  // PlayerPrefab holds two fighters, so number 7 has no entry. The level must still get a fighter
  // and log the number it could not use.
  engine::preferences(world()).set_int("character_sel_1", 7);
  game_starter& s = WakeLevel(2);
  ASSERT_TRUE(s.player);
  EXPECT_TRUE(log().contains("game_starter: no fighter template for fighter 7"));
}

}  // namespace
