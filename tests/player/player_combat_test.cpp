// The player's attacks on the sandbox street: input rules, chains and their combo window, the
// end of an attack, hit windows, air attacks and the target queries, through the real input
// events, animation controller and physics.

#include <gmock/gmock.h>

#include <map>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/ui_image.h"
#include "player/input_manager.h"
#include "player/player_combat.h"
#include "player/ui_joystick.h"
#include "support/world_fixture.h"
#include "units/enemy_target.h"
#include "units/unit_animator.h"
#include "units/unit_state.h"

namespace {

using game::BUTTONSTATE;
using game::DamageObject;
using game::DIRECTION;
using game::UNITSTATE;
using testing_support::WorldTest;

// Records every blow it takes.
class HitRecorder : public engine::Component, public game::IDamagable {
 public:
  // The trigger text is copied on arrival, while last keeps just the address of the attacker's
  // record, so read it before that record is changed or gone.
  void Hit(DamageObject& DO) override {
    triggers.push_back(DO.animTrigger);
    last = &DO;
  }
  std::vector<std::string> triggers;
  DamageObject* last = nullptr;
};

// Plays an enemy as far as the player's target queries read one.
class EnemyDouble : public engine::Component, public game::IEnemyTarget {
 public:
  bool TargetIsDead() const override { return dead; }
  DIRECTION TargetDirection() const override { return facing; }
  UNITSTATE TargetState() const override { return state; }
  bool TargetEngages() const override { return engages; }
  bool TargetVisible() const override { return visible; }
  // The defaults describe an enemy that the queries accept: alive, walking, engaging, on screen
  // and turned against a fighter who faces Left. A test then changes just the fields it is about.
  bool dead = false;
  DIRECTION facing = DIRECTION::Right;  // toward a player standing at smaller x
  UNITSTATE state = UNITSTATE::WALK;
  bool engages = true;
  bool visible = true;
};

class PlayerCombatTest : public WorldTest {
 protected:
  // The engine must exist before the systems are installed, and both must be there before the
  // scene is loaded. EXPECT is used because googletest's ASSERT macros return from the function,
  // which a constructor does not allow.
  PlayerCombatTest() {
    make_engine(game_assets());
    install_game_systems();
    EXPECT_TRUE(world().load_scene("sandbox"));
    step(10);  // settle on the ground
  }

  engine::SceneObject& fighter() { return *world().find_with_tag("Player"); }
  game::PlayerCombat& combat() { return *fighter().get_component<game::PlayerCombat>(); }
  UNITSTATE state() { return fighter().get_component<game::UnitState>()->currentState; }
  void set_state(UNITSTATE s) { fighter().get_component<game::UnitState>()->SetState(s); }
  game::InputManager& input() { return *world().find_object_of_type<game::InputManager>(); }
  void press(const std::string& action, BUTTONSTATE s = BUTTONSTATE::PRESS) {
    input().OnTouchScreenInputEvent(action, s);
  }
  std::string last_trigger() {
    return combat().lastAttack ? combat().lastAttack->animTrigger : std::string("none");
  }
  double now() { return world().time().time(); }

