// The fighter under attack on the sandbox street: hit reactions, the knockdown count, blocking,
// the hit threshold, the knockdown flight and getting up, death and the lost level, and an
// enemy walked past the fighter along the wall.

#include <gmock/gmock.h>

#include <deque>

#include "enemies/enemy_ai.h"
#include "enemies/enemy_manager.h"
#include "engine/physics/rigidbody.h"
#include "player/input_manager.h"
#include "player/player_combat.h"
#include "player/player_movement.h"
#include "support/case_names.h"
#include "support/world_fixture.h"
#include "units/health_system.h"
#include "units/unit_state.h"

namespace {

using game::BUTTONSTATE;
using game::DamageObject;
using game::DIRECTION;
using game::UNITSTATE;
using testing_support::WorldTest;

// Stands in for the level manager on the HUD root: counts the lost levels it is told of.
class LevelLossRecorder : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "LevelLossRecorder";
  // Binds the method under the string "game_lost_called", so a caller can reach it by that name
  // without knowing this type.
  static void bind(engine::TypeBuilder<LevelLossRecorder>& type) {
    type.operation("game_lost_called", &LevelLossRecorder::game_lost_called);
  }
  // Each call adds its time, so the list tells both how often the loss was reported and when.
  void game_lost_called() { losses.push_back(engine().time().time()); }
  std::vector<double> losses;
};

class PlayerDefenceTest : public WorldTest {
 protected:
  PlayerDefenceTest() {
    make_engine(game_assets());
    install_game_systems();
    world().types().add<LevelLossRecorder>();
    EXPECT_TRUE(world().load_scene("sandbox"));
    step(10);  // settle on the ground
  }

  // The fighter is looked up on each call, because one test builds a second engine and a stored
  // reference would still mean the first one's fighter.
  engine::SceneObject& fighter() { return *world().find_with_tag("Player"); }
  game::PlayerCombat& combat() { return *fighter().get_component<game::PlayerCombat>(); }
  game::HealthSystem& health() { return *fighter().get_component<game::HealthSystem>(); }
  UNITSTATE state() { return fighter().get_component<game::UnitState>()->currentState; }
  game::InputManager& input() { return *world().find_object_of_type<game::InputManager>(); }

  // An attacker standing `dx` along the street from the fighter.
  engine::SceneObject& attacker(float dx) {
    engine::SceneObject& o = world().create_object("Attacker");
    o.set_position(fighter().position() + engine::Vec3{dx, 0, 0});
    return o;
  }
  // An attack record of `from`, kept alive for the whole test as attackers keep theirs.
  DamageObject& blow(engine::SceneObject& from, int damage = 2, bool knock_down = false) {
    // A deque keeps references to its elements valid when emplace_back adds more, so a record
    // returned here stays usable while later blows are made.
    DamageObject& d = records_.emplace_back();
    d.animTrigger = "EnemyPunch1";
    d.damage = damage;
    d.knockDown = knock_down;
    d.inflictor = from.ref();
    return d;
  }
  void face(DIRECTION d) {
    // The combat, the body and the movement each take the direction separately; all three are set
    // so that they agree.
    combat().currentDirection = d;
    combat().TurnToDir(d);
    fighter().get_component<game::PlayerMovement>()->SetDirection(d);
  }
  bool run_until(UNITSTATE s, int frames) {
    for (int i = 0; i < frames; ++i) {
      if (state() == s) return true;
      step(1);
    }
    return state() == s;
  }

 private:
  std::deque<DamageObject> records_;
};

TEST_F(PlayerDefenceTest, TheThirdHitWithinTheResetTimeKnocksDownAndAPauseStartsTheCountAgain) {
  engine::SceneObject& enemy = attacker(1.0f);
  face(DIRECTION::Left);
  combat().Hit(blow(enemy));
  EXPECT_EQ(state(), UNITSTATE::HIT);
  // 0.3 s is longer than the threshold that swallows a second hit (0.1 s is still inside it) and
  // shorter than the 2 s pause that starts the count again, so the next blow counts as the second.
  step_seconds(0.3);
  combat().Hit(blow(enemy));
  EXPECT_EQ(state(), UNITSTATE::HIT);
  EXPECT_EQ(combat().hitKnockDownCount, 2);
  step_seconds(0.3);
  combat().Hit(blow(enemy));
  EXPECT_EQ(state(), UNITSTATE::KNOCKDOWN);
  // The knockdown uses up the count: it goes 1, 2 and back to 0, while the third blow still takes
  // its 2 points, 6 in all.
  EXPECT_EQ(combat().hitKnockDownCount, 0);
  EXPECT_EQ(health().CurrentHp, health().MaxHp - 3 * 2);

  ASSERT_TRUE(run_until(UNITSTATE::IDLE, 600)) << "the fighter gets up";
  step_seconds(2.1);
  combat().Hit(blow(enemy));
  EXPECT_EQ(combat().hitKnockDownCount, 1) << "after a pause of 2 s a hit counts as the first";
  EXPECT_EQ(state(), UNITSTATE::HIT);
}

