// Enemy decisions, walking, facing and attacks on a street made in code, with the real fighter
// as the player.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "enemy_world.h"
#include "player/player_movement.h"

namespace {

using enemies_test::EnemyWorld;
using game::DIRECTION;
using game::ENEMYTACTIC;
using game::RANGE;

// Records every blow it takes.
class HitRecorder : public engine::Component, public game::IDamagable {
 public:
  // Keeps the trigger name of each blow, so a test can tell both how many blows landed and which
  // attack they came from.
  void Hit(game::DamageObject& DO) override { triggers.push_back(DO.animTrigger); }
  std::vector<std::string> triggers;
};

class EnemyAITest : public EnemyWorld {
 protected:
  // Every test starts with ground already laid; the cliff test has to remove it first.
  EnemyAITest() { Ground(); }

  // Something on the player's layer that records the blows it takes.
  HitRecorder& Taker(engine::Vec3 at) {
    engine::SceneObject& o = world().create_object("Taker");
    o.set_layer(layer("Player"));
    o.set_position(at);
    o.add_component<engine::BoxCollider>().set_size({0.4f, 0.6f, 0.4f});
    return o.add_component<HitRecorder>();
  }

  // Steps `seconds` and returns the game times at which a new attack started.
  std::vector<float> AttackStarts(game::EnemyAI& ai, double seconds) {
    // An attack start is seen as a change of `lastAttackTime` between two steps. The value is read
    // once before the loop, so an attack made before the call is not counted. At 60 steps a
    // second, 3.0 seconds are 180 steps.
    std::vector<float> starts;
    float last = ai.lastAttackTime;
    const int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames; ++i) {
      step();
      if (ai.lastAttackTime != last) {
        last = ai.lastAttackTime;
        starts.push_back(last);
      }
    }
    return starts;
  }
};

// Being spotted is a latch. At 12 units the player is out of sight, at 9 he is seen, and at more
// than 30 he stays spotted and is still followed.
TEST_F(EnemyAITest, StandsBeyondSightThenWalksInForGood) {
  Player({0, 0, 0});
  game::EnemyAI& ai = Enemy({12, 0, 0});
  step_seconds(1.0);
  EXPECT_FALSE(ai.targetSpotted);
  EXPECT_NEAR(ai.object().position().x, 12, 0.05);

  // The player comes within sight, then leaves again: the enemy keeps coming.
  player().set_position({3, 0, 0});
  step(3);
  EXPECT_TRUE(ai.targetSpotted);
  player().set_position({-20, 0, 0});
  step_seconds(1.0);
  EXPECT_TRUE(ai.targetSpotted);
  EXPECT_LT(ai.object().position().x, 11.0);
  EXPECT_EQ(ai.enemyState, game::WALK);
}

// Checks the range bands by placing the enemy by hand. Depth counts as well as distance: (0.5,
// 1.2) is 1.3 from the player, less than the 1.4 of the first row, yet it is close range and not
// attack range. (4.4, 1.5) is about 4.65 away in a straight line and already far.
TEST_F(EnemyAITest, RangeBands) {
  struct Case {
    float dx, dz;
    bool moveBack;
    RANGE expected;
  };
  const Case cases[] = {
      {1.4f, 0, false, RANGE::ATTACKRANGE},   {-1.0f, 0.9f, false, RANGE::ATTACKRANGE},
      {1.0f, 1.0f, false, RANGE::CLOSERANGE}, {2.9f, 0, false, RANGE::CLOSERANGE},
      {3.5f, 0, false, RANGE::MIDRANGE},      {4.4f, 1.5f, false, RANGE::FARRANGE},
      {6.0f, 0, false, RANGE::FARRANGE},      {0.5f, 0, true, RANGE::MOVEBACK},
      {0.5f, 0, false, RANGE::ATTACKRANGE},   {0.5f, 1.2f, true, RANGE::CLOSERANGE},
  };
  Player({0, 0, 0});
  game::EnemyAI& ai = Enemy({5, 0, 0});
  step();
  // No step runs inside the loop, so the enemy cannot walk off the position under test.
  for (const Case& c : cases) {
    ai.object().set_position({c.dx, 0, c.dz});
    ai.Allow_Move_Back = c.moveBack;
    // At 0.5 the enemy is nearer than this 0.8, but the move-back band counts only when
    // `Allow_Move_Back` is set; without it the same spot is attack range.
    ai.Min_Distance_To_MoveBack = 0.8f;
    EXPECT_EQ(ai.GetDistanceToTarget(), c.expected) << c.dx << ", " << c.dz;
  }
}

