// A level ends in exactly one result, however the last blows fall: a dead fighter hit again
// still loses, and the last enemy dying after the fighter neither wins the level nor pays it.

#include <gtest/gtest.h>

#include "scenarios/level_scene_fixture.h"

namespace {

using testing_support::LevelScene;

class LevelEndRaces : public LevelScene {
 protected:
  // Beats enemies one by one (a kill every half second) until `left` are still to come in the
  // whole level, counting those not yet spawned.
  void KillUntilLeft(int left) {
    auto* waves = world().find_object_of_type<game::EnemyWave_System>();
    ASSERT_NE(waves, nullptr);
    const int total = waves->LEVELS[game::game_data::Instance(world()).level_no].TotalEnemies();
    for (int killed = 0; killed < total - left;) {
      step_seconds(0.5);
      if (const auto alive = Alive(); !alive.empty()) {
        Kill(alive.front()->object());
        ++killed;
      }
    }
  }

  // An enemy's blow on the fighter, as its attack's hit window delivers it.
  void EnemyStrikesFighter() {
    const auto alive = Alive();
    ASSERT_FALSE(alive.empty());
    game::EnemyAI& enemy = *alive.front();
    ASSERT_FALSE(enemy.AttackList.empty());
    game::DamageObject& blow = enemy.AttackList.front();
    blow.inflictor = engine::ObjectRef(&enemy.object());
    Fighter().get_component<game::PlayerCombat>()->Hit(blow);
  }

  void ExpectLostOnce(int coins_before) {
    const auto& statics = game::GameManager::Statics(world());
    EXPECT_EQ(statics.result, game::LevelResult::kLost);
    EXPECT_TRUE(Gui().game_ended_bool);
    EXPECT_FALSE(Gui().game_status);
    EXPECT_TRUE(Shown("HUD/FailPanel"));
    EXPECT_FALSE(Shown("HUD/SuccessPanel")) << "one result panel only";
    EXPECT_EQ(engine::preferences(world()).get_int("levels_unlocked", 1), 1) << "nothing unlocked";
    EXPECT_EQ(engine::preferences(world()).get_int("total_coins"), coins_before) << "nothing paid";
    EXPECT_EQ(log().count(" lost after "), 1) << "the end is announced once";
    EXPECT_EQ(log().count(" won after "), 0);
  }
};

TEST_F(LevelEndRaces, BlowsOnADeadFighterDoNotCancelTheLoss) {
  Load(1, /*coins_before=*/40);
  TapToStart();
  step_seconds(1);
  Kill(Fighter());
  // Another enemy's swing, and a knife in flight, land on the body after the death.
  for (double after : {0.2, 0.5, 1.0}) {
    step_seconds(after);
    EnemyStrikesFighter();
  }
  step_seconds(2);
  ExpectLostOnce(40);
}

TEST_F(LevelEndRaces, TheLastEnemyFallingAfterTheFighterDoesNotWinTheLevel) {
  Load(1, /*coins_before=*/40);
  TapToStart();
  KillUntilLeft(1);
  Kill(Fighter());
  step_seconds(0.3);
  ASSERT_EQ(Alive().size(), 1u);
  Kill(Alive().front()->object());  // the fire's sweep or a knife reaches the last one
  step_seconds(6);                  // past the loss and past the would-be win
  ExpectLostOnce(40);
}

TEST_F(LevelEndRaces, AFighterDyingWhileTheWinIsAwaitedLosesTheLevel) {
  Load(1, /*coins_before=*/40);
  TapToStart();
  KillUntilLeft(0);
  // The last kill starts the three seconds before the win; the fighter falls inside them.
  step_seconds(1);
  Kill(Fighter());
  step_seconds(6);
  ExpectLostOnce(40);
}

TEST_F(LevelEndRaces, AWonLevelIsAnnouncedOnceAndALateDeathChangesNothing) {
  Load(1, /*coins_before=*/40);
  TapToStart();
  KillUntilLeft(0);
  for (int frame = 0; frame < 60 * 8 && !Gui().game_ended_bool; ++frame)
    step();
  ASSERT_TRUE(Gui().game_ended_bool);
  ASSERT_TRUE(Gui().game_status);
  const int coins_after_win = engine::preferences(world()).get_int("total_coins");
  Kill(Fighter());  // a blow still in flight when the result panel came up
  step_seconds(4);
  EXPECT_EQ(game::GameManager::Statics(world()).result, game::LevelResult::kWon);
  EXPECT_TRUE(Shown("HUD/SuccessPanel"));
  EXPECT_FALSE(Shown("HUD/FailPanel"));
  EXPECT_EQ(engine::preferences(world()).get_int("total_coins"), coins_after_win);
  EXPECT_EQ(log().count(" won after "), 1);
  EXPECT_EQ(log().count(" lost after "), 0);
}

}  // namespace
