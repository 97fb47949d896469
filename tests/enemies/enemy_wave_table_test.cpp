// The table-driven wave controller: which table a level plays, the opening groups and the
// replacements, the progress bar, the delayed win, the tactics after the start, and a real
// level scene cleared kill by kill.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "support/case_names.h"
#include "wave_world.h"

namespace {

using enemies_test::WaveWorld;
using game::ENEMYTACTIC;
using game::EnemyWave_System;

// Tables are written as Entry(group, {sizes}): Entry(3, {5, 4}) opens each wave with up to three
// enemies and holds a wave of five and a wave of four. Most tests pass such a table to Waves(),
// make their changes, call Activate() and then kill enemies one at a time, reading the counters in
// between. Tests that compare several levels build a new engine and controller for each one,
// because the level number has to be set before the controller wakes.
class WaveTableTest : public WaveWorld {};

TEST_F(WaveTableTest, LevelPastTwelvePlaysTheTableOfARandomLevelFromFiveToEleven) {
  std::set<int> picked;
  // Three levels with six seeds each give 18 draws, of which at least three must differ.
  for (int level : {13, 14, 40}) {
    for (uint64_t seed = 1; seed <= 6; ++seed) {
      make_engine(game_assets(), 1.0 / 60.0, seed);
      install_game_systems();
      std::vector<game::Waves_Info> entries;
      // No opening groups: only the choice of table is looked at. Sizes tell the tables apart.
      for (int n = 1; n <= 12; ++n)
        entries.push_back(Entry(0, {n, 100}));
      engine::SceneObject& o = world().create_object("Waves");
      o.set_active(false);
      auto& waves = o.add_component<EnemyWave_System>();
      // An empty entry at index 0 lets LEVELS[n] be the table of level n. The last index is then
      // 12, which leaves 13, 14 and 40 without a table of their own.
      waves.LEVELS.push_back(Entry(0, {}));
      waves.LEVELS.insert(waves.LEVELS.end(), entries.begin(), entries.end());
      // Set before activation: the table is chosen while the object wakes, and the checks below
      // run without a single frame.
      game::game_data::Instance(world()).level_no = level;
      o.set_active(true);
      SCOPED_TRACE(testing::Message() << "level " << level << " seed " << seed);
      EXPECT_GE(waves.current_LevelNumber, 5);
      EXPECT_LE(waves.current_LevelNumber, 11);
      EXPECT_EQ(waves.totalEnemiesLeft_IN_Wave, waves.current_LevelNumber);
      EXPECT_EQ(waves.totalEnemies_This_Level, waves.current_LevelNumber + 100);
      picked.insert(waves.current_LevelNumber);
    }
  }
  EXPECT_GE(picked.size(), 3u) << "the replayed table is drawn, not fixed";
}

TEST_F(WaveTableTest, LevelsUpToTwelvePlayTheirOwnTable) {
  for (int level : {1, 7, 12}) {
    make_engine(game_assets());
    install_game_systems();
    engine::SceneObject& o = world().create_object("Waves");
    o.set_active(false);
    auto& waves = o.add_component<EnemyWave_System>();
    waves.LEVELS.push_back(Entry(0, {}));
    for (int n = 1; n <= 12; ++n)
      waves.LEVELS.push_back(Entry(0, {n}));
    game::game_data::Instance(world()).level_no = level;
    o.set_active(true);
    EXPECT_EQ(waves.current_LevelNumber, level);
    EXPECT_EQ(waves.totalEnemies_This_Level, level);
  }
}

TEST_F(WaveTableTest, ALevelPastTwelveWithATableOfItsOwnPlaysIt) {
  // With tables up to index 21, these levels are past twelve yet have their own entry, so no
  // random one is drawn. 21 is the last valid index.
  for (int level : {13, 17, 21}) {
    make_engine(game_assets());
    install_game_systems();
    engine::SceneObject& o = world().create_object("Waves");
    o.set_active(false);
    auto& waves = o.add_component<EnemyWave_System>();
    waves.LEVELS.push_back(Entry(0, {}));
    for (int n = 1; n <= 21; ++n)
      waves.LEVELS.push_back(Entry(0, {n}));
    game::game_data::Instance(world()).level_no = level;
    o.set_active(true);
    EXPECT_EQ(waves.current_LevelNumber, level);
    EXPECT_EQ(waves.totalEnemies_This_Level, level);
  }
}

TEST_F(WaveTableTest, ALevelsOwnEnemiesAndItsBossComeFromItsTable) {
  Ground(-40, 40);
  // The opening group of two is the whole first wave, so two kills clear it without any
  // replacement.
  game::Waves_Info entry = Entry(2, {2, 3});
  entry.Enemy_Prefabs = {world().template_prototype("enemy_kicker")};
  entry.Waves[1].Boss = world().template_prototype("enemy_boss");
  EnemyWave_System& waves = Waves({entry});
  Activate(waves);
  for (game::EnemyAI* ai : Created()) {
    EXPECT_EQ(ai->object().name(), "Kicker") << "the level's own list, not the controller's";
  }
  KillOne();
  KillOne();  // the second wave opens with two
  ASSERT_EQ(Alive().size(), 2u);
  for (game::EnemyAI* ai : Alive())
    EXPECT_FALSE(ai->isBoss);
  // Wave two has three enemies and opened with two, so this kill creates the third and last one,
  // whose place the boss takes.
  KillOne();  // its replacement is the wave's last enemy: the boss
  const std::vector<game::EnemyAI*> alive = Alive();
  // One survivor of the opening pair and the boss, which is expected last in the list as the
  // newest.
  ASSERT_EQ(alive.size(), 2u);
  EXPECT_TRUE(alive.back()->isBoss);
  // 2 + 3 = 5: the first pair, the second pair and the boss. A boss added on top of the wave would
  // make six.
  EXPECT_EQ(static_cast<int>(Created().size()), entry.TotalEnemies())
      << "the boss counts as one of the wave";
}

TEST_F(WaveTableTest, AnOpenedWaveAskedAgainForItsOpeningGroupGetsOnlyWhatItHasLeft) {
  // The fighter walking back and forth through a cleared area asks each time.
  EnemyWave_System& waves = Waves({Entry(3, {5, 4})});
  Activate(waves);
  ASSERT_EQ(Created().size(), 3u);
  // Three of five exist, so the group of three is cut to the two that remain.
  waves.Check_For_EnemySpawn(true);
  EXPECT_EQ(Created().size(), 5u) << "two were left to create, not three more";
  waves.Check_For_EnemySpawn(true);
  EXPECT_EQ(Created().size(), 5u);
  // All five already exist, so these kills bring no replacements. The fifth clears the wave and
  // the next opens with three, which makes 5 + 3 = 8.
  for (int kill = 0; kill < 5; ++kill)
    KillOne();
  EXPECT_EQ(waves.currentWave, 1);
  EXPECT_EQ(Created().size(), 8u) << "the next wave opens with its whole group";
  // The first of these kills brings the wave's fourth enemy and the last one clears the level.
  for (int kill = 0; kill < 4; ++kill)
    KillOne();
  // Just past the three seconds between the last kill and the win.
  step_seconds(3.1);
  EXPECT_TRUE(manager_statics().waves_completed) << "and the level can still be won";
}

TEST_F(WaveTableTest, TheFirstThreeLevelsGiveEverySpawnedEnemyEightHitPoints) {
  struct Case {
    int level;
    int hp;
  };
  // The brawler template has 40.
  for (const Case c : {Case{1, 8}, Case{3, 8}, Case{4, 40}, Case{12, 40}}) {
    SCOPED_TRACE(testing::Message() << "level " << c.level);
    make_engine(game_assets());
    install_game_systems();
    Ground(-40, 40);
    engine::SceneObject& rig = world().create_object("CameraRig");
    auto& follow = rig.add_component<game::CameraFollow>();
    // The spawn point hangs under the camera rig and reaches the controller through the rig's
    // follow component, so _Camera must be set before activation.
    follow.Position_For_Enemy = {world().create_object("Spawn", &rig)};
    engine::SceneObject& o = world().create_object("Waves");
    o.set_active(false);
    auto& waves = o.add_component<EnemyWave_System>();
    // Indices 0 to 12 hold the same table, so the level number is the only thing that differs
    // between the cases.
    waves.LEVELS.assign(13, Entry(2, {2}));
    waves.Enemy_Prefabs = {world().template_prototype("enemy_brawler")};
    waves._Camera = rig;
    game::game_data::Instance(world()).level_no = c.level;
    o.set_active(true);
    step();
    const std::vector<game::EnemyAI*> created = Created();
    ASSERT_EQ(created.size(), 2u);
    for (game::EnemyAI* ai : created) {
      const game::HealthSystem* health = ai->get_component<game::HealthSystem>();
      EXPECT_EQ(health->MaxHp, c.hp);
      // Checked along with the maximum: lowering only MaxHp would leave an enemy with 40 of 8 hit
      // points.
      EXPECT_EQ(health->CurrentHp, c.hp);
    }
  }
}

TEST_F(WaveTableTest, SpawnsStandAtTheCameraRigsPointsAtTheTopLevelUnturned) {
  // Three enemies share two points, so at least one point is used more than once.
  EnemyWave_System& waves = Waves({Entry(3, {3})});
  Activate(waves);
  ASSERT_EQ(waves.Enemy_Spawn_Points.size(), 2u);
  for (game::EnemyAI* ai : Created()) {
    EXPECT_EQ(ai->object().parent(), nullptr);
    // The absolute value accepts a spawn on either side, at x = -6 or x = 6.
    EXPECT_NEAR(std::abs(ai->object().position().x), 6.0f, 0.05f);
    EXPECT_NEAR(ai->object().position().z, 0.0f, 0.05f);
  }
}

// Opening group 3, a wave of 5 and a wave of 3: what exists after each kill.
TEST_F(WaveTableTest, OpeningGroupThenOneReplacementPerKillUntilTheWaveIsCreated) {
  EnemyWave_System& waves = Waves({Entry(3, {5, 3})});
  engine::SceneObject& area = world().create_object("Area");
  auto& box = area.add_component<engine::BoxCollider>();
  // The table sits at index 1, and its area is attached before the controller is activated.
  waves.LEVELS[1].Waves[0].AreaCollider = &box;
  Activate(waves);
  EXPECT_EQ(Created().size(), 3u);

  struct AfterKill {
    size_t created;
    size_t alive;
    int wave;
  };
  const AfterKill expected[] = {
      {4, 3, 0},             // kills 1 and 2 bring a replacement each
      {5, 3, 0}, {5, 2, 0},  // the wave's five exist: kills 3 and 4 bring none
      {5, 1, 0}, {8, 3, 1},  // kill 5 clears the wave: the next one opens with its group at once
  };
  int kill = 0;
  for (const AfterKill& e : expected) {
    ++kill;
    SCOPED_TRACE(testing::Message() << "kill " << kill);
    KillOne();
    EXPECT_EQ(Created().size(), e.created);
    EXPECT_EQ(Alive().size(), e.alive);
    EXPECT_EQ(waves.currentWave, e.wave);
  }
  EXPECT_TRUE(box.is_trigger()) << "the cleared wave's area opens the way on";
  EXPECT_EQ(waves.totalEnemiesLeft_IN_Wave, 3);
  // The new wave of three is as large as the opening group, so it is created completely at once
  // and no replacement will follow.
  EXPECT_EQ(waves.enemies_Spawned, 3);
  EXPECT_EQ(manager_statics().total_enemies_killed, 5);
  EXPECT_FALSE(log().contains("outlive")) << "the table keeps its opening groups in its waves";
}

TEST_F(WaveTableTest, OpeningGroupOfOneKeepsExactlyOneEnemyAlive) {
  EnemyWave_System& waves = Waves({Entry(1, {3, 2})});
  Activate(waves);
  // One more enemy exists before each kill. Kills 1 and 2 bring replacements, kill 3 clears the
  // wave of three and opens the next with one, kill 4 brings that wave's second, and kill 5 brings
  // nobody.
  const size_t expected_created[] = {1, 2, 3, 4, 5};
  for (int kill = 0; kill < 5; ++kill) {
    SCOPED_TRACE(testing::Message() << "before kill " << kill + 1);
    EXPECT_EQ(Alive().size(), 1u);
    EXPECT_EQ(Created().size(), expected_created[kill]);
    KillOne();
  }
  EXPECT_TRUE(Alive().empty());
  EXPECT_EQ(Created().size(), 5u);
}

TEST_F(WaveTableTest, LastKillRaisesWavesCompletedExactlyThreeSecondsLaterAndFillsTheBar) {
  EnemyWave_System& waves = Waves({Entry(2, {2, 2})});
  Activate(waves);
  // Four enemies in the level, so each kill adds a quarter. Quarters are exact in binary floating
  // point, which allows the exact comparison.
  const float fills[] = {0.25f, 0.5f, 0.75f, 1.0f};
  for (float fill : fills) {
    KillOne();
    EXPECT_EQ(bar_->fill_amount, fill);
  }
  EXPECT_EQ(waves.totalEnemies_Left_InLevel, 0);
  // KillOne() has already run a frame after the kill, so the kill itself happened one frame before
  // the current time.
  const double last_kill = world().time().time() - world().time().delta_time();
  // Frames of 1/60 s: the win lands on the first frame at or after 3 s.
  while (world().time().time() < last_kill + 3.0 - 1e-9) {
    EXPECT_FALSE(manager_statics().waves_completed) << "at " << world().time().time();
    step();
  }
  EXPECT_TRUE(manager_statics().waves_completed);
  EXPECT_EQ(manager_statics().total_enemies_killed, 4);
}

TEST_F(WaveTableTest, AKillPastTheLevelTotalRaisesNothing) {
  EnemyWave_System& waves = Waves({Entry(1, {1})});
  Activate(waves);
  KillOne();
  step_seconds(3.1);
  ASSERT_TRUE(manager_statics().waves_completed);
  // Cleared by hand, so that a second raise would be visible.
  manager_statics().waves_completed = false;
  // A stray enemy that no wave counted dies afterwards.
  game::EnemyAI& stray = Enemy({3, 0.05f, 0}, "Stray");
  step();
  Kill(stray);
  // The counter runs on below zero. The win belongs to the kill that brings it to exactly 0, so
  // passing that point starts no new countdown.
  EXPECT_EQ(waves.totalEnemies_Left_InLevel, -1);
  // Longer than the three-second delay, so a win wrongly scheduled by the stray would have arrived
  // by now.
  step_seconds(4);
  EXPECT_FALSE(manager_statics().waves_completed);
  EXPECT_EQ(bar_->fill_amount, 1.0f) << "the bar stays full";
}

TEST_F(WaveTableTest, EveryKillFreesTheStickAndGivesTheButtonsBack) {
  EnemyWave_System& waves = Waves({Entry(2, {3})});
  Activate(waves);
  // These three lines put the controls into the state the kill must undo: stick blocked, no return
  // requested, buttons hidden.
  stick_->Stop_JoyStick_During_Grab = true;
  stick_->returnToStartPos = false;
  gui_->Remove_Ui_Buttons();
  ASSERT_FALSE(gui_->UI_Buttons_Game[0]->active_self());
  // Looked at before the next frame, in which the knob springs back and clears the request.
  game::HealthSystem* health = Alive().front()->get_component<game::HealthSystem>();
  // Taking all remaining hit points kills at once without running a frame, which KillOne() would
  // do.
  health->SubstractHealth(health->CurrentHp);
  EXPECT_FALSE(stick_->Stop_JoyStick_During_Grab);
  EXPECT_TRUE(stick_->returnToStartPos);
  EXPECT_TRUE(gui_->UI_Buttons_Game[0]->active_self());
  EXPECT_EQ(manager_statics().total_enemies_killed, 1);
}

TEST_F(WaveTableTest, ALevelWithoutEnemiesKeepsTheBarFullInsteadOfNotANumber) {
  // With a level total of 0, the share of enemies killed would be 0 / 0, which is not a number in
  // floating point.
  EnemyWave_System& waves = Waves({Entry(0, {0})});
  Activate(waves);
  EXPECT_TRUE(Created().empty());
  // The table creates nobody, so an uncounted enemy has to die to make the controller update the
  // bar.
  game::EnemyAI& stray = Enemy({3, 0.05f, 0}, "Stray");
  step();
  Kill(stray);
  EXPECT_FALSE(std::isnan(bar_->fill_amount));
  EXPECT_EQ(bar_->fill_amount, 1.0f);
}

TEST_F(WaveTableTest, TacticsAreSpreadATenthOfASecondAfterTheStart) {
  // A group as large as the wave puts all five on the street before the tactics are handed out.
  EnemyWave_System& waves = Waves({Entry(5, {5})});
  Activate(waves);
  // The call is pending under this name right after the start and has run once 0.1 s have passed.
  EXPECT_TRUE(waves.is_invoking("SetEnemyTactics"));
  step_seconds(0.1);
  EXPECT_FALSE(waves.is_invoking("SetEnemyTactics"));
  manager().getActiveEnemies();
  ASSERT_EQ(manager().activeEnemies.size(), 5u);
  std::vector<ENEMYTACTIC> tactics;
  for (const engine::ObjectRef& e : manager().activeEnemies)
    tactics.push_back(e->get_component<game::EnemyAI>()->enemyTactic);
  const ENEMYTACTIC engage = ENEMYTACTIC::ENGAGE;
  const ENEMYTACTIC wait = ENEMYTACTIC::KEEPMEDIUMDISTANCE;
  // The order is that of activeEnemies: the first three attack, and the remaining two keep their
  // distance.
  EXPECT_EQ(tactics, (std::vector<ENEMYTACTIC>{engage, engage, engage, wait, wait}));
}

TEST_F(WaveTableTest, AMissingTableIsLoggedOnceAndCreatesNothing) {
  // The controller gets a table for another level only, so level 5 finds none.
  EnemyWave_System& waves = Waves({Entry(2, {2})}, /*level=*/5);
  Activate(waves);
  EXPECT_TRUE(Created().empty());
  EXPECT_EQ(log().count("no waves for level 5"), 1);
  game::EnemyAI& stray = Enemy({3, 0.05f, 0}, "Stray");
  step();
  Kill(stray);
  // The stray's death reaches the controller again, yet the message must not be repeated.
  EXPECT_EQ(log().count("no waves for level 5"), 1);
}

TEST_F(WaveTableTest, AnOpeningGroupLargerThanAWaveIsReported) {
  // The group of three fits the wave of four but not the wave of two. One wave that is too small
  // is enough for the report.
  EnemyWave_System& waves = Waves({Entry(3, {4, 2})});
  Activate(waves);
  EXPECT_TRUE(log().contains("opens each wave with 3 enemies"));
}

}  // namespace