// The first attack waits out the interval too. Each gap must exceed 0.5 s, which at 60 steps a
// second is at least 31 steps, so 180 steps have room for five attacks; the bounds of 4 and 6
// leave some slack.
TEST_F(EnemyAITest, AttacksAtMostOncePerInterval) {
  Player({0, 0, 0});
  game::EnemyAI& ai = Enemy({1.0f, 0, 0});
  ai.attackInterval = 0.5f;
  const std::vector<float> starts = AttackStarts(ai, 3.0);
  ASSERT_GE(starts.size(), 4u);
  EXPECT_LE(starts.size(), 6u);
  EXPECT_GT(starts[0], 0.5f);
  for (size_t i = 1; i < starts.size(); ++i)
    EXPECT_GT(starts[i] - starts[i - 1], 0.5f);
  // Between attacks it stands: after the attack's 0.3 s it is idle again until the next.
  step_seconds(0.05);
  // Waits for an attack that may be under way to end. The loop has no limit of its own, so an
  // attack state that is never left would hang the test here.
  while (ai.enemyState == game::ATTACK)
    step();
  EXPECT_EQ(ai.enemyState, game::IDLE);
}

// At 2.5 the far enemy is outside the attack range of 1.4, so another tactic would walk it in.
// Stepping for the near enemy runs the far one as well, and its attack time must still be the
// initial 0.
TEST_F(EnemyAITest, StandStillStandsOutOfReachButStillAttacksInReach) {
  Player({0, 0, 0});
  game::EnemyAI& far = Enemy({2.5f, 0, 0}, "Far");
  game::EnemyAI& near = Enemy({-1.0f, 0, 0}, "Near");
  far.enemyTactic = near.enemyTactic = ENEMYTACTIC::STANDSTILL;
  far.attackInterval = near.attackInterval = 0.5f;
  const std::vector<float> near_starts = AttackStarts(near, 2.0);
  EXPECT_NEAR(far.object().position().x, 2.5, 0.02);
  EXPECT_EQ(far.lastAttackTime, 0);
  EXPECT_EQ(far.enemyState, game::IDLE);
  EXPECT_GE(near_starts.size(), 2u);
}

// The short interval keeps the wait between attacks from hiding the moment when the enemy comes
// into reach.
TEST_F(EnemyAITest, OtherDepthLineIsNotAttackedButApproachedInDepth) {
  Player({0, 0, 0});
  game::EnemyAI& ai = Enemy({1.0f, 0, 1.6f});
  ai.attackInterval = 0.1f;
  step(2);
  EXPECT_EQ(ai.range, RANGE::CLOSERANGE);
  // It closes in along z until it shares the player's depth line, and only then attacks.
  float z_when_attacking = -1;
  // -1 stands for "no attack yet". The enemy starts at z 1.6 and comes in from the positive side,
  // so a real result is above 0, and the check after the loop catches the case where 3 seconds
  // pass without an attack.
  for (int i = 0; i < 180 && z_when_attacking < 0; ++i) {
    step();
    if (ai.enemyState == game::ATTACK) z_when_attacking = ai.object().position().z;
  }
  ASSERT_GT(z_when_attacking, 0) << "never attacked";
  EXPECT_LT(z_when_attacking, 1.0f);
}

