// The level scene "1" played headless the way a player plays it: the level wakes frozen behind
// its tap-to-start panel, the first start of level 1 shows the information panel, a touch on
// its close button and one on the start panel begin the fight, and the level ends in the
// success panel once every wave is beaten, or in the failure panel when the fighter dies.

#include "scenarios/level_scene_fixture.h"

#include <gtest/gtest.h>

namespace {

using testing_support::LevelScene;

// Follows level 1 across the tap: the first half pins what is shown, hidden or not yet there while
// the clock stands still, the second half checks the same objects after the intro has handed over.
TEST_F(LevelScene, LevelOneWakesFrozenBehindTheStartPanelAndItsIntroBringsTheFighter) {
  Load(1);
  EXPECT_TRUE(world().content().errors().empty());
  EXPECT_EQ(world().time().time_scale(), 0.0);
  EXPECT_TRUE(Shown("HUD/StartPanel"));
  EXPECT_TRUE(Shown("HUD/InfoPanel")) << "the first start of level 1 explains the controls";
  EXPECT_EQ(TextAt("HUD/StartPanel/Banner/Text"), "TAP TO START");
  EXPECT_FALSE(Shown("HUD/IngamePanel/Controls/FightingControls")) << "not before the tap";
  EXPECT_FALSE(Shown("LevelMusic"));
  EXPECT_TRUE(Shown("Environment/IntroSky")) << "the intro's dusk";
  EXPECT_FALSE(Shown("IntroCutScene")) << "the intro waits for the tap";
  EXPECT_TRUE(world().find_all_with_tag("Player").empty()) << "the intro brings the fighter";

  // Touch aims at the middle of the start panel, but the information panel is still open and takes
  // the press, so the time scale must stay 0 afterwards.
  Touch("HUD/StartPanel");
  EXPECT_EQ(world().time().time_scale(), 0.0) << "the information panel takes the first tap";
  // Returns only once neither IntroCutScene nor HUD/IntroFader is active, or after 30 s of frames
  // (1800 steps). The checks below describe the state after the intro, so they depend on this
  // wait.
  TapToStart();
  EXPECT_FALSE(Shown("HUD/InfoPanel"));
  EXPECT_FALSE(Shown("HUD/StartPanel"));
  EXPECT_FALSE(Shown("IntroCutScene"));
  EXPECT_EQ(world().time().time_scale(), 1.0);
  EXPECT_TRUE(Shown("HUD/IngamePanel"));
  EXPECT_TRUE(Shown("HUD/IngamePanel/Controls/FightingControls"));
  EXPECT_TRUE(Shown("LevelMusic"));
  EXPECT_TRUE(Shown("GameCamera"));
  EXPECT_EQ(world().find_all_with_tag("Player").size(), 1u);
  EXPECT_EQ(world().find_objects_of_type<game::InputManager>().size(), 1u)
      << "the level start brings the one input service";
  EXPECT_NE(world().find("Street Market"), nullptr) << "level 1 plays the second layout";
  EXPECT_EQ(Fighter().get_component<game::PlayerCombat>()->Joystick.get(),
            world().find_with_tag("JoyStick"))
      << "the fighter found the stick that grabs lock";
  auto* waves = world().find_object_of_type<game::EnemyWave_System>();
  ASSERT_NE(waves, nullptr) << "the waves started with the hand-over";
  // LEVELS is indexed by the level number itself, so entry 1 is level 1's table. Straight after
  // the hand-over the street holds as many living enemies as that table lets attack at once.
  EXPECT_EQ(static_cast<int>(Alive().size()), waves->LEVELS[1].NumOf_MaxAttackers);
  ExpectNoWarnings();
}

// The counterpart to level 1: without an intro the fighter, the street and the first wave are
// already there after the single step in Load, before any tap.
TEST_F(LevelScene, LaterLevelsWakeFrozenWithTheFighterTheStreetAndTheFirstWave) {
  Load(2);
  EXPECT_TRUE(world().content().errors().empty());
  EXPECT_EQ(world().time().time_scale(), 0.0);
  EXPECT_TRUE(Shown("HUD/StartPanel"));
  EXPECT_FALSE(Shown("HUD/InfoPanel"));
  EXPECT_TRUE(Shown("HUD/IngamePanel"));
  EXPECT_FALSE(Shown("HUD/IngamePanel/Controls/FightingControls")) << "not before the tap";
  EXPECT_TRUE(Shown("GameCamera"));
  EXPECT_TRUE(Shown("Environment/Sky"));
  EXPECT_FALSE(Shown("IntroCutScene"));
  EXPECT_EQ(world().find_all_with_tag("Player").size(), 1u);
  EXPECT_NE(world().find("Street Docks"), nullptr);
  auto* waves = world().find_object_of_type<game::EnemyWave_System>();
  ASSERT_NE(waves, nullptr) << "the waves started on the first frame";
  // Counted before the tap on purpose: the first wave has to be standing while the time scale is
  // still 0.
  EXPECT_EQ(static_cast<int>(Alive().size()), waves->LEVELS[2].NumOf_MaxAttackers);
  TapToStart();
  EXPECT_EQ(world().time().time_scale(), 1.0);
  EXPECT_TRUE(Shown("HUD/IngamePanel/Controls/FightingControls"));
  ExpectNoWarnings();
}

// Plays the level by killing one enemy at a time, then compares the kill count, the stored
// preferences and the rows of the success panel with each other.
TEST_F(LevelScene, ClearingEveryWaveOfLevelOneWinsTheLevelAndPaysForIt) {
  Load(1, /*coins_before=*/40);
  TapToStart();
  ASSERT_EQ(world().time().time_scale(), 1.0);
  auto* waves = world().find_object_of_type<game::EnemyWave_System>();
  ASSERT_NE(waves, nullptr);
  const int total = waves->LEVELS[1].TotalEnemies();
  // Find also returns inactive objects, so the component can be fetched now, before the fade is
  // shown.
  auto& fade = *Find("HUD/Fade").get_component<game::Fade_Manager_F>();
  // Latched over the whole loop, because the transition is over by the time the end state is
  // checked, where HUD/Fade must be hidden again.
  bool faded = false;
  int kills = 0;
  // The limit is 1800 frames. With kills on frames 29, 59 and so on up to 1799 there is room for
  // 60 of them, so a level with more enemies would need a longer loop.
  for (int frame = 0; frame < 60 * 30 && !Gui().game_ended_bool; ++frame) {
    step();
    faded = faded || fade.is_in_Transition;
    // Stepping and sampling the fade come before this line, so they happen on every frame and only
    // the kill is skipped.
    if (frame % 30 != 29) continue;  // a kill every half second
    // The list is built anew for each kill, since the dead drop out and the waves add others. An
    // empty street between waves counts as no kill, which keeps the total exact.
    if (const std::vector<game::EnemyAI*> alive = Alive(); !alive.empty()) {
      Kill(alive.front()->object());
      ++kills;
    }
  }
  EXPECT_EQ(kills, total);
  ASSERT_TRUE(Gui().game_ended_bool) << "the end was announced";
  EXPECT_TRUE(Gui().game_status) << "as a win";
  EXPECT_TRUE(faded) << "after the fade to black";
  EXPECT_FALSE(Shown("HUD/Fade"));
  EXPECT_TRUE(Shown("HUD/SuccessPanel"));
  EXPECT_FALSE(Shown("HUD/FailPanel"));
  EXPECT_FALSE(Shown("HUD/IngamePanel"));
  EXPECT_FALSE(Shown("LevelMusic"));
  EXPECT_EQ(engine::preferences(world()).get_int("levels_unlocked"), 2);
  // The 40 coins set before the scene loaded must survive and the reward is added to them: 290 in
  // all.
  EXPECT_EQ(engine::preferences(world()).get_int("total_coins"), 40 + 250);
  EXPECT_EQ(TextAt("HUD/SuccessPanel/Card/Inside/CoinsRow/Value"), "250");
  EXPECT_EQ(TextAt("HUD/SuccessPanel/Card/Inside/KillsRow/Value"), std::to_string(total));
  // The expected text comes from the same formatter and the same clock value, so this checks that
  // the row agrees with the clock, not how the time is formatted.
  EXPECT_EQ(TextAt("HUD/SuccessPanel/Card/Inside/TimeRow/Value"),
            game::IngameGui::FormatLevelTime(Gui().time_remain));
  // Without this, a clock stuck at zero would pass the row check above.
  EXPECT_NE(Gui().time_remain, 0.0f) << "the level clock ran";
  ExpectNoWarnings();
}

TEST_F(LevelScene, TheFightersDeathFailsTheLevel) {
  Load(2, /*coins_before=*/40);  // a level without the intro, so the clock starts at the tap
  TapToStart();
  step_seconds(1);
  Kill(Fighter());
  // Two seconds after the death nothing may be announced yet; the further second below reaches 3 s
  // and passes the 2.5 s mark, so the two checks bracket the delay.
  step_seconds(2);
  EXPECT_FALSE(Gui().game_ended_bool) << "the loss comes 2.5 s after the death";
  step_seconds(1);
  ASSERT_TRUE(Gui().game_ended_bool);
  EXPECT_FALSE(Gui().game_status);
  EXPECT_TRUE(Shown("HUD/FailPanel"));
  EXPECT_FALSE(Shown("HUD/SuccessPanel"));
  EXPECT_FALSE(Shown("HUD/IngamePanel"));
  // The clock ran from the tap to the announced loss: 1 s, the death and its 2.5 s.
  EXPECT_EQ(TextAt("HUD/FailPanel/Card/Inside/TimeRow/Value"), "00:03");
  // The default of 1 lets the check pass when a loss never writes the key; a value of 2 would mean
  // the loss had opened the next level.
  EXPECT_EQ(engine::preferences(world()).get_int("levels_unlocked", 1), 1);
  EXPECT_EQ(engine::preferences(world()).get_int("total_coins"), 40);
  ExpectNoWarnings();
}

// Goes through a full second start of the scene and looks for anything left over from the first:
// panels, the ended flag, a second fighter or a second input service.
TEST_F(LevelScene, RestartFromTheFailurePanelPlaysTheLevelAgain) {
  Load(1);
  TapToStart();
  Kill(Fighter());
  step_seconds(3);
  ASSERT_TRUE(Shown("HUD/FailPanel"));
  Touch("HUD/FailPanel/Card/Inside/RestartButton");
  step_seconds(0.5);  // the screen goes black first
  EXPECT_TRUE(Shown("HUD/LoadingPanel"));
  // The statics are reached through the engine, not the scene, so their start count carries on
  // over the reload: 1 after Load, 2 once the level has woken again.
  auto& statics = game::GameManager::Statics(world());
  for (int frame = 0; frame < 600 && statics.level_start_count < 2; ++frame)
    step();
  // The loop above also ends quietly after 600 frames, so this is what tells a reload from a
  // timeout.
  ASSERT_EQ(statics.level_start_count, 2) << "the level scene woke again";
  step();
  EXPECT_EQ(world().time().time_scale(), 0.0);
  EXPECT_TRUE(Shown("HUD/StartPanel"));
  EXPECT_FALSE(Shown("HUD/InfoPanel")) << "the information panel shows on the first start only";
  EXPECT_FALSE(Shown("HUD/FailPanel"));
  EXPECT_FALSE(statics.is_game_ended);
  TapToStart();  // the intro again, then the fight
  EXPECT_EQ(world().time().time_scale(), 1.0);
  EXPECT_EQ(world().find_all_with_tag("Player").size(), 1u);
  EXPECT_EQ(world().find_objects_of_type<game::InputManager>().size(), 1u);
  ExpectNoWarnings();
}

// Every layout the levels reach carries the fighter on its ground, and the street's back stays
// walkable up to its wall.
TEST_F(LevelScene, EachLevelGetsItsStreetAndItsGroundHoldsTheFighter) {
  const struct {
    int level;
    // A null layout leaves the street's name unchecked; the Street Night check and the walk still
    // run for that level.
    const char* layout;
  } cases[] = {{1, "Street Market"}, {2, "Street Docks"}, {3, "Street Alley"},
               {21, "Street Night"}, {4, nullptr},        {7, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    // Each case gets a fresh engine, so no street, fighter or held key carries over from the level
    // before.
    Load(c.level);
    TapToStart();
    if (c.layout) {
      EXPECT_NE(world().find(c.layout), nullptr);
    }
    // Works both ways: level 21 must have this street and the other levels in the table must not.
    EXPECT_EQ(world().find("Street Night") != nullptr, c.level == 21)
        << "the last layout is level 21's alone";
    // Walk into the back of the street for two seconds.
    ASSERT_TRUE(world().system<engine::InputSystem>()->add_script_text(
        R"({"events": [{"frame": )" + std::to_string(world().time().frame_count() + 1) +
        R"(, "type": "key_down", "key": "w"}]})"));
    // The script is built in place because its frame number depends on how long the tap and intro
    // took. It has no key-up event, so "w" stays held for the full two seconds.
    step_seconds(2);
    const engine::Vec3 p = Fighter().position();
    // A fighter who dropped through the ground would end below this range, and one lifted onto
    // something above it. Walking to the back lowers z, so the last two limits catch a fighter who
    // is stuck or has gone through the wall.
    EXPECT_GT(p.y, -0.2f) << "stands on the ground";
    EXPECT_LT(p.y, 0.5f);
    EXPECT_LT(p.z, -2.0f) << "walked to the back";
    EXPECT_GT(p.z, -3.1f) << "and stayed in front of the back wall";
  }
}

TEST_F(LevelScene, PauseStopsTheLevelAndResumeGivesItBack) {
  Load(2);
  TapToStart();
  auto& music = *Find("LevelMusic").get_component<engine::AudioSource>();
  EXPECT_TRUE(music.is_playing());
  Touch("HUD/IngamePanel/PauseButton");
  EXPECT_FALSE(music.is_playing());
  EXPECT_EQ(world().time().time_scale(), 0.0);
  EXPECT_TRUE(Shown("HUD/PausePanel"));
  EXPECT_FALSE(Shown("LevelMusic"));
  const float paused_at = Gui().time_remain;
  step_seconds(1);
  // Exact equality is intended: the frames keep stepping during the pause, but none of them may
  // add to the level clock.
  EXPECT_EQ(Gui().time_remain, paused_at);
  Touch("HUD/PausePanel/Card/Inside/ResumeButton");
  EXPECT_EQ(world().time().time_scale(), 1.0);
  EXPECT_FALSE(Shown("HUD/PausePanel"));
  EXPECT_TRUE(Shown("LevelMusic"));
  EXPECT_TRUE(music.is_playing()) << "the music comes back with the game";
  step_seconds(1);
  // Despite its name, time_remain counts up while the level runs.
  EXPECT_GT(Gui().time_remain, paused_at);
  ExpectNoWarnings();
}

}  // namespace

TEST_F(LevelScene, ThePowerButtonBurnsTheStreetClearOfEnemies) {
  Load(2);
  // Written after Load because preferences are reached through the engine that Load creates.
  engine::preferences(world()).set_int("Intant_Power_Kill", 2);
  TapToStart();
  step_seconds(3);  // the first wave arrives
  // References instead of plain pointers, since some of these enemies may be destroyed during the
  // steps below; a reference to a destroyed object tests false.
  std::vector<engine::ObjectRef> standing;
  for (game::EnemyAI* ai : Alive())
    standing.emplace_back(&ai->object());
  // With nobody standing, the loop over the enemies would check nothing and still pass.
  ASSERT_FALSE(standing.empty());
  Touch("HUD/IngamePanel/PowerButton");
  EXPECT_EQ(engine::preferences(world()).get_int("Intant_Power_Kill"), 1);
  ASSERT_NE(world().find("power_strike_fire"), nullptr) << "the fire is lit";
  step_seconds(2.2);
  // Every enemy standing dies as the fire dies down (the waves then send the next ones).
  for (const engine::ObjectRef& enemy : standing) {
    if (!enemy) continue;  // already gone after its death
    EXPECT_TRUE(enemy->get_component<game::EnemyAI>()->isDead) << enemy->name();
  }
  // The loop skips enemies whose objects are already gone; the kill counter covers those too.
  EXPECT_GE(game::GameManager::Statics(world()).total_enemies_killed,
            static_cast<int>(standing.size()));
  step_seconds(5.5);
  EXPECT_EQ(world().find("power_strike_fire"), nullptr) << "and the fire is gone";
  ExpectNoWarnings();
}

// The whole round a player makes: a level button of the main menu, the level won, and its
// "next" button back to the menu, which opens at the level selection with the next level open.
TEST_F(LevelScene, FromTheMenuThroughAWonLevelAndBackToTheLevelSelection) {
  // Sets the engine up without Load, which would open the level scene directly and bypass the
  // menu.
  make_engine(game_assets(), 1.0 / 60.0, 11);
  install_game_systems();
  engine::preferences(world()).set_int("language_selected", 1);
  ASSERT_TRUE(world().load_scene("main_menu"));
  step(3);
  auto* menu = world().find_object_of_type<game::main_menu_1>();
  ASSERT_NE(menu, nullptr);
  menu->level_btn_pressed(1);
  for (int frame = 0; frame < 600 && world().active_scene_name() != "1"; ++frame)
    step();
  // Repeats the loop's condition, because the loop also stops after 600 frames without a scene
  // change.
  ASSERT_EQ(world().active_scene_name(), "1");
  step();
  TapToStart();
  for (int frame = 0; frame < 60 * 40 && !Gui().game_ended_bool; ++frame) {
    step();
    if (frame % 30 != 29) continue;
    if (const std::vector<game::EnemyAI*> alive = Alive(); !alive.empty())
      Kill(alive.front()->object());
  }
  ASSERT_TRUE(Gui().game_ended_bool && Gui().game_status);
  // Touch takes the button's centre at the moment it is called, so the panel has to be in place
  // first.
  step(30);  // the success panel comes in
  Touch("HUD/SuccessPanel/Card/Inside/NextButton");
  for (int frame = 0; frame < 600 && world().active_scene_name() != "main_menu"; ++frame)
    step();
  ASSERT_EQ(world().active_scene_name(), "main_menu");
  step(3);
  // The earlier pointer belonged to the menu scene that the level replaced, so the controller is
  // looked up again.
  menu = world().find_object_of_type<game::main_menu_1>();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->level_selection_panel->active_in_hierarchy());
  EXPECT_FALSE(menu->main_menu_panel->active_in_hierarchy());
  EXPECT_EQ(world().time().time_scale(), 1.0) << "time runs again in the menu";
  EXPECT_EQ(engine::preferences(world()).get_int("levels_unlocked"), 2);
  ExpectNoWarnings();
}
