// The fighter's grabs on the sandbox street, with the real fighter and enemy templates: the grab
// chain step by step, the ways a grab lets go (no more presses, a jump or the guard, a miss),
// who a release wakes, and the magic kick.

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "enemies/enemy_ai.h"
#include "engine/anim/animator.h"
#include "engine/physics/physics_system.h"
#include "player/input_manager.h"
#include "player/player_combat.h"
#include "player/player_movement.h"
#include "player/ui_joystick.h"
#include "support/case_names.h"
#include "support/world_fixture.h"
#include "units/health_system.h"
#include "units/unit_animator.h"
#include "units/unit_state.h"

namespace {

using game::BUTTONSTATE;
using game::DIRECTION;
using game::EnemyAI;
using game::UNITSTATE;
using testing_support::WorldTest;

// Where a held enemy stands: the fighter template's grab point, in front of him.
constexpr float kGrabDistance = 0.65f;

class PlayerGrabTest : public WorldTest {
 protected:
  PlayerGrabTest() {
    make_engine(game_assets());
    install_game_systems();
    EXPECT_TRUE(world().load_scene("sandbox"));
    step(10);               // settle on the ground
    Face(DIRECTION::Left);  // toward +x
  }

  engine::SceneObject& fighter() { return *world().find_with_tag("Player"); }
  game::PlayerCombat& combat() { return *fighter().get_component<game::PlayerCombat>(); }
  UNITSTATE state() { return fighter().get_component<game::UnitState>()->currentState; }
  void set_state(UNITSTATE s) { fighter().get_component<game::UnitState>()->SetState(s); }
  game::UIJoystick& stick() {
    return *world().find_with_tag("JoyStick")->get_component<game::UIJoystick>();
  }
  void press(const std::string& action) {
    world().find_object_of_type<game::InputManager>()->OnTouchScreenInputEvent(action,
                                                                               BUTTONSTATE::PRESS);
  }
  std::string last_trigger() {
    return combat().lastAttack ? combat().lastAttack->animTrigger : std::string("none");
  }
  static engine::Animator& Controller(game::UnitAnimator& a) { return *a.animator.get(); }
  std::string FighterAnim() {
    return std::string(Controller(*combat().animator).current_state_name());
  }
  static std::string EnemyAnim(EnemyAI& ai) {
    return std::string(Controller(*ai.animator).current_state_name());
  }
  void Face(DIRECTION d) {
    // The direction is held in three places; the grab tests need them to agree, because the grip
    // is expected in front of the fighter.
    combat().currentDirection = d;
    combat().TurnToDir(d);
    fighter().get_component<game::PlayerMovement>()->SetDirection(d);
  }

  // A brawler `dx` along the street from the fighter that never goes for him by itself.
  EnemyAI& Enemy(float dx) {
    engine::SceneObject* proto = world().template_prototype("enemy_brawler");
    // EXPECT is used since googletest's ASSERT macros cannot return from a function that gives
    // back a value.
    EXPECT_NE(proto, nullptr);
    engine::SceneObject* enemy = world().instantiate(
        *proto, fighter().position() + engine::Vec3{dx, 0.05f, 0}, engine::Quat::identity());
    EnemyAI& ai = *enemy->get_component<EnemyAI>();
    // These are set before the enemy's first frame. With no sight it does not go for the fighter,
    // and with no chance to defend it does not block a step.
    ai.randomizeValues = false;
    ai.sightDistance = 0;
    ai.defendChance = 0;
    auto& health = *enemy->get_component<game::HealthSystem>();
    // 1000 points outlast a whole chain, which takes 2 + 8 + 10 + 16 = 36, so the blows do not
    // kill the enemy midway.
    health.MaxHp = health.CurrentHp = 1000;
    return ai;
  }