TEST_F(PlayerDefenceTest, ASecondHitWithinTheThresholdIsIgnored) {
  engine::SceneObject& enemy = attacker(1.0f);
  combat().Hit(blow(enemy, 3));
  step_seconds(0.1);
  combat().Hit(blow(enemy, 3));
  // The second blow is dropped as a whole, so neither the damage nor the count moves.
  EXPECT_EQ(health().CurrentHp, health().MaxHp - 3);
  EXPECT_EQ(combat().hitKnockDownCount, 1);
}

TEST_F(PlayerDefenceTest, AHitInTheFirstMomentsOfALevelCounts) {
  // The first hit must not be measured against a last hit that never happened.
  make_engine(game_assets(), 1.0 / 60.0, 1);
  install_game_systems();
  ASSERT_TRUE(world().load_scene("sandbox"));
  // A single frame puts the clock at about 0.017 s. If the last hit were taken to be at time 0,
  // this blow would fall inside the threshold that ignores a second hit 0.1 s after the first.
  step(1);
  engine::SceneObject& early = attacker(1.0f);
  combat().Hit(blow(early, 4));
  EXPECT_EQ(health().CurrentHp, health().MaxHp - 4);
}

struct BlockCase {
  const char* name;
  // The guard looks toward larger x, so +1 is in front of it and -1 behind.
  float attacker_dx;         // where the attacker stands
  bool from_behind_blocked;  // blockAttacksFromBehind
  bool override_defence;     // the record breaks through guards
  bool blocked;
};