  // A breakable-like box that takes hits, centred `dx` along x from the fighter at `height`.
  HitRecorder& target(float dx, float height = 1.2f, const char* layer = "DestroyableObject") {
    engine::SceneObject& o = world().create_object("Target");
    o.set_layer(world().layers().layer_by_name(layer));
    // The position is worked out once. The box stays there when the fighter moves on, unless a
    // test parents it to him.
    o.set_position(fighter().position() + engine::Vec3{dx, height, 0});
    o.add_component<engine::BoxCollider>().set_size({0.4f, 0.6f, 0.4f});
    return o.add_component<HitRecorder>();
  }
  EnemyDouble& enemy(float dx, float dz = 0) {
    engine::SceneObject& o = world().create_object("Enemy");
    o.set_tag("Enemy");
    o.set_position(fighter().position() + engine::Vec3{dx, 0, dz});
    return o.add_component<EnemyDouble>();
  }
  // Runs frames until the state is `s` (at most `frames`); false if it never came.
  bool run_until_state(UNITSTATE s, int frames = 200) {
    // The state is read before each frame, so a state that already holds returns true without
    // running one.
    for (int i = 0; i < frames && state() != s; ++i)
      world().run_frame();
    return state() == s;
  }
  void run_until_time(double t) {
    while (now() < t - 1e-6)
      world().run_frame();
  }
};

TEST_F(PlayerCombatTest, ThreePressesRunTheWholePunchChainOnHits) {
  combat().currentDirection = DIRECTION::Left;
  HitRecorder& box = target(0.8f, 1.4f);
  press("Punch");
  EXPECT_EQ(state(), UNITSTATE::PUNCH);
  EXPECT_EQ(last_trigger(), "Punch1");
  press("Punch");  // queues step 1
  EXPECT_TRUE(combat().continuePunchCombo);
  step(6);  // the clip's strike frame calls the hit check
  // The state is still PUNCH from the first press, so this runs no frame; it makes sure that the
  // six frames above did not already carry the chain into its second step.
  ASSERT_TRUE(run_until_state(UNITSTATE::PUNCH) && last_trigger() == "Punch1");
  for (int i = 0; i < 60 && last_trigger() == "Punch1"; ++i)
    world().run_frame();
  EXPECT_EQ(last_trigger(), "Punch2") << "the queued step starts when step 0 ends";
  EXPECT_EQ(combat().attackNum, 1);
  EXPECT_EQ(state(), UNITSTATE::PUNCH);
  press("Punch");  // queues step 2
  step(6);
  for (int i = 0; i < 60 && last_trigger() == "Punch2"; ++i)
    world().run_frame();
  EXPECT_EQ(last_trigger(), "Punch3");
  EXPECT_EQ(combat().attackNum, 2);
  press("Punch");  // nothing follows the last step
  EXPECT_FALSE(combat().continuePunchCombo);
  EXPECT_TRUE(run_until_state(UNITSTATE::IDLE, 60));
  // One entry for each step shows that a strike lands once: a second hit on the same step would
  // repeat its trigger.
  EXPECT_THAT(box.triggers, testing::ElementsAre("Punch1", "Punch2", "Punch3"));
  ASSERT_NE(box.last, nullptr);
  EXPECT_EQ(box.last->inflictor.get(), &fighter()) << "the record names its attacker";
}

TEST_F(PlayerCombatTest, AStepThatHitsNothingDropsTheQueuedStepAndTheChainStartsOver) {
  combat().currentDirection = DIRECTION::Left;
  press("Punch");
  press("Punch");
  step(6);
  // Calling the check by hand makes the miss certain at this point, whichever frame the clip
  // strikes on.
  combat().CheckForHit();  // nothing there
  EXPECT_FALSE(combat().targetHit);
  EXPECT_TRUE(run_until_state(UNITSTATE::IDLE, 60));
  EXPECT_EQ(last_trigger(), "Punch1") << "the queued step was dropped";
  EXPECT_FALSE(combat().continuePunchCombo);
  EXPECT_EQ(combat().lastAttackTime, 0) << "the combo window is closed";
  press("Punch");
  EXPECT_EQ(combat().attackNum, 0);
  EXPECT_EQ(last_trigger(), "Punch1");
}

TEST_F(PlayerCombatTest, TheComboWindowIsDurationPlusResetTimeFromTheStepsStart) {
  struct Case {
    double after;
    int expected_step;
  };
  // The window is 1 s of duration plus 0.5 s of reset, so it closes 1.5 s after the step's start.
  // A press at 1.4 s still goes on to step 1; one at 1.6 s starts again at step 0.
  for (const Case c : {Case{1.4, 1}, Case{1.6, 0}}) {
    SCOPED_TRACE(c.after);
    // Default records: duration 1 s and 0.5 s reset; their clips end early, so each step is
    // over (IDLE) long before the next press.
    for (DamageObject& d : combat().PunchCombo) {
      const std::string trigger = d.animTrigger;
      d = DamageObject();
      d.animTrigger = trigger;
      // The box is shaped to meet the target below, 0.8 ahead and 1.4 up; a step that misses would
      // close the window whatever the time.
      d.CollSize = 0.8f, d.collDistance = 0.8f, d.collHeight = 1.4f;
    }
    combat().currentDirection = DIRECTION::Left;
    // Clears what the round before left behind, so the first press below starts at step 0 rather
    // than continuing an old chain.
    combat().attackNum = -1;
    combat().lastAttack = nullptr;
    target(0.8f, 1.4f);
    press("Punch");
    const double started = now();
    combat().CheckForHit();
    ASSERT_TRUE(combat().targetHit);
    // The step must be over before the next press, or that press would be queued into the running
    // step instead of being judged by the window.
    ASSERT_TRUE(run_until_state(UNITSTATE::IDLE, 120));
    run_until_time(started + c.after);
    press("Punch");
    EXPECT_EQ(combat().attackNum, c.expected_step);
    ASSERT_TRUE(run_until_state(UNITSTATE::IDLE, 120));
  }
}

TEST_F(PlayerCombatTest, TheHitBoxPointsWhereTheFighterFacedWhenTheAttackStarted) {
  HitRecorder& ahead_left = target(0.8f, 1.4f);
  HitRecorder& behind = target(-0.8f, 1.4f);
  combat().currentDirection = DIRECTION::Left;
  press("Punch");
  EXPECT_EQ(combat().lastAttackDirection, DIRECTION::Left);
  // No frame runs between the press and the check, so this turn is all that changes in between.
  // The hit box has to follow lastAttackDirection; following currentDirection would strike the box
  // behind.
  combat().currentDirection = DIRECTION::Right;  // turned before the strike frame
  combat().CheckForHit();
  EXPECT_EQ(ahead_left.triggers.size(), 1u);
  EXPECT_TRUE(behind.triggers.empty());
}

TEST_F(PlayerCombatTest, BeforeAnyStickInputTheAttackGoesWhereTheBodyFaces) {
  // The field holds 0 until a direction is set. The attack then takes its direction from the body,
  // and Right is toward smaller x, where the box stands.
  ASSERT_EQ(combat().currentDirection, static_cast<DIRECTION>(0));
  HitRecorder& left_of_player = target(-0.8f, 1.4f);  // the fighter starts facing Right (-x)
  press("Kick");
  EXPECT_EQ(combat().lastAttackDirection, DIRECTION::Right);
  combat().CheckForHit();
  EXPECT_EQ(left_of_player.triggers.size(), 1u);
}

TEST_F(PlayerCombatTest, OnlyTheHitLayersAreSearched) {
  // Both boxes stand in the same place with the same size, so the layer alone decides which one is
  // hit.
  HitRecorder& wall = target(0.8f, 1.4f, "Environment");
  HitRecorder& enemy_body = target(0.8f, 1.4f, "Enemy");
  combat().currentDirection = DIRECTION::Left;
  press("Punch");
  combat().CheckForHit();
  EXPECT_TRUE(wall.triggers.empty());
  EXPECT_EQ(enemy_body.triggers.size(), 1u);
}

TEST_F(PlayerCombatTest, AMissFreesTheJoystickAndMakesThePlayerHittable) {
  game::UIJoystick& stick = *world().find_object_of_type<game::UIJoystick>();
  stick.Stop_JoyStick_During_Grab = true;
  combat().Can_Get_Hit = false;
  combat().currentDirection = DIRECTION::Left;
  press("Punch");
  combat().CheckForHit();
  EXPECT_FALSE(stick.Stop_JoyStick_During_Grab);
  EXPECT_TRUE(stick.returnToStartPos);
  EXPECT_TRUE(combat().Can_Get_Hit);
}

TEST_F(PlayerCombatTest, AnAirAttackHitsEachObjectOnceAndEndsOnLanding) {
  combat().currentDirection = DIRECTION::Left;
  press("Jump");
  step(12);  // airborne, on the way up
  ASSERT_EQ(state(), UNITSTATE::JUMPING);
  press("Kick");
  EXPECT_EQ(state(), UNITSTATE::JUMPKICK);
  EXPECT_EQ(last_trigger(), "JumpKick");
  // Two bodies that the kick's box overlaps on many frames of the fall.
  engine::SceneObject& f = fighter();
  // The two bodies sit on different hit layers and a little apart, so the once-only rule is
  // checked for each body on its own rather than for the attack as a whole.
  HitRecorder& a = target(0.8f, 0.9f, "Enemy");
  HitRecorder& b = target(0.9f, 0.6f, "DestroyableObject");
  a.object().set_parent(&f);  // ride along with the fighter so they stay in the box
  b.object().set_parent(&f);
  EXPECT_TRUE(run_until_state(UNITSTATE::LAND, 200));
  EXPECT_EQ(a.triggers.size(), 1u);
  EXPECT_EQ(b.triggers.size(), 1u);
  const size_t after_landing = a.triggers.size();
  step(20);
  EXPECT_EQ(a.triggers.size(), after_landing) << "the loop ended with the air attack";
}

TEST_F(PlayerCombatTest, RunningAndAirborneInputsChooseTheirOwnAttacks) {
  struct Case {
    UNITSTATE from;
    const char* action;
    const char* trigger;
    UNITSTATE becomes;
  };
  for (const Case c : {Case{UNITSTATE::RUN, "Punch", "RunPunch", UNITSTATE::ATTACK},
                       Case{UNITSTATE::RUN, "Kick", "RunningKick", UNITSTATE::ATTACK},
                       Case{UNITSTATE::IDLE, "Kick", "Kick1", UNITSTATE::KICK},
                       Case{UNITSTATE::IDLE, "NewKick2", "NewKick2", UNITSTATE::NewKick2}}) {
    SCOPED_TRACE(c.action);
    set_state(c.from);
    press(c.action);
    // The four rows expect four different triggers, so a press that was refused cannot pass on the
    // trigger left by the row before.
    EXPECT_EQ(last_trigger(), c.trigger);
    EXPECT_EQ(state(), c.becomes);
    combat().Ready();
    ASSERT_EQ(state(), UNITSTATE::IDLE);
  }
}

TEST_F(PlayerCombatTest, NoInputIsTakenOutsideTheAttackStates) {
  for (UNITSTATE s : {UNITSTATE::ATTACK, UNITSTATE::JUMPKICK, UNITSTATE::BaseBallBatAttack,
                      UNITSTATE::HIT, UNITSTATE::NewKick, UNITSTATE::KNOCKDOWN}) {
    SCOPED_TRACE(static_cast<int>(s));
    set_state(s);
    for (const char* action : {"Punch", "Kick", "NewKick", "AllinOne"})
      press(action);
    EXPECT_EQ(combat().lastAttack, nullptr);
    EXPECT_EQ(state(), s);
  }
  // IDLE is a state that takes a punch, so the refusal below can come from isDead alone.
  set_state(UNITSTATE::IDLE);
  combat().isDead = true;
  press("Punch");
  EXPECT_EQ(combat().lastAttack, nullptr) << "the dead do not attack";
}

TEST_F(PlayerCombatTest, TheAnimationEndsTheAttackAndTheScheduledEndNoLongerFires) {
  combat().currentDirection = DIRECTION::Left;
  press("Punch");
  const double started = now();
  ASSERT_TRUE(run_until_state(UNITSTATE::IDLE, 60));
  EXPECT_LT(now() - started, combat().PunchCombo[0].duration)
      << "the clip's end (Ready from the model) came first";
  set_state(UNITSTATE::HIT);  // the player is hit before the scheduled end would come
  step(30);
  EXPECT_EQ(state(), UNITSTATE::HIT);
}

TEST_F(PlayerCombatTest, ReadyReturnsToIdleAfterTheDurationWithoutAnAnimation) {
  // With the animator off no clip can call Ready, which leaves the scheduled end as the way back
  // to IDLE.
  fighter().get_component_in_children<engine::Animator>()->set_enabled(false);
  combat().currentDirection = DIRECTION::Left;
  press("Punch");
  const double started = now();
  ASSERT_TRUE(run_until_state(UNITSTATE::IDLE, 120));
  // The state is read once a frame, so the end is seen up to a frame late; 1.5 / 60 allows 0.025
  // s.
  EXPECT_NEAR(now() - started, combat().PunchCombo[0].duration, 1.5 / 60);
}

TEST_F(PlayerCombatTest, RunningStrikeDistanceBands) {
  struct Case {
    float dx;
    UNITSTATE s;
    bool engages;
    int expected;
  };
  // The rows place the accepted distances between 2.0 and 2.25, with both of those refused. At 2.1
  // the enemy must also engage and be neither knocked down nor getting up.
  const Case cases[] = {
      {1.9f, UNITSTATE::WALK, true, 0},      {2.0f, UNITSTATE::WALK, true, 0},
      {2.1f, UNITSTATE::WALK, true, 1},      {2.1f, UNITSTATE::WALK, false, 0},
      {2.1f, UNITSTATE::KNOCKDOWN, true, 0}, {2.1f, UNITSTATE::STANDUP, true, 0},
      {2.25f, UNITSTATE::WALK, true, 0},     {3.0f, UNITSTATE::WALK, true, 0},
  };
  combat().currentDirection = DIRECTION::Left;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "dx " << c.dx);
    EnemyDouble& e = enemy(c.dx);
    e.state = c.s;
    e.engages = c.engages;
    EXPECT_EQ(combat().Give_Dist_From_Front_Enemy(), c.expected);
    // An enemy left over could decide the next row's answer, so it is destroyed and a frame is run
    // before the next one is placed.
    world().destroy(e.object());
    step(1);
  }
}