  // Frames until `done` holds; false after `seconds`.
  template <class Fn>
  bool StepUntil(Fn done, double seconds) {
    // Seconds become whole frames at 60 a second: 0.3 gives 18. The condition is asked before each
    // frame and once more after the last, so one that comes true on the final frame still counts.
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (done()) return true;
      step();
    }
    return done();
  }
  // Steps until the next physics step has run.
  void StepOverPhysicsStep() {
    // A frame need not contain a physics step, so the helper watches the fixed clock, which moves
    // on when one has run.
    const double before = world().time().fixed_time();
    StepUntil([&] { return world().time().fixed_time() > before; }, 1.0);
  }
  // Presses "GRABCOMBO" and waits for the step's hit frame to hold the enemy.
  void GrabAndHold(EnemyAI& ai) {
    press("GRABCOMBO");
    // A failed ASSERT leaves just this helper; the calling test goes on with its next line.
    ASSERT_EQ(last_trigger(), "GRABCOMBOGRAB");
    ASSERT_TRUE(StepUntil([&] { return EnemyAnim(ai) == "Grabbed"; }, 1.0));
  }
  // Runs a grab chain of `presses` presses (one per step) and returns the time the last step
  // started.
  double GrabChain(int presses) {
    std::string expected;
    press("GRABCOMBO");
    // With one press the loop below is skipped and the start of the grab itself is returned.
    double started = world().time().real_time();
    for (int i = 1; i < presses; ++i) {
      const std::string current = last_trigger();
      step(12);  // into the step, past its hit frame
      press("GRABCOMBO");
      EXPECT_TRUE(StepUntil([&] { return last_trigger() != current; }, 1.0)) << current;
      // StepUntil stops after the frame in which the queued step began, so the clock read here is
      // that step's start and not the time of the press.
      started = world().time().real_time();
    }
    return started;
  }
};

TEST_F(PlayerGrabTest, EachPressMovesTheGrabChainOnOneStepUntilTheEnemyIsThrown) {
  // At the distance enemies strike from: the grab reaches it and pulls it into the grip.
  EnemyAI& ai = Enemy(1.4f);
  step(5);
  const int hp = ai.object().get_component<game::HealthSystem>()->CurrentHp;

  press("GRABCOMBO");
  EXPECT_EQ(state(), UNITSTATE::GRABCOMBO);
  EXPECT_EQ(last_trigger(), "GRABCOMBOGRAB");
  // The fighter is made unhittable and the stick is stopped by the press itself, before any enemy
  // has been caught.
  EXPECT_FALSE(combat().Can_Get_Hit);
  EXPECT_TRUE(stick().Stop_JoyStick_During_Grab);
  EXPECT_TRUE(fighter().get_component<game::PlayerMovement>()->ONCE);
  ASSERT_TRUE(StepUntil([&] { return EnemyAnim(ai) == "Grabbed"; }, 1.0));
  EXPECT_FALSE(ai.enableAI);
  const engine::SceneObject* grip =
      fighter().get_component<game::UnitState>()->point_for_Grab.get();
  ASSERT_NE(grip, nullptr);
  // The enemy began at 1.4 and the grip is at 0.65, so it has been moved about 0.75 toward the
  // fighter.
  EXPECT_NEAR(ai.object().position().x, grip->position().x, 0.05);
  EXPECT_NEAR(grip->position().x - fighter().position().x, kGrabDistance, 1e-3)
      << "the grip is in front of the fighter";

  std::vector<std::string> steps = {last_trigger()};
  for (const char* next : {"GRABCOMBOHIT1", "GRABCOMBOHIT2", "GRABCOMBOHIT3KNOCK"}) {
    // The trigger is kept so that the wait below can see it change; in the first round it is
    // GRABCOMBOGRAB and becomes GRABCOMBOHIT1.
    const std::string current = last_trigger();
    step(10);
    EXPECT_EQ(last_trigger(), current) << "without a press the chain does not go on";
    press("GRABCOMBO");
    EXPECT_TRUE(combat().continueGRABCOMBO);
    press("GRABCOMBO");  // a second press while one step is queued queues nothing more
    ASSERT_TRUE(StepUntil([&] { return last_trigger() != current; }, 1.0)) << next;
    steps.push_back(last_trigger());
    EXPECT_EQ(state(), UNITSTATE::GRABCOMBO);
    // Starting the step uses up the queued press. If the flag stayed set, the chain would run on
    // without further presses.
    EXPECT_FALSE(combat().continueGRABCOMBO);
  }
  EXPECT_THAT(steps, testing::ElementsAre("GRABCOMBOGRAB", "GRABCOMBOHIT1", "GRABCOMBOHIT2",
                                          "GRABCOMBOHIT3KNOCK"));
  EXPECT_TRUE(combat().Can_Get_Hit) << "the throw makes the fighter hittable again";
  press("GRABCOMBO");
  EXPECT_FALSE(combat().continueGRABCOMBO) << "nothing follows the last step";
  ASSERT_TRUE(StepUntil([&] { return ai.enemyState == UNITSTATE::KNOCKDOWN; }, 1.0));
  EXPECT_TRUE(ai.enableAI);
  EXPECT_TRUE(StepUntil([&] { return state() == UNITSTATE::IDLE; }, 1.0));
  EXPECT_EQ(ai.object().get_component<game::HealthSystem>()->CurrentHp, hp - (2 + 8 + 10 + 16))
      << "every step landed once";
}