// Closing from 4.0 to the attack distance of 1.4 takes 2.6 units, well within 3 seconds of
// walking. The second wait shows that the enemy then stays put instead of drifting or stepping
// back and forth.
TEST_F(EnemyAITest, WalksToTheAttackDistanceAndStops) {
  Player({0, 0, 0});
  game::EnemyAI& ai = Enemy({4.0f, 0, 0});
  ai.attackInterval = 100;  // no attack meanwhile
  step_seconds(3.0);
  const float x = ai.object().position().x;
  EXPECT_LE(x, 1.41f);
  EXPECT_GT(x, 1.2f);
  step_seconds(0.5);
  EXPECT_NEAR(ai.object().position().x, x, 0.02);
  EXPECT_EQ(ai.enemyState, game::IDLE);
  // The model has no state machine: each parameter is reported once and dropped.
  EXPECT_EQ(log().count("no controller; parameter 'MovementSpeed' ignored"), 1);
  EXPECT_EQ(log().count("no controller; parameter 'Idle' ignored"), 1);
}

// The band runs from range minus margin up to range. With 3.0 and 1.0 the enemy holds at 2.5,
// backs off at 1.8 and approaches at 3.5. With no margin, 1.2 is already too close for a range of
// 1.4.
TEST_F(EnemyAITest, WalkToHoldsInsideTheBandAndBacksOffCloser) {
  struct Case {
    float range, margin, distance;
    float sign;  // of the wanted x velocity for an enemy at larger x than the player
  };
  const Case cases[] = {
      {1.4f, 0, 1.2f, 1}, {3.0f, 1.0f, 2.5f, 0}, {3.0f, 1.0f, 1.8f, 1}, {3.0f, 1.0f, 3.5f, -1}};
  Player({0, 0, 0});
  game::EnemyAI& ai = Enemy({2.0f, 0, 0});
  // With the AI off, only the direct `WalkTo` calls below decide the velocity. `distance` is set
  // by hand, so the enemy's real position matters only for the side it stands on.
  ai.enableAI = false;
  step(10);
  for (const Case& c : cases) {
    ai.distance = c.distance;
    ai.WalkTo(c.range, c.margin);
    const float vx = ai.fixedVelocity.x;
    if (c.sign == 0) {
      EXPECT_EQ(vx, 0) << c.distance;
    } else {
      // Positive x leads away from the player here, and backing off has its own speed.
      EXPECT_NEAR(vx, c.sign * (c.sign > 0 ? ai.walkBackwardSpeed : ai.walkSpeed), 1e-4)
          << c.distance;
    }
  }
}

// The wall stands between the two, its near face at x -1.8, so the enemy has to walk up to it on
// its way to the player.
TEST_F(EnemyAITest, StopsBeforeAWall) {
  Player({-5, 0, 0});
  Block(-2.2f, -1.8f, 3.0f, 3.0f);
  game::EnemyAI& ai = Enemy({1.0f, 0, 0});
  ai.lookaheadDistance = 0.5f;
  step_seconds(3.0);
  EXPECT_TRUE(ai.wallspotted);
  // It stops where the probe meets the wall, before its capsule touches it (at -1.5).
  EXPECT_GT(ai.object().position().x, -1.35f);
  EXPECT_LT(ai.object().position().x, 0.0f);
  EXPECT_NEAR(ai.fixedVelocity.x, 0, 1e-4);
}

// The common ground goes first, since it would fill the gap. The two ledges then leave nothing to
// stand on between x -4 and -1, and the enemy has to halt before -1 with its height unchanged.
TEST_F(EnemyAITest, StopsAtACliffEdge) {
  engine::SceneObject& world_ground = *world().find("Block");
  world().destroy(world_ground);
  step();
  Block(-9, -4, 0);  // the player's ledge
  Block(-1, 4, 0);   // the enemy's, beyond a gap
  Player({-6, 0, 0});
  game::EnemyAI& ai = Enemy({1.0f, 0, 0});
  step_seconds(3.0);
  EXPECT_TRUE(ai.cliffSpotted);
  EXPECT_LT(ai.object().position().x, 0.0f);
  EXPECT_GT(ai.object().position().x, -1.0f);
  EXPECT_GT(ai.object().position().y, -0.1f);

  // Told to ignore cliffs it walks off.
  ai.ignoreCliffs = true;
  step_seconds(2.0);
  EXPECT_LT(ai.object().position().y, -0.5f);
}