namespace {

TEST_F(WaveTableTest, WithoutTemplatesNothingIsCreatedAndTheFaultIsLoggedOnce) {
  EnemyWave_System& waves = Waves({Entry(2, {3})});
  waves.Enemy_Prefabs.clear();
  Activate(waves);
  EXPECT_TRUE(Created().empty());
  // Both planned spawns are counted although neither produced an enemy.
  EXPECT_EQ(waves.enemies_Spawned, 2) << "the count follows the wave's plan";
  // Two spawns failed, but the log holds a single message.
  EXPECT_EQ(log().count("enemy template is missing"), 1);
}

}  // namespace

namespace {

// A street whose placed waves guard the way on: a gang before a shut gate, the road beyond.
class WaveBehindGateTest : public WaveWorld {
 protected:
  // The defaults together describe a street that holds the table back. Changing any one of them,
  // as the cases of StreetWithoutAGate do, lets the table open at once.
  struct Street {
    int gang = 2;
    bool gate_area = true;
    bool road_beyond = true;
    bool switched_on = true;
  };
  game::EnemyWaveSystem& Gate(const Street& street) {
    engine::SceneObject& o = world().create_object("AreaWaves");
    o.set_active(false);  // filled in before it wakes, as a street's template is
    auto& placed = o.add_component<game::EnemyWaveSystem>();
    placed.Waves_Spawned = 2;  // the gang alone: no extra enemy
    game::EnemyWave first;
    first.NumOfEnemies_In_Wave = street.gang;
    // Stands at x = -8, beyond the gang, which starts at x = -3 and continues toward lower x.
    if (street.gate_area) first.AreaCollider = &Area("Gate", -8);
    for (int i = 0; i < street.gang; ++i)
      first.EnemyList.push_back(Enemy({-3.0f - static_cast<float>(i), 0.05f, 0}, "Gang").object());
    placed.EnemyWaves.push_back(first);
    if (street.road_beyond) {
      game::EnemyWave beyond;
      // This wave plans one enemy but lists none. It is there so that the gate has something
      // behind it.
      beyond.NumOfEnemies_In_Wave = 1;
      beyond.AreaCollider = &Area("Beyond", -30);
      placed.EnemyWaves.push_back(beyond);
    }
    // Set before the object is activated, so a controller meant to be off is already off when the
    // object wakes.
    placed.set_enabled(street.switched_on);
    o.set_active(true);
    return placed;
  }
  engine::BoxCollider& Area(const char* name, float x) {
    engine::SceneObject& o = world().create_object(name);
    o.set_position({x, 1.5f, 0});
    auto& box = o.add_component<engine::BoxCollider>();
    box.set_size({0.5f, 3, 6});
    return box;
  }
  // Created() also returns the gang, so its members are filtered out by name, and no other enemy
  // in these tests may be called "Gang".
  std::vector<game::EnemyAI*> FromTheTable() {
    std::vector<game::EnemyAI*> out;
    for (game::EnemyAI* ai : Created()) {
      if (ai->object().name() != "Gang") out.push_back(ai);
    }
    return out;
  }
};

TEST_F(WaveBehindGateTest, TheTableWaitsForTheFighterToWalkThroughTheUnlockedGate) {
  // Built before the table's controller is activated, so the gate is already there when that
  // controller looks for one.
  game::EnemyWaveSystem& gate = Gate({});
  EnemyWave_System& waves = Waves({Entry(2, {3, 2})});
  Activate(waves);
  EXPECT_EQ(waves.Gate(), &gate);
  EXPECT_TRUE(FromTheTable().empty()) << "nobody comes while the gate holds";
  // Two in the gang plus 3 + 2 from the table. The enemy planned for the road beyond is not part
  // of the sum.
  EXPECT_EQ(waves.totalEnemies_This_Level, 7) << "the gang belongs to the level";

  KillOne();
  EXPECT_FLOAT_EQ(bar_->fill_amount, 1.0f / 7.0f) << "the bar counts the whole street";
  EXPECT_EQ(manager_statics().total_enemies_killed, 1) << "a kill is counted once";
  EXPECT_TRUE(FromTheTable().empty()) << "a gang kill brings no replacement";
  KillOne();
  EXPECT_TRUE(gate.EnemyWaves[0].AreaCollider->is_trigger()) << "the gate unlocks";
  EXPECT_FLOAT_EQ(bar_->fill_amount, 2.0f / 7.0f);
  // Long enough for both the 0.1 s tactics call and the three-second win delay to have passed, so
  // neither opens the table nor ends the level.
  step_seconds(5);
  EXPECT_TRUE(FromTheTable().empty()) << "the street waits for the fighter";
  EXPECT_FALSE(manager_statics().waves_completed);

  // The unlocked gate's trigger asks for the opening group when the fighter walks in.
  waves.Check_For_EnemySpawn(true);
  EXPECT_EQ(FromTheTable().size(), 2u);
  EXPECT_EQ(waves.Gate(), nullptr);
  EXPECT_FALSE(gate.enabled()) << "the gate's controller has done its part";
  waves.Check_For_EnemySpawn(true);
  // The wave of three opened with two, so a second request can add only one.
  EXPECT_EQ(FromTheTable().size(), 3u) << "walking in again brings only what the wave has left";
  // Three kills clear the first wave, whose enemies all exist already. The second then opens with
  // its two, and the last two kills clear the level.
  for (int kill = 0; kill < 5; ++kill)
    KillOne();
  EXPECT_EQ(FromTheTable().size(), 5u);
  EXPECT_EQ(manager_statics().total_enemies_killed, 7);
  EXPECT_EQ(bar_->fill_amount, 1.0f);
  EXPECT_FALSE(manager_statics().waves_completed);
  step_seconds(3.1);
  EXPECT_TRUE(manager_statics().waves_completed) << "the table ends the level as anywhere";
}

// One street per row, with the fields in the order in which Gate() receives them. The name
// describes the condition that is absent and labels the test case.
struct OpenStreet {
  const char* name;
  int gang;
  bool gate_area, road_beyond, switched_on;
};

class StreetWithoutAGate : public WaveBehindGateTest,
                           public ::testing::WithParamInterface<OpenStreet> {};

TEST_P(StreetWithoutAGate, HoldsNoTableBack) {
  const OpenStreet& s = GetParam();
  // Filled by position, so the order must match Street: gang, gate_area, road_beyond, switched_on.
  Gate({s.gang, s.gate_area, s.road_beyond, s.switched_on});
  EnemyWave_System& waves = Waves({Entry(2, {3, 2})});
  Activate(waves);
  EXPECT_EQ(waves.Gate(), nullptr);
  EXPECT_EQ(FromTheTable().size(), 2u) << "the table opens at once";
  // Only the table's 3 + 2. A gang that guards no gate is left out of the level total even when it
  // stands on the street.
  EXPECT_EQ(waves.totalEnemies_This_Level, 5);
}

// Each row breaks exactly one condition and keeps the others, so a failure points to the condition
// that was ignored.
INSTANTIATE_TEST_SUITE_P(Streets, StreetWithoutAGate,
                         ::testing::Values(OpenStreet{"no area to open", 2, false, true, true},
                                           OpenStreet{"no road beyond", 2, true, false, true},
                                           OpenStreet{"no gang", 0, true, true, true},
                                           OpenStreet{"switched off", 2, true, true, false}),
                         testing_support::NameCase());

}  // namespace