// A grab the fighter stops feeding lets go two seconds after its last step began, whichever
// holding step that was.
class GrabTimeout : public PlayerGrabTest, public ::testing::WithParamInterface<int> {};

TEST_P(GrabTimeout, TwoSecondsAfterTheLastStepTheEnemyIsLetGo) {
  const int presses = GetParam();
  EnemyAI& ai = Enemy(kGrabDistance + 0.05f);
  step(5);
  const double started = GrabChain(presses);
  const std::string held_by = last_trigger();
  // Three presses leave the chain on step 2, since steps are counted from 0.
  ASSERT_EQ(combat().attackNum, presses - 1);

  // The hold is checked at 1.9 s and the release by about 2.2 s, so a clock that ran from an
  // earlier step's start would let go too soon and fail here.
  StepUntil([&] { return world().time().real_time() >= started + 1.9; }, 3.0);
  EXPECT_FALSE(ai.enableAI) << held_by << ": still held before two seconds";
  EXPECT_FALSE(combat().Can_Get_Hit);
  EXPECT_TRUE(stick().Stop_JoyStick_During_Grab);
  EXPECT_NE(FighterAnim(), "Idle") << "the fighter keeps the hold";

  ASSERT_TRUE(StepUntil([&] { return ai.enableAI; }, 0.3)) << held_by;
  EXPECT_NEAR(world().time().real_time() - started, 2.0, 1.5 / 60);
  EXPECT_EQ(state(), UNITSTATE::IDLE);
  EXPECT_EQ(ai.enemyState, UNITSTATE::IDLE);
  EXPECT_TRUE(ai.Allowed_Grab);
  // The state changes in the frame of the release, but the animator is given a few more frames to
  // reach Idle.
  step(3);
  EXPECT_EQ(FighterAnim(), "Idle") << "idle_riaz";
  EXPECT_EQ(EnemyAnim(ai), "Idle") << "IDLE_RIAZ_ENEMY";
  StepOverPhysicsStep();
  EXPECT_TRUE(combat().Can_Get_Hit);
  EXPECT_FALSE(stick().Stop_JoyStick_During_Grab);
}

// The chain's fourth step is left out because it throws the enemy, so there is no hold to time.
INSTANTIATE_TEST_SUITE_P(HoldingSteps, GrabTimeout, ::testing::Values(1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& case_info) {
                           return std::to_string(case_info.param) +
                                  (case_info.param == 1 ? "Press" : "Presses");
                         });

TEST_F(PlayerGrabTest, AnOpenerLeftAloneLetsGoTwoSecondsAfterItsPress) {
  EnemyAI& ai = Enemy(kGrabDistance + 0.05f);
  step(5);
  press("GrabCombo");
  // The opener is timed from its press, so the clock is read here and not when the enemy is
  // caught.
  const double pressed = world().time().real_time();
  ASSERT_TRUE(StepUntil([&] { return !ai.enableAI; }, 1.0));
  StepUntil([&] { return world().time().real_time() >= pressed + 1.9; }, 3.0);
  EXPECT_FALSE(ai.enableAI);
  ASSERT_TRUE(StepUntil([&] { return ai.enableAI; }, 0.3));
  EXPECT_EQ(state(), UNITSTATE::IDLE);
  EXPECT_EQ(ai.enemyState, UNITSTATE::IDLE);
}

TEST_F(PlayerGrabTest, AGrabStartedAgainIsTimedFromItsOwnStart) {
  EnemyAI& ai = Enemy(kGrabDistance + 0.05f);
  step(5);
  GrabAndHold(ai);
  const double first = world().time().real_time();
  press("Jump");  // lets go
  ASSERT_TRUE(ai.enableAI);
  // Waiting until 1.6 s after the first hold lets the combo window run out; a press much sooner
  // could carry on the chain instead of opening it.
  StepUntil([&] { return world().time().real_time() >= first + 1.6; }, 2.0);
  GrabAndHold(ai);
  ASSERT_EQ(combat().attackNum, 0) << "the combo window had closed: the chain starts over";
  const double second = world().time().real_time();

  // At 2.2 s the first grab's two seconds are over, as it began before first was read. The second
  // began about 1.6 s in, so its own end is due near 3.6 s and the enemy must still be held.
  StepUntil([&] { return world().time().real_time() >= first + 2.2; }, 1.0);
  EXPECT_FALSE(ai.enableAI) << "the first grab's clock does not end the second";
  // The second clock is read at the hold, a little after the press, so 2.1 s later the two seconds
  // of the second grab have passed.
  StepUntil([&] { return world().time().real_time() >= second + 2.1; }, 2.0);
  EXPECT_TRUE(ai.enableAI);
}