TEST_F(PlayerCombatTest, TheFirstOpposingVisibleEnemyDecidesTheRunningStrike) {
  combat().currentDirection = DIRECTION::Left;
  enemy(2.1f).facing = DIRECTION::Left;  // faces the same way: skipped
  enemy(-2.1f).visible = false;          // off screen: skipped
  enemy(2.0f);                           // too close: the answer is 0
  enemy(2.1f);
  // The enemy at 2.1 created last would give 1 by itself. The answer is 0 because the search stops
  // at the first enemy it does not skip, the one at 2.0.
  EXPECT_EQ(combat().Give_Dist_From_Front_Enemy(), 0);
}

TEST_F(PlayerCombatTest, ARunningStrikeTakesTheButtonsTouchesAway) {
  engine::SceneObject& button = world().create_object("AttackButton");
  auto& image = button.add_component<engine::UiImage>();
  combat().Button_HIT = button;
  combat().currentDirection = DIRECTION::Left;
  enemy(2.1f);
  // The query has a side effect: when it answers 1 here it also clears raycast_target on the image
  // of Button_HIT.
  EXPECT_EQ(combat().Give_Dist_From_Front_Enemy(), 1);
  EXPECT_FALSE(image.raycast_target);
}

TEST_F(PlayerCombatTest, AllInOneGivesAlternatingRunningStrikesAgainstAnEngagingEnemy) {
  combat().currentDirection = DIRECTION::Left;
  EnemyDouble& e = enemy(2.1f);
  e.state = UNITSTATE::ATTACK;  // not walking: never the magic kick
  // The last action is seeded so that the order is known: after a running punch comes the kick,
  // and after the kick the punch.
  combat().LastAttackAction = "runpunch";
  press("AllinOne");
  EXPECT_EQ(combat().LastAttackAction, "runKick1");
  EXPECT_EQ(last_trigger(), "RunningKick");
  EXPECT_FALSE(combat().CanAttack);
  press("AllinOne");
  EXPECT_EQ(last_trigger(), "RunningKick") << "nothing until the clip allows attacks again";
  combat().CanAttack = true;
  combat().Ready();
  press("AllinOne");
  EXPECT_EQ(last_trigger(), "RunPunch");
}