// `TurnToDir` turns at once, while `LookAtTarget` turns by one frame's share per call. The AI is
// off so that it adds no turning of its own. An enemy at x 3 facing a player at x 0 has the
// direction Right, so Right points to smaller x here.
TEST_F(EnemyAITest, FacesThePlayerTurningGradually) {
  Player({0, 0, 0});
  game::EnemyAI& ai = Enemy({3.0f, 0, 0});
  ai.enableAI = false;
  step(2);
  ai.TurnToDir(DIRECTION::Left);
  EXPECT_NEAR(ai.object().forward().z, -1, 1e-4);  // Left looks along -z, at once
  ai.LookAtTarget(&player());
  EXPECT_EQ(ai.currentDirection, DIRECTION::Right);
  EXPECT_EQ(ai.animator->currentDirection, DIRECTION::Right);
  // 15 rad/s over a 1/60 s frame: a quarter radian per call.
  const float turned = std::acos(std::clamp(-ai.object().forward().z, -1.0f, 1.0f));
  EXPECT_NEAR(turned, 0.25f, 0.01f);
  // Half a turn is about 3.14 radians, or 13 calls at 0.25 each; 20 more calls are plenty and also
  // show that it does not turn past the target.
  for (int i = 0; i < 20; ++i)
    ai.LookAtTarget(&player());
  EXPECT_NEAR(ai.object().forward().z, 1, 1e-3);
}

// Calls `ATTACK` directly, so no interval applies. In order, the fourth call wraps round to the
// first attack.
TEST_F(EnemyAITest, AttacksCycleInOrderOrDrawAllButTheLast) {
  Player({0, 0, 0});
  game::EnemyAI& ai = Enemy({1.0f, 0, 0});
  ai.enableAI = false;
  step(2);
  ai.AttackList.resize(3, ai.AttackList[0]);
  ai.AttackList[1].animTrigger = "B";
  ai.AttackList[2].animTrigger = "C";
  std::vector<std::string> order;
  for (int i = 0; i < 4; ++i) {
    ai.ATTACK();
    order.push_back(ai.lastAttack->animTrigger);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"EnemyPunch1", "B", "C", "EnemyPunch1"}));
  ai.PickRandomAttack = true;
  // If the last of three attacks could be drawn evenly, 50 draws would practically never miss it.
  for (int i = 0; i < 50; ++i) {
    ai.ATTACK();
    EXPECT_NE(ai.lastAttack->animTrigger, "C");
  }
  EXPECT_EQ(ai.enemyState, game::ATTACK);
}

// The jump flag is set by hand, without a real jump. A refused attack must leave no trace: the
// state stays idle and `lastAttack` stays null until attacks on an airborne player are allowed.
TEST_F(EnemyAITest, NoAttackWhilePlayerJumps) {
  Player({0, 0, 0});
  game::EnemyAI& ai = Enemy({1.0f, 0, 0});
  ai.enableAI = false;
  step(2);
  player().get_component<game::PlayerMovement>()->jumpInProgress = true;
  ai.ATTACK();
  EXPECT_EQ(ai.enemyState, game::IDLE);
  EXPECT_EQ(ai.lastAttack, nullptr);
  ai.AttackPlayerAirborne = true;
  ai.ATTACK();
  EXPECT_EQ(ai.enemyState, game::ATTACK);
}

// The player is 1.0 away, so a limit of 0 never applies and a limit of 1.5 does. The knockdown
// mark must be gone from the attack list after `Ready`, or the same attack would still knock down
// when used again from afar.
TEST_F(EnemyAITest, KnockdownByDistanceIsUndoneByReady) {
  Player({0, 0, 0});
  game::EnemyAI& ai = Enemy({1.0f, 0, 0});
  ai.enableAI = false;
  step(2);
  ai.ATTACK();  // Min_Distance_For_KnockDown 0: never by distance
  EXPECT_FALSE(ai.lastAttack->knockDown);
  ai.Min_Distance_For_KnockDown = 1.5f;
  ai.ATTACK();
  EXPECT_TRUE(ai.lastAttack->knockDown);
  EXPECT_TRUE(ai.Hard_Knockdown);
  ai.Ready();
  EXPECT_FALSE(ai.AttackList[0].knockDown);
  EXPECT_EQ(ai.enemyState, game::IDLE);
}