class GrabLetGo : public PlayerGrabTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(GrabLetGo, TheEnemyFightsOnAtOnceAndTheStickMovesTheFighterOnePhysicsStepLater) {
  EnemyAI& ai = Enemy(kGrabDistance + 0.05f);
  step(5);
  GrabAndHold(ai);
  ASSERT_FALSE(ai.enableAI);

  press(GetParam());
  // No frame runs after the press, so the enemy is freed inside the input call. The fighter's own
  // flags wait for the next physics step, which separates the two halves of the release.
  EXPECT_TRUE(ai.enableAI);
  EXPECT_EQ(ai.enemyState, UNITSTATE::IDLE);
  EXPECT_TRUE(ai.Allowed_Grab);
  // The trigger is still waiting because the animator has not had a frame to act on it; the Idle
  // state is checked at the end, after it has.
  EXPECT_TRUE(Controller(*ai.animator).is_trigger_set("IDLE_RIAZ_ENEMY"));
  EXPECT_FALSE(combat().Can_Get_Hit) << "not before the physics step";
  EXPECT_TRUE(stick().Stop_JoyStick_During_Grab);
  StepOverPhysicsStep();
  EXPECT_TRUE(combat().Can_Get_Hit);
  EXPECT_FALSE(stick().Stop_JoyStick_During_Grab);
  step(3);
  EXPECT_EQ(EnemyAnim(ai), "Idle");
}

INSTANTIATE_TEST_SUITE_P(JumpOrGuard, GrabLetGo, ::testing::Values("Jump", "Defend"),
                         testing_support::NameCase());

TEST_F(PlayerGrabTest, JumpingWithoutAGripLetsNobodyGo) {
  EnemyAI& stopped = Enemy(3);
  // AI off on a living enemy is what a release takes for a held one. The punch as last attack has
  // to be what keeps the jump from waking it.
  stopped.enableAI = false;  // stopped for another reason
  press("Punch");
  step(30);
  press("Jump");
  EXPECT_FALSE(stopped.enableAI) << "the last attack held nobody";
}

struct MissCase {
  const char* name;
  const char* action;
  const char* trigger;
};

class GrabMiss : public PlayerGrabTest, public ::testing::WithParamInterface<MissCase> {};

TEST_P(GrabMiss, AGrabThatFindsNobodyEndsAtItsHitFrame) {
  press(GetParam().action);
  ASSERT_EQ(last_trigger(), GetParam().trigger);
  // The fighter must have left IDLE first, or the wait for IDLE below would succeed at once
  // without a grab.
  ASSERT_NE(state(), UNITSTATE::IDLE);
  // Before the step's own end: the hit frame, not the scheduled end, stops it.
  ASSERT_TRUE(
      StepUntil([&] { return state() == UNITSTATE::IDLE; }, combat().lastAttack->duration - 0.1));
  step(3);
  EXPECT_EQ(FighterAnim(), "Idle");
  EXPECT_TRUE(combat().Can_Get_Hit);
  EXPECT_FALSE(stick().Stop_JoyStick_During_Grab);
  // An accepted punch shows that the failed grab has left no attack state behind.
  press("Punch");
  EXPECT_EQ(state(), UNITSTATE::PUNCH) << "the fighter fights on";
}

INSTANTIATE_TEST_SUITE_P(OpenerAndChain, GrabMiss,
                         ::testing::Values(MissCase{"Chain", "GRABCOMBO", "GRABCOMBOGRAB"},
                                           MissCase{"Opener", "GrabCombo", "GrabCombo"}),
                         testing_support::NameCase());