TEST_F(PlayerCombatTest, AllInOneUpCloseGivesAPunchOrAnExtraKick) {
  combat().currentDirection = DIRECTION::Left;
  std::map<std::string, int> seen;
  for (int i = 0; i < 200; ++i) {
    press("AllinOne");
    seen[last_trigger()]++;
    combat().Ready();
  }
  // The size is read before any seen[...] below, since looking up a missing key would add it. Four
  // entries also rule out Punch2: repeated presses that hit nothing do not walk the chain.
  EXPECT_EQ(seen.size(), 4u);
  EXPECT_GT(seen["Punch1"], seen["NewKick"]) << "punches come twice as often";
  // With punches twice as frequent as each kick, 200 presses give about 80 punches and 40 of each
  // kick, so a limit of 15 leaves wide room for chance.
  for (const char* k : {"NewKick", "NewKick1", "NewKick2"})
    EXPECT_GT(seen[k], 15) << k;
}

TEST_F(PlayerCombatTest, TheNearestEnemyInFrontDecidesAGroundAttack) {
  combat().currentDirection = DIRECTION::Left;
  EnemyDouble& lying = enemy(1.0f);
  lying.state = UNITSTATE::KNOCKDOWNGROUNDED;
  EXPECT_TRUE(combat().NearbyEnemyDown());
  press("Punch");
  EXPECT_EQ(state(), UNITSTATE::GROUNDPUNCH);
  EXPECT_EQ(last_trigger(), "GroundPunch");
  combat().Ready();
  enemy(0.6f).state = UNITSTATE::WALK;  // a standing enemy nearer in front
  EXPECT_FALSE(combat().NearbyEnemyDown());
  combat().currentDirection = DIRECTION::Right;
  EXPECT_FALSE(combat().NearbyEnemyDown()) << "both are behind now";
}