class BlockTable : public PlayerDefenceTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(BlockTable, AGuardFacingTheAttackerTakesNoDamage) {
  const BlockCase c = GetParam();
  combat().blockAttacksFromBehind = c.from_behind_blocked;
  face(DIRECTION::Left);  // looking toward larger x
  input().OnTouchScreenInputEvent("Defend", BUTTONSTATE::PRESS);
  step(2);
  ASSERT_EQ(state(), UNITSTATE::DEFEND);
  DamageObject& d = blow(attacker(c.attacker_dx), 5);
  d.DefenceOverride = c.override_defence;
  const float x_before = fighter().position().x;
  combat().Hit(d);
  step(10);
  EXPECT_EQ(health().CurrentHp == health().MaxHp, c.blocked) << c.name;
  // Away from an attacker at +1 means toward smaller x, so the comparison fits just the blocked
  // blow from the front.
  if (c.blocked && c.attacker_dx > 0) {
    EXPECT_LT(fighter().position().x, x_before) << "pushed back, away from the attacker";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BlockTable,
    ::testing::Values(BlockCase{"from the front", 1.0f, false, false, true},
                      BlockCase{"from behind", -1.0f, false, false, false},
                      BlockCase{"from behind, guard all round", -1.0f, true, false, true},
                      BlockCase{"a guard-breaking blow", 1.0f, false, true, false}),
    testing_support::NameCase());

TEST_F(PlayerDefenceTest, AKnockdownBlowOrAHitInTheAirKnocksDownAtOnce) {
  engine::SceneObject& enemy = attacker(1.0f);
  combat().Hit(blow(enemy, 1, true));
  EXPECT_EQ(state(), UNITSTATE::KNOCKDOWN) << "a knockdown attack";
  ASSERT_TRUE(run_until(UNITSTATE::IDLE, 600));

  // The pause outlasts the 2 s reset, so the next blow is counted as a first one. With no
  // knockdown flag either, being in the air is all that can fell the fighter.
  step_seconds(2.5);
  input().OnTouchScreenInputEvent("Jump", BUTTONSTATE::PRESS);
  ASSERT_TRUE(run_until(UNITSTATE::JUMPING, 10));
  step(8);  // in the air
  combat().Hit(blow(enemy, 1));
  EXPECT_EQ(state(), UNITSTATE::KNOCKDOWN) << "any hit in the air";
}

TEST_F(PlayerDefenceTest, AKnockedDownFighterFliesAwayLandsAndCannotBeHitUntilUp) {
  engine::SceneObject& enemy = attacker(1.0f);
  const float x0 = fighter().position().x;
  combat().Hit(blow(enemy, 2, true));
  bool airborne = false;
  while (state() == UNITSTATE::KNOCKDOWN) {
    step(1);
    airborne |= fighter().position().y > 0.3f;
    const int hp = health().CurrentHp;
    // A blow is tried after each frame of the flight, so a gap in the protection would show as
    // lost points.
    combat().Hit(blow(enemy, 2));
    EXPECT_EQ(health().CurrentHp, hp) << "not hittable while down";
    // 20 s on the clock end the loop if the fighter never leaves KNOCKDOWN; the assertion on
    // STANDUP then fails instead of the test hanging.
    if (world().time().time() > 20) break;
  }
  EXPECT_TRUE(airborne);
  EXPECT_LT(fighter().position().x, x0 - 0.5f) << "thrown toward smaller x, away from the blow";
  ASSERT_EQ(state(), UNITSTATE::STANDUP);
  const int hp = health().CurrentHp;
  combat().Hit(blow(enemy, 2));
  EXPECT_EQ(health().CurrentHp, hp) << "not hittable while getting up";
  EXPECT_TRUE(run_until(UNITSTATE::IDLE, 120));
}

TEST_F(PlayerDefenceTest, HitsDuringAGrabComboAreIgnored) {
  // The state is set by hand with no grab running, so it is GRABCOMBO itself that turns the blow
  // away.
  fighter().get_component<game::UnitState>()->SetState(UNITSTATE::GRABCOMBO);
  combat().Hit(blow(attacker(1.0f), 5));
  EXPECT_EQ(health().CurrentHp, health().MaxHp);
}

TEST_F(PlayerDefenceTest, ALethalHitEndsTheLevelTwoAndAHalfSecondsLater) {
  auto& loss = world().find_with_tag("ingamegui")->add_component<LevelLossRecorder>();
  game::EnemyManager& enemies = game::EnemyManager::of(world());
  engine::SceneObject* prototype = world().template_prototype("enemy_brawler");
  ASSERT_NE(prototype, nullptr);
  engine::SceneObject* brawler = world().instantiate(
      *prototype, fighter().position() + engine::Vec3{3, 0, 0}, engine::Quat::identity());
  // The enemy needs to have joined enemyList, which the assertion checks; otherwise an empty list
  // after the death would prove nothing.
  step(2);
  ASSERT_EQ(enemies.enemyList.size(), 1u);

  // Damage equal to MaxHp takes a fighter at full points to exactly zero. The checks that follow
  // run before another frame, so the enemy is stopped and the list emptied within this call.
  combat().Hit(blow(attacker(1.0f), health().MaxHp));
  const double died_at = world().time().time();
  EXPECT_TRUE(combat().isDead);
  EXPECT_NE(state(), UNITSTATE::HIT) << "no reaction after a lethal blow";
  EXPECT_NE(state(), UNITSTATE::KNOCKDOWN);
  EXPECT_FALSE(brawler->get_component<game::EnemyAI>()->enableAI);
  EXPECT_TRUE(enemies.enemyList.empty());
  // 3 s leave half a second beyond the expected 2.5 s, and the size of 1 shows that the loss is
  // reported once in that time.
  step_seconds(3);
  ASSERT_EQ(loss.losses.size(), 1u);
  EXPECT_NEAR(loss.losses[0] - died_at, 2.5, 0.05);
}

TEST_F(PlayerDefenceTest, ACorneringAttackerIsWalkedPastTheFighterAndHandedBack) {
  engine::SceneObject* prototype = world().template_prototype("enemy_brawler");
  ASSERT_NE(prototype, nullptr);
  const engine::Vec3 p = fighter().position();
  engine::SceneObject* near =
      world().instantiate(*prototype, p + engine::Vec3{1.0f, 0, 0}, engine::Quat::identity());
  engine::SceneObject* far =
      world().instantiate(*prototype, p + engine::Vec3{-4.0f, 0, 0}, engine::Quat::identity());
  step(2);
  auto* ai = near->get_component<game::EnemyAI>();
  ai->Allow_Cross_Wall_Enemy = true;
  ai->enemyState = game::ATTACK;
  ai->currentDirection = DIRECTION::Right;  // toward the fighter
  far->get_component<game::EnemyAI>()->currentDirection = DIRECTION::Right;
  face(DIRECTION::Left);
  engine::SceneObject& mark = world().create_object("FrontWall");
  mark.set_position(near->position() + engine::Vec3{0, 0, 0.3f});
  // Both wall points are the same mark, 0.3 along z from the enemy, so the short walk ends there
  // within the 60 frames whichever of the two is chosen.
  fighter().get_component<game::UnitState>()->Front_Wall_Pos = mark.ref();
  fighter().get_component<game::UnitState>()->Back_Wall_Pos = mark.ref();
  fighter().get_component<game::UnitState>()->SetState(UNITSTATE::HIT);

  combat().Move_Enemy_Both_Sides();
  EXPECT_EQ(combat().Enemy_Near_Player.get(), near);
  EXPECT_FALSE(ai->enableAI);
  EXPECT_EQ(ai->enemyState, UNITSTATE::WALK);
  EXPECT_TRUE(combat().Move_Towards_Back) << "the enemy faces the other way than the fighter";
  step(60);
  EXPECT_TRUE(ai->enableAI) << "handed back once at the mark";
  EXPECT_EQ(combat().Enemy_Near_Player.get(), nullptr);
}

}  // namespace