TEST_F(PlayerGrabTest, ALetGoWakesOnlyLivingEnemiesWithTheirAIOff) {
  EnemyAI& held = Enemy(kGrabDistance + 0.05f);
  EnemyAI& fighting = Enemy(-4);
  EnemyAI& dead = Enemy(5);
  EnemyAI& stopped = Enemy(-6);
  step(5);
  GrabAndHold(held);
  // Allowed_Grab is cleared as a marker: a release sets it, so finding it still false proves that
  // this enemy was not touched.
  fighting.Allowed_Grab = false;
  dead.isDead = true;
  dead.enableAI = false;
  dead.Allowed_Grab = false;
  dead.enemyState = UNITSTATE::DEATH;
  stopped.enableAI = false;
  stopped.Allowed_Grab = false;

  press("Jump");
  EXPECT_TRUE(held.enableAI);
  EXPECT_TRUE(stopped.enableAI) << "alive with its AI off counts as held";
  EXPECT_TRUE(stopped.Allowed_Grab);
  EXPECT_FALSE(fighting.Allowed_Grab) << "an enemy already fighting is left alone";
  EXPECT_FALSE(Controller(*fighting.animator).is_trigger_set("IDLE_RIAZ_ENEMY"));
  EXPECT_FALSE(dead.enableAI);
  EXPECT_FALSE(dead.Allowed_Grab);
  EXPECT_EQ(dead.enemyState, UNITSTATE::DEATH);
  EXPECT_FALSE(Controller(*dead.animator).is_trigger_set("IDLE_RIAZ_ENEMY"));
}