TEST_F(PlayerCombatTest, OneEnemyOnlyWhenItIsAloneAliveVisibleAndWalking) {
  EnemyDouble& e = enemy(3);
  EXPECT_TRUE(combat().IS_One_Enemy());
  for (UNITSTATE s : {UNITSTATE::IDLE, UNITSTATE::ATTACK, UNITSTATE::HIT}) {
    e.state = s;
    EXPECT_FALSE(combat().IS_One_Enemy());
  }
  e.state = UNITSTATE::WALK;
  e.visible = false;
  EXPECT_FALSE(combat().IS_One_Enemy());
  e.visible = true;
  enemy(5);
  EXPECT_FALSE(combat().IS_One_Enemy()) << "two enemies";
}

TEST_F(PlayerCombatTest, FacingAndEnemiesAgainstThePlayer) {
  combat().currentDirection = DIRECTION::Left;
  EnemyDouble& ahead = enemy(1);
  EnemyDouble& behind = enemy(-1);
  EXPECT_TRUE(combat().isFacingTarget(ahead.object()));
  EXPECT_FALSE(combat().isFacingTarget(behind.object()));
  // This enemy is offset in z alone. Facing is judged along x, so without a difference in x it is
  // not in front.
  EXPECT_FALSE(combat().isFacingTarget(enemy(0, 1).object())) << "level with the player";
  std::vector<engine::SceneObject*> both = {&ahead.object(), &behind.object()};
  // The enemy behind counts too: what matters is that its facing is opposite to the fighter's, not
  // on which side it stands.
  EXPECT_TRUE(combat().Active_EnemiesMorethanONE(both));
  behind.facing = DIRECTION::Left;
  // The enemy placed level with the player still faces Right, yet the answer is false, so the
  // query counts the list passed in and not the scene.
  EXPECT_FALSE(combat().Active_EnemiesMorethanONE(both));
  EXPECT_FALSE(combat().Active_EnemiesMorethanONE({&ahead.object()}));
}

}  // namespace
