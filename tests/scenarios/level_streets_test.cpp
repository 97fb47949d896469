// What a player meets in the streets of the level scene: every level loads its street and its
// waves, a coin in the road flies to the counter and pays, an enemy takes a knife lying in the
// street and throws it, a lying enemy takes a ground punch, the boss comes last with its bar
// on the HUD, and a plain level is won by scripted play.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "enemies/enemy_ai.h"
#include "engine/render/blob_shadow.h"
#include "engine/ui/ui_image.h"
#include "scenarios/level_scene_fixture.h"
#include "world/coin_pickup.h"
#include "world/weapon_pickup.h"

namespace {

using testing_support::LevelScene;

constexpr const char* kStreets[] = {"Street Downtown", "Street Market", "Street Docks",
                                    "Street Alley", "Street Night"};

int StreetsShown(engine::Engine& world) {
  int n = 0;
  for (const char* street : kStreets)
    n += world.find(street) != nullptr;
  return n;
}

TEST_F(LevelScene, EveryLevelLoadsAStreetWithItsItemsAndItsOwnWaves) {
  for (int level = 1; level <= 21; ++level) {
    SCOPED_TRACE(testing::Message() << "level " << level);
    Load(level);
    TapToStart();
    EXPECT_TRUE(world().content().errors().empty());
    EXPECT_EQ(StreetsShown(world()), 1);
    EXPECT_FALSE(world().find_objects_of_type<game::CoinPickup>().empty()) << "coins in the road";
    EXPECT_FALSE(world().find_objects_of_type<game::WeaponPickup>().empty());
    EXPECT_NE(world().find("KillBox Left"), nullptr);
    auto* waves = world().find_object_of_type<game::EnemyWave_System>();
    ASSERT_NE(waves, nullptr);
    EXPECT_EQ(waves->current_LevelNumber, level) << "each level plays its own table";
    for (const engine::ObjectRef& prefab : waves->LEVELS[static_cast<size_t>(level)].Enemy_Prefabs)
      EXPECT_TRUE(prefab) << "a wave table names an enemy that does not exist";
    EXPECT_FALSE(Alive().empty());
    // The first enemy reaches the fighter within a few seconds of the tap.
    bool reached = false;
    for (int frame = 0; frame < 60 * 6 && !reached; ++frame) {
      step();
      for (game::EnemyAI* ai : Alive())
        reached = reached || (ai->object().position() - Fighter().position()).length() < 2.0f;
    }
    EXPECT_TRUE(reached);
  }
  EXPECT_NE(world().find("Street Night"), nullptr) << "level 21 is the night bridge";
}

TEST_F(LevelScene, ACoinInTheStreetFliesToTheCounterAndPaysWhenItArrives) {
  Load(2, /*coins_before=*/30);
  TapToStart();
  game::CoinPickup* coin = world().find_objects_of_type<game::CoinPickup>().front();
  const engine::ObjectRef coin_object = &coin->object();
  Fighter().set_position(coin->object().position());
  step(2);
  EXPECT_FALSE(coin_object) << "taken from the road";
  EXPECT_NE(world().find("HUD/FlyingCoin"), nullptr) << "and flying to the counter";
  EXPECT_EQ(engine::preferences(world()).get_int("total_coins"), 30)
      << "not paid before it arrives";
  step_seconds(1.0 / 1.6 + 0.15);
  EXPECT_EQ(world().find("HUD/FlyingCoin"), nullptr);
  EXPECT_EQ(engine::preferences(world()).get_int("total_coins"), 37);
  EXPECT_EQ(TextAt("HUD/IngamePanel/Coins/Value"), "37");
}

TEST_F(LevelScene, AnEnemyWalkingOverAKnifeTakesItAndThrowsItAtTheFighter) {
  // Half the enemies that pass a knife bend down for it: the seed decides which.
  bool thrown = false;
  for (uint64_t seed = 1; seed <= 8 && !thrown; ++seed) {
    Load(2, 0, seed);
    TapToStart();
    engine::SceneObject* knife = world().find("Knife 0");
    ASSERT_NE(knife, nullptr);
    for (game::EnemyAI* ai : Alive())
      world().destroy(ai->object());
    step();
    // A brawler on the far side of the knife walks towards the fighter across it.
    engine::SceneObject* brawler = world().instantiate(
        *world().template_prototype("enemy_brawler"),
        knife->position() + engine::Vec3{3.5f, 0, -0.8f}, engine::Quat::identity());
    auto* ai = brawler->get_component<game::EnemyAI>();
    bool armed = false;
    for (int frame = 0; frame < 60 * 8 && !thrown; ++frame) {
      step();
      armed = armed || ai->Is_Equip;
      thrown = armed && world().find("ProjectileKnife") != nullptr;
    }
    if (!armed) continue;
    EXPECT_EQ(world().find("Knife 0/KnifePickup"), nullptr) << "the knife left the street";
    EXPECT_TRUE(thrown) << "the armed enemy throws once the fighter is near";
    EXPECT_FALSE(ai->Is_Equip);
  }
  EXPECT_TRUE(thrown) << "no enemy took the knife in eight tries";
}

TEST_F(LevelScene, AGroundPunchLandsOnALyingEnemyAndItsShadowGoesWithItsBody) {
  Load(2);
  TapToStart();
  game::EnemyAI* enemy = Alive().front();
  auto* health = enemy->get_component<game::HealthSystem>();
  health->MaxHp = health->CurrentHp = 40;
  game::DamageObject knockdown(1, Fighter().ref());
  knockdown.knockDown = true;
  enemy->Hit(knockdown);
  for (int frame = 0; frame < 60 * 3 && enemy->enemyState != game::KNOCKDOWNGROUNDED; ++frame)
    step();
  ASSERT_EQ(enemy->enemyState, game::KNOCKDOWNGROUNDED) << "knocked down and lying";
  health->CurrentHp = 40;
  game::DamageObject stand_up_punch(5, Fighter().ref());
  enemy->Hit(stand_up_punch);
  EXPECT_EQ(health->CurrentHp, 40) << "a standing blow misses a lying enemy";
  game::DamageObject ground_punch(6, Fighter().ref());
  ground_punch.isGroundAttack = true;
  enemy->Hit(ground_punch);
  EXPECT_EQ(health->CurrentHp, 34);
  EXPECT_EQ(enemy->enemyState, game::GROUNDHIT);

  // Its death: the body blinks away and the shadow on the ground blinks and goes with it.
  health->SubstractHealth(health->CurrentHp);
  auto* shadow = enemy->get_component<engine::BlobShadow>();
  ASSERT_NE(shadow, nullptr);
  const engine::ObjectRef body = &enemy->object();
  bool shadow_blinked = false;
  for (int frame = 0; frame < 60 * 5 && body; ++frame) {
    step();
    if (body) shadow_blinked = shadow_blinked || !shadow->enabled();
  }
  EXPECT_TRUE(shadow_blinked);
  EXPECT_FALSE(body);
}

// An enemy thrown onto one of the alley's dumpsters rolls off it before it gets up: standing on
// top, its cliff probe would hold it there, out of reach, and the level could not be cleared.
TEST_F(LevelScene, AnEnemyKnockedOntoADumpsterRollsOffAndComesBackToTheFight) {
  // How far before the dumpster the blow lands: some of these throws end on its lid.
  int on_the_lid = 0;
  for (const float before : {1.0f, 1.5f, 2.0f, 2.5f}) {
    SCOPED_TRACE(testing::Message() << before << " units before the dumpster");
    Load(3);  // the alley
    TapToStart();
    OpenTheGate();
    for (game::EnemyAI* ai : Alive())
      world().destroy(ai->object());
    step();
    const engine::SceneObject* lid = world().find("Dumpster 1");
    ASSERT_NE(lid, nullptr);
    const engine::Vec3 dumpster = lid->position();
    const engine::Vec3 stand{dumpster.x - before, 0, dumpster.z};
    Fighter().set_position(stand - engine::Vec3{1, 0, -0.25f});
    engine::SceneObject* enemy = world().instantiate(*world().template_prototype("enemy_brawler"),
                                                     stand, engine::Quat::identity());
    auto* ai = enemy->get_component<game::EnemyAI>();
    step_seconds(1);
    game::DamageObject throw_down(1, Fighter().ref());
    throw_down.knockDown = true;
    throw_down.DefenceOverride = true;
    ai->Hit(throw_down);
    float highest_lying = 0;
    for (int frame = 0; frame < 60 * 6 && ai->enemyState != game::WALK; ++frame) {
      step();
      if (ai->enemyState == game::KNOCKDOWNGROUNDED)
        highest_lying = std::max(highest_lying, enemy->position().y);
    }
    on_the_lid += highest_lying > 1.0f;
    EXPECT_EQ(ai->enemyState, game::WALK) << "it got up and walks";
    EXPECT_LT(enemy->position().y, 0.1f) << "on the street, where the fighter's blows land";
    step_seconds(3);
    EXPECT_LT(enemy->position().y, 0.1f);
  }
  EXPECT_GT(on_the_lid, 0) << "no throw put the enemy on the dumpster's lid";
}

TEST_F(LevelScene, TheBossComesLastInTheBossWaveWithItsBarOnTheHud) {
  Load(5);
  TapToStart();
  OpenTheGate();
  auto* waves = world().find_object_of_type<game::EnemyWave_System>();
  const int total = waves->totalEnemies_Left_InLevel;  // the table's, past any gate
  EXPECT_FALSE(Shown("HUD/IngamePanel/BossBar"));
  // Fell every other enemy as it comes; the boss is the wave table's very last enemy.
  game::EnemyAI* boss = nullptr;
  for (int kills = 0; kills < total - 1; ++kills) {
    step_seconds(0.3);
    game::EnemyAI* victim = nullptr;
    for (game::EnemyAI* ai : Alive()) {
      if (ai->isBoss) {
        EXPECT_EQ(waves->currentWave, static_cast<int>(waves->LEVELS[5].Waves.size()) - 1)
            << "the boss belongs to the last wave";
        boss = ai;
      } else {
        victim = ai;
      }
    }
    ASSERT_NE(victim, nullptr) << "kill " << kills << ": only the boss is left too early";
    Kill(victim->object());
  }
  step_seconds(0.3);
  ASSERT_EQ(Alive().size(), 1u);
  ASSERT_EQ(Alive().front(), boss) << "nobody comes after the boss";
  EXPECT_TRUE(boss->isBoss);
  EXPECT_EQ(waves->currentWave, static_cast<int>(waves->LEVELS[5].Waves.size()) - 1);
  EXPECT_TRUE(Shown("HUD/IngamePanel/BossBar"));
  auto& fill = *Find("HUD/IngamePanel/BossBar/Fill").get_component<engine::UiImage>();
  EXPECT_FLOAT_EQ(fill.fill_amount, 1.0f);
  boss->get_component<game::HealthSystem>()->SubstractHealth(30);
  EXPECT_FLOAT_EQ(fill.fill_amount, 0.75f);
  Kill(boss->object());
  EXPECT_FLOAT_EQ(fill.fill_amount, 0.0f);
  step_seconds(2.1);
  EXPECT_FALSE(Shown("HUD/IngamePanel/BossBar")) << "the bar goes two seconds after the boss";
  step_seconds(5);
  ASSERT_TRUE(Gui().game_ended_bool);
  EXPECT_TRUE(Gui().game_status) << "beating the boss wins the level";
}

TEST_F(LevelScene, APlainLevelIsWonByScriptedPlay) {
  Load(2);
  PlayScript("street_brawl.json");
  for (int second = 0; second < 180 && !Gui().game_ended_bool; ++second)
    step_seconds(1);
  ASSERT_TRUE(Gui().game_ended_bool);
  EXPECT_TRUE(Gui().game_status) << "a player punching both ways clears level 2";
  EXPECT_TRUE(Shown("HUD/SuccessPanel"));
  EXPECT_EQ(game::GameManager::Statics(world()).total_enemies_killed,
            world().find_object_of_type<game::EnemyWave_System>(true)->LEVELS[2].TotalEnemies());
}

}  // namespace