TEST_F(PlayerGrabTest, TheMagicKickIsIgnoredWhileAnotherAttackRuns) {
  struct Case {
    const char* first;
    UNITSTATE during;
    const char* trigger;
  };
  const Case cases[] = {
      {"Punch", UNITSTATE::PUNCH, "Punch1"},
      {"Kick", UNITSTATE::KICK, "Kick1"},
      {"GRABCOMBO", UNITSTATE::GRABCOMBO, "GRABCOMBOGRAB"},
      {"MAGICKICK", UNITSTATE::MAGICKICK, "MAGICKICK"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    step(90);  // whatever ran before is over
    set_state(UNITSTATE::IDLE);
    press(c.first);
    ASSERT_EQ(state(), c.during);
    ASSERT_EQ(last_trigger(), c.trigger);
    // A kick that started again would leave state and trigger the same in the MAGICKICK row, so
    // the start time is what tells a restart from a refusal.
    const float started = combat().lastAttackTime;
    // The two frames move the clock on; otherwise a restart would carry the same start time.
    step(2);
    press("MAGICKICK");
    EXPECT_EQ(state(), c.during);
    EXPECT_EQ(last_trigger(), c.trigger);
    EXPECT_EQ(combat().lastAttackTime, started) << "nothing started";
    combat().Check_For_Grab_Make_Idle_ENEMY();  // let any grab go before the next case
  }
}

TEST_F(PlayerGrabTest, TheMagicKickSetsTheEnemyInFrontLeapsAtItAndHandsControlBack) {
  EnemyAI& ai = Enemy(3);
  step(5);
  const float start_x = fighter().position().x;
  auto& model = *combat().animator;

  press("MAGICKICK");
  EXPECT_EQ(state(), UNITSTATE::MAGICKICK);
  EXPECT_TRUE(Controller(model).apply_root_motion);
  step(2);
  EXPECT_FALSE(ai.enableAI) << "the clip's first event stops the enemy";
  const engine::SceneObject* spot =
      fighter().get_component<game::UnitState>()->Pos_For_Enemy_Magic_Kick.get();
  ASSERT_NE(spot, nullptr);
  // From 3 the enemy is brought to 1.8 ahead of where the kick began; the fighter may have moved
  // already, so start_x is the measure.
  EXPECT_NEAR(ai.object().position().x, start_x + 1.8f, 0.1) << "set in front of the fighter";

  ASSERT_TRUE(StepUntil([&] { return ai.enemyState == UNITSTATE::KNOCKDOWN; }, 1.0));
  EXPECT_GT(fighter().position().x - start_x, 0.8f) << "the leap carried the fighter";
  // Root motion switched off marks the moment the kick gives control back, so the flags are read
  // right after it.
  ASSERT_TRUE(StepUntil([&] { return !Controller(model).apply_root_motion; }, 1.5));
  EXPECT_TRUE(combat().Can_Get_Hit);
  EXPECT_FALSE(stick().Stop_JoyStick_During_Grab);
  EXPECT_TRUE(StepUntil([&] { return state() == UNITSTATE::IDLE; }, 0.5));
  const float landed_x = fighter().position().x;
  step(30);
  EXPECT_NEAR(fighter().position().x, landed_x, 0.05) << "root motion is off again";
}

TEST_F(PlayerGrabTest, AnEnemyTheMagicKickMissesIsNotLeftFrozen) {
  EnemyAI& ai = Enemy(3);
  step(5);
  // Out of every hit box: the kick passes it by.
  ai.object().set_layer(world().layers().layer_by_name("Default"));
  press("MAGICKICK");
  step(2);
  ASSERT_FALSE(ai.enableAI);
  // The enemy has to get its AI back even though no blow reaches it; the state and the full 1000
  // points below confirm that it was missed.
  ASSERT_TRUE(StepUntil([&] { return ai.enableAI; }, 1.2));
  EXPECT_NE(ai.enemyState, UNITSTATE::KNOCKDOWN);
  EXPECT_EQ(ai.object().get_component<game::HealthSystem>()->CurrentHp, 1000);
}

struct ReleaseCase {
  const char* name;
  const char* opener;  // the action that started the grab
  bool withFighter;    // the release that also returns the fighter to the stance
  // The value expected of enableAI straight after the release call.
  bool letsGo;
};

class GrabRelease : public PlayerGrabTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(GrabRelease, OnlyTheFightersOwnReleaseLetsGoOfTheOpenersHold) {
  const ReleaseCase& c = GetParam();
  EnemyAI& ai = Enemy(kGrabDistance + 0.05f);
  step(5);
  press(c.opener);
  // The AI going off is the sign of a hold; a release tried earlier would find nobody to let go.
  ASSERT_TRUE(StepUntil([&] { return !ai.enableAI; }, 1.0)) << "held";
  if (c.withFighter) {
    combat().Check_For_Grab_Make_Idle_ENEMY_PLAYER();
  } else {
    // The release of the enemy alone frees the chain's hold but leaves the opener's in place.
    combat().Check_For_Grab_Make_Idle_ENEMY();
  }
  EXPECT_EQ(ai.enableAI, c.letsGo);
  if (c.withFighter && c.letsGo) {
    EXPECT_EQ(state(), UNITSTATE::IDLE);
    step(3);
    EXPECT_EQ(FighterAnim(), "Idle");
  }
}

INSTANTIATE_TEST_SUITE_P(
    OpenerOrChain, GrabRelease,
    ::testing::Values(ReleaseCase{"OpenerEnemyOnly", "GrabCombo", false, false},
                      ReleaseCase{"OpenerWithTheFighter", "GrabCombo", true, true},
                      ReleaseCase{"ChainEnemyOnly", "GRABCOMBO", false, true},
                      ReleaseCase{"ChainWithTheFighter", "GRABCOMBO", true, true}),
    testing_support::NameCase());

TEST_F(PlayerGrabTest, TheDelayedKickPutsOutTheEffectsHandsTheAnchorToTheRigAndKicks) {
  EnemyAI& ai = Enemy(3);
  // Plain objects are enough: the routine is checked by which of them are active and whose child
  // the anchor is.
  engine::SceneObject& reached = world().create_object("Reached");
  engine::SceneObject& sparkle = world().create_object("Sparkle", &ai.object());
  ai.Partical_For_Magic_Kick = sparkle.ref();
  engine::SceneObject& rig = world().create_object("Rig");
  engine::SceneObject& anchor = world().create_object("Anchor");
  combat().Partical_After_Player_Reached = reached.ref();
  combat().Cam = rig.ref();
  combat().PLayer_Magic_Kick_Pos_OBJ = anchor.ref();
  step(5);

  combat().start_routine(combat().Call_DOAttack(), "Call_DOAttack");
  // Starting the routine does not yet put out the effect or begin the kick; both checks hold until
  // a frame has passed.
  EXPECT_TRUE(reached.active_self()) << "not before the next frame";
  EXPECT_NE(state(), UNITSTATE::MAGICKICK);
  step(2);
  EXPECT_FALSE(reached.active_self());
  EXPECT_FALSE(sparkle.active_self());
  EXPECT_EQ(anchor.parent(), &rig);
  EXPECT_EQ(state(), UNITSTATE::MAGICKICK);
  EXPECT_EQ(last_trigger(), "MAGICKICK");
  EXPECT_TRUE(Controller(*combat().animator).apply_root_motion);
}

}  // namespace