TEST_F(EnemyAITest, HitCheckReachesTakersInTheBoxButNotItself) {
  Player({0, 0, 0});
  game::EnemyAI& ai = Enemy({1.0f, 0, 0});
  // Makes enemies valid targets, so that the attacker's own recorder stays empty because it is
  // left out, not because of its layer.
  ai.canHitEnemies = true;
  ai.enableAI = false;
  auto& self_recorder = ai.object().add_component<HitRecorder>();
  auto& player_recorder = Taker({0, 1.0f, 0});
  step(2);
  ai.ATTACK();
  ai.CheckForHit();
  EXPECT_EQ(player_recorder.triggers, std::vector<std::string>{"EnemyPunch1"});
  EXPECT_TRUE(self_recorder.triggers.empty());
  EXPECT_EQ(ai.lastAttack->inflictor.get(), &ai.object());

  // Facing away, the box misses.
  ai.currentDirection = DIRECTION::Left;
  ai.CheckForHit();
  // The count is still the one blow from before.
  EXPECT_EQ(player_recorder.triggers.size(), 1u);
}

// Here the real fighter takes the blow, not a recorder: the enemy's attack costs 3 health points.
TEST_F(EnemyAITest, ThePlayerTakesTheBlowItself) {
  Player({0, 0, 0});
  game::EnemyAI& ai = Enemy({1.0f, 0, 0});
  ai.enableAI = false;
  step(2);
  const int hp = player().get_component<game::HealthSystem>()->CurrentHp;
  ai.ATTACK();
  ai.CheckForHit();
  EXPECT_EQ(player().get_component<game::HealthSystem>()->CurrentHp, hp - 3);
}

// A lone enemy gets no spread. Three get places 1.8 apart around zero, -1.8, 0 and 1.8, the last
// one cut to 1.3. Sight of 0 keeps them from setting off towards the player.
TEST_F(EnemyAITest, ZSpreadOfOneAndOfThree) {
  Player({-8, 0, 0});
  game::EnemyAI& single = Enemy({8, 0, 0});
  single.sightDistance = 0;
  step_seconds(0.2);
  EXPECT_EQ(single.ZSpread, 0);
  game::EnemyAI& b = Enemy({8, 0, 2});
  game::EnemyAI& c = Enemy({8, 0, -2});
  b.sightDistance = c.sightDistance = 0;
  step_seconds(0.2);
  // Three enemies of radius 0.3 with the multiplier 3: the upper one is capped below reach.
  EXPECT_NEAR(b.ZSpread, 0, 1e-5);
  EXPECT_NEAR(c.ZSpread, 1.3f, 1e-5);
  // The first enemy worked out its spread while it was alone, so it has to do so again now that
  // there are three.
  single.SetZSpread();
  EXPECT_NEAR(single.ZSpread, -1.8f, 1e-5);
}

// The interval may vary from 0.7 to 1.5 times 1.2, that is 0.84 to 1.8, and the walk speed from
// 0.8 to 1.2 times 1.95, that is 1.56 to 2.34. The flag is set before the enemy's first step, and
// the small tolerance allows for float rounding.
TEST_F(EnemyAITest, RandomValuesStayInTheirRanges) {
  Player({-8, 0, 0});
  for (int i = 0; i < 20; ++i) {
    game::EnemyAI& ai = Enemy({8, 0, 0});
    ai.randomizeValues = true;
    ai.sightDistance = 0;
    step();
    EXPECT_GE(ai.attackInterval, 1.2f * 0.7f - 1e-5);
    EXPECT_LE(ai.attackInterval, 1.2f * 1.5f + 1e-5);
    EXPECT_GE(ai.walkSpeed, 1.95f * 0.8f - 1e-5);
    EXPECT_LE(ai.walkSpeed, 1.95f * 1.2f + 1e-5);
  }
}

