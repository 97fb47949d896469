// The enemy registry: tactics handed out in start order up to the attacker limit, promotion of
// a hit enemy, removal on death or destruction, and the player's death.

#include <gtest/gtest.h>

#include <vector>

#include "enemy_world.h"

namespace {

using enemies_test::EnemyWorld;
using game::ENEMYTACTIC;

// The level's wave setup, as far as the attacker limit goes.
class WaveLimit : public engine::Component, public game::IAttackerLimit {
 public:
  int MaxAttackersAllowed() const override { return limit; }
  int limit = 2;
};

// Owns the test's subscription to the enemies' announcement.
class Listener : public engine::Component {};

class EnemyManagerTest : public EnemyWorld {
 protected:
  EnemyManagerTest() {
    Ground();
    Player({-8, 0, 0});
  }

  // Five enemies A..E, started in that order, out of sight so that they stand.
  void FiveEnemies() {
    const char* names[] = {"A", "B", "C", "D", "E"};
    for (int i = 0; i < 5; ++i) {
      game::EnemyAI& ai = Enemy({4.0f + static_cast<float>(i), 0, 0}, names[i]);
      ai.sightDistance = 0;
      enemies.push_back(&ai);
      step();  // one start per frame fixes the order
    }
  }
  std::vector<ENEMYTACTIC> Tactics() {
    std::vector<ENEMYTACTIC> out;
    for (game::EnemyAI* ai : enemies)
      out.push_back(ai ? ai->enemyTactic : ENEMYTACTIC::STANDSTILL);
    return out;
  }
  int Engaging() {
    int n = 0;
    for (const engine::ObjectRef& e : manager().activeEnemies) {
      n += e->get_component<game::EnemyAI>()->enemyTactic == ENEMYTACTIC::ENGAGE;
    }
    return n;
  }

  std::vector<game::EnemyAI*> enemies;
  static constexpr ENEMYTACTIC kEngage = ENEMYTACTIC::ENGAGE;
  static constexpr ENEMYTACTIC kWait = ENEMYTACTIC::KEEPMEDIUMDISTANCE;
};

TEST_F(EnemyManagerTest, FirstThreeEngageAndADeathPromotesTheNext) {
  FiveEnemies();
  EXPECT_EQ(manager().enemyList.size(), 5u);
  manager().SetEnemyTactics();
  EXPECT_EQ(Tactics(), (std::vector<ENEMYTACTIC>{kEngage, kEngage, kEngage, kWait, kWait}));
  EXPECT_EQ(Engaging(), manager().MaxEnemyAttacking());

  world().destroy(enemies[1]->object());
  step();
  enemies.erase(enemies.begin() + 1);
  EXPECT_EQ(manager().enemyList.size(), 4u);
  EXPECT_EQ(Tactics(), (std::vector<ENEMYTACTIC>{kEngage, kEngage, kEngage, kWait}));
  EXPECT_EQ(manager().activeEnemies.size(), 4u);
}

TEST_F(EnemyManagerTest, WaveSetupSetsTheLimit) {
  world().create_object("Waves").add_component<WaveLimit>().limit = 2;
  FiveEnemies();
  manager().SetEnemyTactics();
  EXPECT_EQ(manager().MaxEnemyAttacking(), 2);
  EXPECT_EQ(Tactics(), (std::vector<ENEMYTACTIC>{kEngage, kEngage, kWait, kWait, kWait}));
}

TEST_F(EnemyManagerTest, AHitWaitingEnemyEngagesAndTheFirstOtherStepsBack) {
  FiveEnemies();
  manager().SetEnemyTactics();
  manager().setAgressive(&enemies[3]->object());
  EXPECT_EQ(Tactics(), (std::vector<ENEMYTACTIC>{kWait, kEngage, kEngage, kEngage, kWait}));
  EXPECT_EQ(Engaging(), 3);
}

TEST_F(EnemyManagerTest, ForcedTacticReachesEveryActiveEnemy) {
  FiveEnemies();
  enemies[2]->object().set_active(false);
  manager().ForceEnemyTactic(ENEMYTACTIC::STANDSTILL);
  EXPECT_EQ(Tactics(),
            (std::vector<ENEMYTACTIC>{ENEMYTACTIC::STANDSTILL, ENEMYTACTIC::STANDSTILL, kEngage,
                                      ENEMYTACTIC::STANDSTILL, ENEMYTACTIC::STANDSTILL}));
}

TEST_F(EnemyManagerTest, AfterThePlayerDiesNoEnemyActs) {
  FiveEnemies();
  for (game::EnemyAI* ai : enemies)
    ai->sightDistance = 100;
  step_seconds(0.5);
  EXPECT_EQ(enemies[0]->enemyState, game::WALK);
  manager().PlayerHasDied();
  step(2);
  std::vector<float> xs;
  for (game::EnemyAI* ai : enemies) {
    EXPECT_FALSE(ai->enableAI);
    EXPECT_EQ(ai->enemyState, game::IDLE);
    xs.push_back(ai->object().position().x);
  }
  step_seconds(0.5);
  for (size_t i = 0; i < enemies.size(); ++i) {
    EXPECT_NEAR(enemies[i]->object().position().x, xs[i], 0.02);
  }
  manager().getActiveEnemies();
  EXPECT_TRUE(manager().activeEnemies.empty());
}

TEST_F(EnemyManagerTest, DestroyedEnemyIsAnnouncedOnceAndLeavesTheRegistry) {
  FiveEnemies();
  std::vector<engine::SceneObject*> announced;
  engine::SceneObject& listener = world().create_object("Listener");
  auto& owner = listener.add_component<Listener>();
  game::UnitEventHandler& event = game::EnemyActions::OnUnitDestroy(world());
  const engine::SubscriptionId id =
      event.subscribe(owner, [&announced](engine::SceneObject* o) { announced.push_back(o); });
  engine::SceneObject& c = enemies[2]->object();
  enemies[2]->DestroyUnit();  // the death sequence announces first ...
  world().destroy(c);         // ... and the removal later must not announce again
  step();
  ASSERT_EQ(announced.size(), 1u);
  EXPECT_EQ(announced[0], &c);
  EXPECT_EQ(manager().enemyList.size(), 4u);
  for (const engine::ObjectRef& e : manager().enemyList)
    EXPECT_NE(e.get(), nullptr);

  // Destroyed without a death sequence, it is announced by its removal.
  world().destroy(enemies[0]->object());
  step();
  EXPECT_EQ(announced.size(), 2u);
  EXPECT_EQ(manager().enemyList.size(), 3u);
  event.unsubscribe(id);  // the rest go with the engine, after `announced`
}

TEST_F(EnemyManagerTest, EachEngineHasItsOwnRegistry) {
  FiveEnemies();
  make_engine(game_assets());
  EXPECT_TRUE(game::EnemyManager::of(world()).enemyList.empty());
}

}  // namespace