// This world has no list of names, which must end in a log entry and an empty name.
TEST_F(EnemyAITest, MissingNamesListIsReportedAndLeavesTheNameEmpty) {
  Player({-8, 0, 0});
  game::EnemyAI& ai = Enemy({8, 0, 0});
  ai.pickARandomName = true;
  step();
  EXPECT_EQ(ai.UnitName(), "");
  EXPECT_TRUE(log().contains("no list of names was found"));
}

// The enemy is already on its way when the AI goes off, so this also shows that it stops walking
// and does not glide on.
TEST_F(EnemyAITest, AnAIThatIsOffStandsIdle) {
  Player({0, 0, 0});
  game::EnemyAI& ai = Enemy({3.0f, 0, 0});
  step_seconds(0.3);
  ai.enableAI = false;
  step(2);
  EXPECT_EQ(ai.enemyState, game::IDLE);
  const float x = ai.object().position().x;
  step_seconds(0.5);
  EXPECT_NEAR(ai.object().position().x, x, 0.02);
}

// Calls the model's `Check4Hit` and `Ready` as its clips would, and checks that they arrive at the
// `EnemyAI` on the parent object.
TEST_F(EnemyAITest, ModelClipsReachTheBrainByName) {
  Player({0, 0, 0});
  game::EnemyAI& ai = Enemy({1.0f, 0, 0});
  ai.enableAI = false;
  auto& recorder = Taker({0, 1.0f, 0});
  step(2);
  ai.ATTACK();
  game::UnitAnimator& model = *ai.object().get_component_in_children<game::UnitAnimator>();
  model.Check4Hit();
  EXPECT_EQ(recorder.triggers.size(), 1u);
  model.Ready();
  EXPECT_EQ(ai.enemyState, game::IDLE);
}

// The knife keeps its default single use and wears on use, so one throw finishes it. Its record
// lasts 0.5 s, hence the look at 0.6 s. The stop lasts 2 s: at 1.9 s the other enemy is still off,
// at 2.1 s both are on again.
TEST_F(EnemyAITest, ThrowStopsEveryEnemyForTwoSecondsAndBreaksAWornOutKnife) {
  Player({0, 0, 0});
  game::EnemyAI& thrower = Enemy({3.0f, 0, 0}, "Thrower");
  game::EnemyAI& other = Enemy({-3.0f, 0, 0}, "Other");
  game::Weapon knife;
  knife.weaponName = "Knife";
  knife.damageObject.animTrigger = "Throw";
  knife.damageObject.duration = 0.5f;
  knife.WeaponEndState = world().template_prototype("crate-broken");  // any broken remains
  thrower.currentWeapon = knife;
  // A live child object serves as the copy in the hand; a template would not count as one, and the
  // remains need its position.
  const engine::ObjectRef hand = world().create_object("HandKnife", &thrower.object()).ref();
  thrower.currentWeapon->playerHandPrefab = hand;
  // Points into the weapon held by the optional, so it is taken after the assignment and must not
  // be followed once the weapon is gone.
  game::DamageObject* const record = &thrower.currentWeapon->damageObject;
  thrower.Is_Equip = true;
  thrower.Min_Dist_Throw = 5;
  step();
  EXPECT_FALSE(thrower.Is_Equip);  // the player is within 5: thrown at once
  EXPECT_EQ(thrower.lastAttack, record);
  EXPECT_EQ(record->inflictor.get(), &thrower.object());
  EXPECT_FALSE(thrower.enableAI);
  EXPECT_FALSE(other.enableAI);
  EXPECT_EQ(world().find("CrateBroken"), nullptr);
  step_seconds(0.6);
  EXPECT_NE(world().find("CrateBroken"), nullptr) << "the worn-out knife breaks";
  EXPECT_EQ(hand.get(), nullptr);
  EXPECT_EQ(thrower.GetCurrentWeapon(), nullptr);
  EXPECT_EQ(thrower.lastAttack, nullptr) << "the thrown weapon's record went with it";
  step_seconds(1.3);
  EXPECT_FALSE(other.enableAI);
  step_seconds(0.2);
  EXPECT_TRUE(thrower.enableAI);
  EXPECT_TRUE(other.enableAI);
}

}  // namespace
