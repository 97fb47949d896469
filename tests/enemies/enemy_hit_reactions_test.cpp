// How enemies take blows, on a street made in code with the real fighter as the attacker and
// the real enemy templates (their animation controller, effects and hit points): blocks,
// staggers, the knockdown by quick blows, the flight and the landing, blows on an enemy lying
// down, grab combos, death with its announcement and drops, and blows between enemies.

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "enemy_world.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "player/ui_joystick.h"
#include "units/unit_state.h"
#include "world/slow_motion_effect.h"

namespace {

using enemies_test::EnemyWorld;
using engine::Vec3;
using game::DamageObject;
using game::EnemyAI;
using game::UNITSTATE;

// The HUD controller as far as the enemies talk to it.
class HudRecorder : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "EnemyTestHudRecorder";
  // Both operations are published under their method names, so a caller that does not know this
  // class can invoke them by name.
  static void bind(engine::TypeBuilder<HudRecorder>& type) {
    type.operation("Remove_Ui_Buttons", &HudRecorder::Remove_Ui_Buttons)
        .operation("Make_Ui_Buttons_True", &HudRecorder::Make_Ui_Buttons_True);
  }
  void Remove_Ui_Buttons() { calls.push_back("Remove_Ui_Buttons"); }
  void Make_Ui_Buttons_True() { calls.push_back("Make_Ui_Buttons_True"); }
  // Kept in call order with duplicates, so a test can check which call came first and also that
  // nothing was called twice.
  std::vector<std::string> calls;
};

// Owns the test's subscription to the enemies' announcement.
class Listener : public engine::Component {};

// The tests call Hit() directly with records from Blow(), read what changed within that call, and
// then step frames to watch timers, clips and physics. Triggers, sounds and sparks are checked
// before the next step where the test is about the immediate answer to a blow.
class EnemyHitTest : public EnemyWorld {
 protected:
  EnemyHitTest() {
    // The type registry is global while the fixture is built anew for each test, so this runs
    // repeatedly in one test process.
    engine::TypeRegistry::global().add<HudRecorder>();
    Ground();
    // Kept in a member because FlatSound() reads its audio source later.
    sounds_ = world().instantiate(*world().template_prototype("AudioPlayer"), Vec3::zero(),
                                  engine::Quat::identity());
  }

  // An enemy of the game's own kind that stands where it is put: it never spots the player.
  EnemyAI& Standing(Vec3 position, const char* kind = "enemy_brawler") {
    engine::SceneObject* proto = world().template_prototype(kind);
    EXPECT_NE(proto, nullptr) << kind;
    engine::SceneObject* enemy = world().instantiate(*proto, position, engine::Quat::identity());
    EnemyAI& ai = *enemy->get_component<EnemyAI>();
    ai.randomizeValues = false;
    ai.sightDistance = 0;
    ai.defendChance = 0;  // blocks only where a test asks for them
    return ai;
  }
  // Steps until the enemy stands on the ground.
  void Settle() { step(20); }

  // A blow by the player; records live as long as the test, as an attacker's list does.
  DamageObject& Blow(const std::string& name, int damage = 1, bool knockDown = false) {
    // A deque keeps references to its elements valid when more are appended; a vector could move
    // them. Tests hold one record while asking for another, and Hit() can write to the record, so
    // it has to stay the same object.
    DamageObject& d = blows_.emplace_back();
    d.animTrigger = name;
    d.damage = damage;
    d.knockDown = knockDown;
    // Tests look for an object of this name in the world to see that the blow was heard.
    d.hitSFX = "Punch";
    // The lethal blow test relies on this height: its spark is expected 1.4 above the player's
    // feet position.
    d.collHeight = 1.4f;
    // The player must already have been created with Player() when this runs. A test that wants a
    // blow without an attacker clears the reference afterwards.
    d.inflictor = player().ref();
    return d;
  }

  static game::HealthSystem& Health(EnemyAI& ai) {
    return *ai.object().get_component<game::HealthSystem>();
  }
  static engine::Animator& Controller(EnemyAI& ai) { return *ai.animator->animator.get(); }
  static std::string AnimState(EnemyAI& ai) {
    return std::string(Controller(ai).current_state_name());
  }
  // Gives "none" when the audio object has no source or nothing has been played on it, so a failed
  // comparison prints something readable.
  std::string FlatSound() {
    const auto* flat = sounds_->get_component<engine::AudioSource>();
    return flat && flat->current_clip() ? flat->current_clip()->name : "none";
  }
  // Steps frame by frame until `done` holds; false after `seconds`.
  template <class Fn>
  bool StepUntil(Fn done, double seconds) {
    // The condition is tested before each step and once more after the last, so one that already
    // holds costs no frame. For 0.5 seconds this makes at most 30 steps and 31 tests. Conditions
    // may therefore also collect samples, as the knockdown test does with its clip names.
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (done()) return true;
      step();
    }
    return done();
  }

  engine::SceneObject* sounds_ = nullptr;
  std::deque<DamageObject> blows_;
};

TEST_F(EnemyHitTest, AThirdOfOrdinaryBlowsAreBlockedButNoneOfTheSpecialOnes) {
  struct Case {
    const char* attack;
    bool defenceOverride;
    // With a defendChance of 30, about 30 of 100 blows should be blocked; the range 20 to 40
    // leaves room for chance. Cases with 0 and 0 must never be blocked at all.
    int minBlocked, maxBlocked;
  };
  const Case cases[] = {
      {"Punch1", false, 20, 40},
      {"Kick2", false, 20, 40},
      {"Punch1", true, 0, 0},
      {"MAGICKICK", false, 0, 0},
      {"GrabCombo", false, 0, 0},
      {"GRABCOMBOGRAB", false, 0, 0},
      {"GRABCOMBOHIT1", false, 0, 0},
      {"GRABCOMBOHIT2", false, 0, 0},
      {"GRABCOMBOHIT3KNOCK", false, 0, 0},
  };
  Player({-1, 0, 0});
  EnemyAI& ai = Standing({0, 0.05f, 0});
  ai.defendChance = 30;
  // A held enemy may block too: only the attack's name keeps grab blows from being blocked.
  ai.defendableStates.push_back(game::GRABCOMBO);
  Settle();
  game::HealthSystem& health = Health(ai);
  // Nine cases of a hundred blows at 1 damage take at most 900 points, so the enemy cannot die
  // partway and spoil the count.
  health.MaxHp = health.CurrentHp = 100000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attack);
    DamageObject& blow = Blow(c.attack);
    blow.DefenceOverride = c.defenceOverride;
    int blocked = 0;
    for (int i = 0; i < 100; ++i) {
      // Every blow finds the enemy standing idle, already held for the grab opener.
      ai.enemyState = game::IDLE;
      // Marks the enemy as already held. The first GrabCombo blow takes no health, so without this
      // it would be counted below as a block.
      ai.once = true;
      // Both counters are cleared before each blow, because the fifth grab blow and the sixth
      // quick blow turn into knockdowns, and that would also write knockDown into the record
      // shared by all hundred.
      ai.count = 0;
      ai.hitKnockDownCount = 0;
      const int hp = health.CurrentHp;
      ai.Hit(blow);
      // A block is recognised by the health staying the same, and the state must then agree with
      // it in both directions.
      if (health.CurrentHp == hp) {
        ++blocked;
        EXPECT_EQ(ai.enemyState, game::DEFEND);
      } else {
        EXPECT_NE(ai.enemyState, game::DEFEND);
      }
    }
    EXPECT_GE(blocked, c.minBlocked);
    EXPECT_LE(blocked, c.maxBlocked);
  }
}

TEST_F(EnemyHitTest, ABlockPlaysItsSoundAndClipAndHandsBackWhenTheClipEnds) {
  Player({-1, 0, 0});
  EnemyAI& ai = Standing({0, 0.05f, 0});
  ai.defendChance = 100;
  Settle();
  // The blow is worth 5 points, so unchanged health afterwards shows that the block absorbed all
  // of it.
  const int hp = Health(ai).CurrentHp;
  ai.Hit(Blow("Punch1", 5));
  EXPECT_EQ(Health(ai).CurrentHp, hp);
  EXPECT_EQ(ai.enemyState, game::DEFEND);
  EXPECT_EQ(FlatSound(), "audio/block.wav");
  EXPECT_NE(world().find("hit-white-1"), nullptr) << "the block's spark";
  step();
  EXPECT_EQ(AnimState(ai), "Defend");
  // Nothing but the clip's end ends the block.
  step_seconds(0.3);
  EXPECT_EQ(ai.enemyState, game::DEFEND);
  // The block has lasted a frame plus 0.3 s by now; its clip must run out within the next half
  // second.
  EXPECT_TRUE(StepUntil([&] { return ai.enemyState == game::IDLE; }, 0.5));
  // A few frames for the controller to move from the block's clip back to idle after the state has
  // changed.
  step(3);
  EXPECT_EQ(AnimState(ai), "Idle");
}

TEST_F(EnemyHitTest, AReactionThatCutsAClipShortIsNotEndedByThatClip) {
  // A blocking or punching enemy hit again staggers for its whole recovery time.
  struct Case {
    const char* before;
  };
  for (const Case& c : {Case{"Defend"}, Case{"Punch"}}) {
    SCOPED_TRACE(c.before);
    Player({-1, 0, 0});
    EnemyAI& ai = Standing({0, 0.05f, 0});
    Settle();
    if (std::string(c.before) == "Defend") {
      ai.defendChance = 100;
      ai.Hit(Blow("Punch1"));
      // Back to zero so that the second blow staggers and is not blocked as well.
      ai.defendChance = 0;
    } else {
      ai.ATTACK();
    }
    // A tenth of a second in, the first clip is running but not finished. The assertion after it
    // makes sure there really is a clip to cut short.
    step(6);
    ASSERT_EQ(AnimState(ai), c.before);
    ai.Hit(Blow("Punch2"));
    ASSERT_EQ(ai.enemyState, game::HIT);
    // Stops 0.05 s before the recovery ends. If the end of the interrupted clip still reached the
    // enemy, it would already be idle here.
    step_seconds(ai.hitRecoveryTime - 0.05);
    EXPECT_EQ(ai.enemyState, game::HIT);
    EXPECT_TRUE(AnimState(ai) == "Hit1" || AnimState(ai) == "Hit2") << AnimState(ai);
    // From 0.05 s before the end of the recovery to 0.05 s after it.
    step_seconds(0.1);
    EXPECT_EQ(ai.enemyState, game::IDLE);
    // Both fighters go, and a frame passes, before the next round puts a new pair in the same
    // places.
    world().destroy(ai.object());
    world().destroy(player());
    step();
  }
}

TEST_F(EnemyHitTest, AStaggerPushesTheEnemyAwayAndPromotesAWaitingOne) {
  Player({1, 0, 0});
  EnemyAI& ai = Standing({0, 0.05f, 0});
  Settle();
  // Set by hand to a waiting tactic, so the change to ENGAGE below can come only from the blow.
  ai.enemyTactic = game::ENEMYTACTIC::KEEPMEDIUMDISTANCE;
  const float x = ai.object().position().x;
  ai.Hit(Blow("Punch1", 3));
  EXPECT_NE(world().find("Punch"), nullptr) << "the blow's sound at the enemy";
  EXPECT_EQ(ai.enemyState, game::HIT);
  EXPECT_EQ(ai.enemyTactic, game::ENEMYTACTIC::ENGAGE);
  EXPECT_EQ(ai.currentDirection, game::DIRECTION::Left) << "faces the attacker at larger x";
  // Either stagger may be picked, so both triggers are accepted. They are read before the next
  // step, while the controller has not yet acted on them.
  EXPECT_TRUE(Controller(ai).is_trigger_set("Hit1") || Controller(ai).is_trigger_set("Hit2"));
  step_seconds(0.3);
  EXPECT_LT(ai.object().position().x, x - 0.1f) << "pushed away from the attacker";
}

TEST_F(EnemyHitTest, TheSixthQuickBlowKnocksDownAndThePunchKeepsKnockingDown) {
  Player({-1, 0, 0});
  EnemyAI& ai = Standing({0, 0.05f, 0});
  Settle();
  DamageObject& punch = Blow("Punch1");
  // Blows 0.3 s apart count as quick, so the counter climbs from 1 to 5. The sixth finds it at 5,
  // knocks down and sets it back to 0.
  for (int i = 1; i <= 5; ++i) {
    ai.Hit(punch);
    EXPECT_EQ(ai.enemyState, game::HIT) << i;
    EXPECT_EQ(ai.hitKnockDownCount, i);
    step_seconds(0.3);
  }
  EXPECT_FALSE(punch.knockDown);
  ai.Hit(punch);
  EXPECT_TRUE(punch.knockDown) << "the attacker's own record now knocks down";
  EXPECT_EQ(ai.hitKnockDownCount, 0);
  EXPECT_EQ(ai.enemyState, game::KNOCKDOWN);
  // Waits for the whole knockdown to pass, so the next blow meets a standing enemy.
  ASSERT_TRUE(StepUntil([&] { return ai.enemyState == game::IDLE; }, 6.0));

  // A while later the same punch knocks down at its first blow.
  step_seconds(2.5);
  ai.Hit(punch);
  EXPECT_EQ(ai.enemyState, game::KNOCKDOWN);
  EXPECT_EQ(ai.hitKnockDownCount, 0);

  // Blows farther apart than the reset time start the count again.
  ASSERT_TRUE(StepUntil([&] { return ai.enemyState == game::IDLE; }, 6.0));
  // A fresh record is needed here, because the punch above now carries knockDown and would never
  // reach the counter.
  DamageObject& jab = Blow("Punch2");
  ai.Hit(jab);
  // Half a second keeps the count going, from 1 to 2, while the 2.1 s further down lets it lapse,
  // so the third jab is counted as 1 again.
  step_seconds(0.5);
  ai.Hit(jab);
  EXPECT_EQ(ai.hitKnockDownCount, 2);
  step_seconds(2.1);
  ai.Hit(jab);
  EXPECT_EQ(ai.hitKnockDownCount, 1);
}

TEST_F(EnemyHitTest, ALethalBlowSoundsAndSparksThenTheEnemyDiesWithoutStaggerOrKnockdown) {
  Player({-1, 0, 0});
  // Placed at z = 0.5, off the player's line, so the spark's depth shows whether it was taken from
  // the enemy or from the player.
  EnemyAI& ai = Standing({0, 0.05f, 0.5f});
  Settle();
  Health(ai).CurrentHp = 5;
  // Asks for a knockdown and deals 10 damage to an enemy with 5 points left; death has to win over
  // both the stagger and the flight.
  ai.Hit(Blow("Punch3", 10, true));
  EXPECT_NE(world().find("Punch"), nullptr);
  engine::SceneObject* spark = world().find("hit-red-1");
  ASSERT_NE(spark, nullptr);
  const Vec3 at = ai.object().position();
  EXPECT_NEAR(spark->position().x, at.x, 1e-4);
  // The spark mixes two sources: x and z come from the enemy, the height from the player's
  // position plus the record's collHeight of 1.4.
  EXPECT_NEAR(spark->position().y, player().position().y + 1.4f, 1e-4);
  EXPECT_NEAR(spark->position().z, at.z, 1e-4);
  EXPECT_TRUE(ai.isDead);
  EXPECT_EQ(ai.enemyState, game::DEATH);
  EXPECT_FALSE(Controller(ai).is_trigger_set("Hit1"));
  EXPECT_FALSE(Controller(ai).is_trigger_set("Hit2"));
  EXPECT_FALSE(Controller(ai).is_trigger_set("KnockDown_Up"));
  // Half a second, long enough for a wrongly started flight or recovery to show.
  step(30);
  EXPECT_EQ(AnimState(ai), "Death");
  EXPECT_EQ(ai.enemyState, game::DEATH) << "a dead enemy is not made ready again";
  EXPECT_NEAR(ai.object().position().y, 0, 0.1f) << "no knockdown flight";
}

TEST_F(EnemyHitTest, DeathAnnouncesOnceLeavesTheRegistryAndTheEnemyLayerThenFlickersAway) {
  Player({-1, 0, 0});
  EnemyAI& ai = Standing({0, 0.05f, 0});
  // A second, living enemy shows that just the dead one leaves the list.
  EnemyAI& other = Standing({4, 0.05f, 0});
  Settle();
  std::vector<engine::SceneObject*> announced;
  auto& listener = world().create_object("Listener").add_component<Listener>();
  const engine::SubscriptionId id = game::EnemyActions::OnUnitDestroy(world()).subscribe(
      listener, [&announced](engine::SceneObject* o) { announced.push_back(o); });
  ASSERT_EQ(manager().enemyList.size(), 2u);
  // A reference that turns false once the object is gone; the plain `ai` reference must not be
  // used after that point.
  const engine::ObjectRef enemy = ai.object().ref();
  // Kills through the health component without any blow. The announcement, the new layer and the
  // tag are all checked before a step, so they must happen inside this call.
  Health(ai).SubstractHealth(1000);
  const double died = world().time().time();
  ASSERT_EQ(announced.size(), 1u);
  EXPECT_EQ(announced[0], &ai.object());
  EXPECT_EQ(manager().enemyList, std::vector<engine::ObjectRef>{other.object().ref()});
  EXPECT_EQ(ai.object().layer(), layer("Default"));
  EXPECT_EQ(ai.object().tag(), "dead");
  EXPECT_FALSE(ai.enableAI);
  EXPECT_TRUE(Controller(ai).get_bool("isDead"));
  EXPECT_NE(world().find("EnemyDeath"), nullptr);

  // Blows of other enemies and of the player no longer find the body.
  ai.Hit(Blow("Punch1", 5));
  EXPECT_EQ(ai.enemyState, game::DEATH);

  // Goes through `ai`, so it may be called only while the body still exists; its last use is well
  // before the removal.
  auto all_shown = [&] {
    for (engine::Renderer* r : ai.object().get_components_in_children<engine::Renderer>(true)) {
      if (!r->enabled()) return false;
    }
    return true;
  };
  step_seconds(1.9);
  EXPECT_TRUE(all_shown()) << "still whole before the flicker";
  bool blinked = false;
  // A blink hides the renderers for some frames only, so each frame is looked at. The search
  // covers about 1.9 to 3.6 s after death.
  for (int i = 0; i < 100 && !blinked; ++i) {
    step();
    blinked = !all_shown();
  }
  EXPECT_TRUE(blinked);
  // The body must still exist at 3.8 s, and the next wait allows one more second, which brackets
  // the removal from both sides.
  ASSERT_TRUE(StepUntil([&] { return world().time().time() - died >= 3.8; }, 3.0));
  EXPECT_TRUE(enemy);
  EXPECT_TRUE(StepUntil([&] { return !enemy; }, 1.0)) << "removed about 4 s after death";
  step();
  EXPECT_EQ(announced.size(), 1u) << "announced once, not again when removed";
  game::EnemyActions::OnUnitDestroy(world()).unsubscribe(id);  // the other goes after `announced`
}

TEST_F(EnemyHitTest, KnockdownFliesAwayFromTheAttackerLandsSlidesToAStopAndStandsUp) {
  struct Case {
    float attackerX;
    bool withAttacker;
    // An attacker at x = 2 sends the enemy towards smaller x, so the sign is -1; one at -2 gives
    // +1. In the last case the fighter at -6 would give +1 if he counted, but without an attacker
    // in the record -1 is expected.
    float flightSign;  // of the x travel
  };
  // Without an attacker the fighter stands well away.
  const Case cases[] = {{2, true, -1}, {-2, true, 1}, {-6, false, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attackerX);
    Player({c.attackerX, 0, 0});
    EnemyAI& ai = Standing({0, 0.05f, 0});
    ai.KnockdownTimeout = 1.0f;
    Settle();
    DamageObject& blow = Blow("Kick3", 1, true);
    // Clears the reference that Blow() filled in, leaving the fighter in the world but not in the
    // record.
    if (!c.withAttacker) blow.inflictor = engine::ObjectRef();
    const float x0 = ai.object().position().x;
    ai.Hit(blow);
    EXPECT_EQ(ai.enemyState, game::KNOCKDOWN);
    float top = 0;
    std::vector<std::string> clips;
    auto note_clip = [&] {
      // Adds a name only when it differs from the last one, so the list holds the order of clips
      // and not one entry per frame.
      if (clips.empty() || clips.back() != AnimState(ai)) clips.push_back(AnimState(ai));
    };
    // The condition also samples height and clip on each frame. Its first call comes before any
    // step, which is why the list begins with "Idle".
    ASSERT_TRUE(StepUntil(
        [&] {
          top = std::max(top, ai.object().position().y);
          note_clip();
          return ai.enemyState == game::KNOCKDOWNGROUNDED;
        },
        3.0));
    // The moment of landing is the zero point for the two durations checked below.
    const double landed = world().time().time();
    EXPECT_GT(top, 0.5f) << "thrown up";
    EXPECT_GT((ai.object().position().x - x0) * c.flightSign, 1.0f) << "thrown away";
    // The enemy flies backwards: one that faces larger x, which is Left here, travels towards
    // smaller x.
    EXPECT_EQ(ai.currentDirection,
              c.flightSign < 0 ? game::DIRECTION::Left : game::DIRECTION::Right);
    step_seconds(0.5);
    const float stopped = ai.object().position().x;
    step_seconds(0.3);
    EXPECT_NEAR(ai.object().position().x, stopped, 0.01f) << "slid to a stop within 0.5 s";
    EXPECT_EQ(ai.enemyState, game::KNOCKDOWNGROUNDED);
    ASSERT_TRUE(StepUntil(
        [&] {
          note_clip();
          return ai.enemyState == game::STANDUP;
        },
        4.0));
    // After the half second of sliding.
    EXPECT_NEAR(world().time().time() - landed, 0.5 + ai.KnockdownTimeout + ai.standUpTime, 0.05);
    ASSERT_TRUE(StepUntil(
        [&] {
          note_clip();
          return ai.enemyState == game::IDLE;
        },
        3.0));
    // From landing to idle: 0.5 s of sliding, 1.0 s of KnockdownTimeout, then standUpTime twice,
    // once before the state STANDUP begins and once while it lasts. The tolerance of 0.05 s is
    // three frames.
    EXPECT_NEAR(world().time().time() - landed, 0.5 + ai.KnockdownTimeout + 2 * ai.standUpTime,
                0.05);
    // The exact order also proves that no clip was skipped or played twice, and that the rise ends
    // in the idle clip.
    EXPECT_EQ(clips, (std::vector<std::string>{"Idle", "KnockDownUp", "KnockDownDown",
                                               "KnockDownLie", "StandUp", "Idle"}));
    world().destroy(ai.object());
    world().destroy(player());
    step();
  }
}

TEST_F(EnemyHitTest, TheKnockdownForAnimationEventsLandsAtOnce) {
  Player({-3, 0, 0});
  EnemyAI& ai = Standing({0, 0.05f, 0});
  Settle();
  // Leftovers of a grab combo in progress; the call has to clear them as an ordinary landing does.
  ai.once = true;
  ai.count = 3;
  ai.KnockDown_AFter_Death();
  EXPECT_EQ(ai.enemyState, game::KNOCKDOWNGROUNDED);
  // Left is expected although the player stands at smaller x, so the enemy is not turned towards
  // him here.
  EXPECT_EQ(ai.currentDirection, game::DIRECTION::Left);
  EXPECT_EQ(ai.count, 0);
  EXPECT_FALSE(ai.once);
  EXPECT_NE(world().find("Drop"), nullptr);
  EXPECT_NE(world().find("dust-land"), nullptr);
  // All three triggers are set within the one call, and a single step then carries the controller
  // through to the lying clip.
  for (const char* t : {"KnockDown_Up", "KnockDown_Down", "KnockDown_End"})
    EXPECT_TRUE(Controller(ai).is_trigger_set(t)) << t;
  step();
  EXPECT_EQ(AnimState(ai), "KnockDownLie");
  // The sound and the state come at once, but no timer runs behind them; the wait shows that the
  // enemy stays down.
  step_seconds(1.5);
  EXPECT_EQ(ai.enemyState, game::KNOCKDOWNGROUNDED) << "nothing stands it up";
}

TEST_F(EnemyHitTest, AKnockedDownEnemyIsNotStoodUpByAPausedAI) {
  // Another enemy's throw pauses every AI while this one flies.
  Player({1, 0, 0});
  EnemyAI& ai = Standing({0, 0.05f, 0});
  Settle();
  ai.Hit(Blow("Kick3", 1, true));
  // Switched off right after the blow, while the enemy is in the air. The flight must still finish
  // and the state must survive without the AI running.
  ai.enableAI = false;
  step(10);
  EXPECT_EQ(ai.enemyState, game::KNOCKDOWN);
  ASSERT_TRUE(StepUntil([&] { return ai.enemyState == game::KNOCKDOWNGROUNDED; }, 3.0));
  step_seconds(0.5);
  EXPECT_EQ(ai.enemyState, game::KNOCKDOWNGROUNDED);
}

TEST_F(EnemyHitTest, AnEnemyLyingDownTakesOnlyGroundAttacks) {
  Player({1, 0, 0});
  EnemyAI& ai = Standing({0, 0.05f, 0});
  // With these two states added, the lying enemy can be hit in principle. The refusal of the
  // ordinary blows below then depends on isGroundAttack and not on the list of states.
  ai.HitableStates.push_back(game::KNOCKDOWNGROUNDED);
  ai.HitableStates.push_back(game::GROUNDHIT);
  ai.KnockdownTimeout = 2.0f;
  Settle();
  ai.Hit(Blow("Kick3", 1, true));
  ASSERT_TRUE(StepUntil([&] { return ai.enemyState == game::KNOCKDOWNGROUNDED; }, 3.0));
  // Past the half second of sliding, so the enemy lies still when the player is placed beside it.
  step_seconds(0.6);
  player().set_position({ai.object().position().x + 1, 0, 0});
  const int hp = Health(ai).CurrentHp;

  ai.Hit(Blow("Punch1", 3));
  // Even a blow that asks for a knockdown is refused while the enemy lies down.
  ai.Hit(Blow("JumpKick", 3, true));
  EXPECT_EQ(Health(ai).CurrentHp, hp);
  EXPECT_EQ(ai.enemyState, game::KNOCKDOWNGROUNDED);

  DamageObject& ground = Blow("GroundPunch", 3);
  ground.isGroundAttack = true;
  ai.Hit(ground);
  EXPECT_EQ(Health(ai).CurrentHp, hp - 3);
  EXPECT_EQ(ai.enemyState, game::GROUNDHIT);
  EXPECT_NE(world().find("EnemyGroundPunchHit"), nullptr);
  step(2);
  EXPECT_EQ(AnimState(ai), "GroundHit");
  // A second ground blow jolts it again where it lies.
  step_seconds(0.5);
  ai.Hit(ground);
  EXPECT_EQ(Health(ai).CurrentHp, hp - 6);
  EXPECT_EQ(ai.enemyState, game::GROUNDHIT);
  const double second = world().time().time();
  bool stood_up = false;
  ASSERT_TRUE(StepUntil(
      [&] {
        // Remembers the clip once seen, because it is already over when the state returns to idle.
        stood_up = stood_up || AnimState(ai) == "StandUp";
        return ai.enemyState == game::IDLE;
      },
      5.0));
  // The second ground blow starts the lying time afresh: KnockdownTimeout of 2 s and one
  // standUpTime, counted from that blow and not from the landing or the first one.
  EXPECT_NEAR(world().time().time() - second, ai.KnockdownTimeout + ai.standUpTime, 0.05);
  EXPECT_TRUE(stood_up);
}

TEST_F(EnemyHitTest, TheGrabOpenerHoldsTheEnemyAndItsFifthBlowKnocksDown) {
  Player({-1, 0, 0});
  engine::SceneObject& grip = world().create_object("Grip", &player());
  grip.set_local_position({0.6f, 0, 0.1f});
  // The held enemy is moved to this point, so its x and z are compared with the grip's world
  // position below.
  player().get_component<game::UnitState>()->point_for_Grab = grip.ref();
  engine::SceneObject& gui = world().create_object("HUD");
  // The HUD is found by this tag, so the recorder has to sit on an object that carries it.
  gui.set_tag("ingamegui");
  auto& hud = gui.add_component<HudRecorder>();
  EnemyAI& ai = Standing({0.2f, 0.05f, 0});
  Settle();
  const int hp = Health(ai).CurrentHp;
  // One record serves for all five blows, and the fifth is expected to set knockDown in it.
  DamageObject& grab = Blow("GrabCombo", 2);

  ai.Hit(grab);
  EXPECT_EQ(Health(ai).CurrentHp, hp) << "the opener only grabs";
  EXPECT_EQ(hud.calls, std::vector<std::string>{"Remove_Ui_Buttons"});
  EXPECT_FALSE(ai.enableAI);
  EXPECT_TRUE(ai.once);
  EXPECT_NEAR(ai.object().position().x, grip.position().x, 1e-4);
  EXPECT_NEAR(ai.object().position().z, grip.position().z, 1e-4);
  step(3);
  EXPECT_EQ(AnimState(ai), "Grabbed");
  for (int blow = 2; blow <= 4; ++blow) {
    step_seconds(0.3);
    ai.Hit(grab);
    // The opener is free and each later blow costs 2, so after blow 2 the loss is 2, after blow 3
    // it is 4 and after blow 4 it is 6.
    EXPECT_EQ(Health(ai).CurrentHp, hp - 2 * (blow - 1)) << blow;
    EXPECT_FALSE(grab.knockDown);
    EXPECT_FALSE(Controller(ai).is_trigger_set("Hit1") || Controller(ai).is_trigger_set("Hit2"));
  }
  step_seconds(0.3);
  ai.Hit(grab);
  EXPECT_TRUE(grab.knockDown);
  EXPECT_EQ(ai.enemyState, game::KNOCKDOWN);
  EXPECT_TRUE(ai.enableAI);
  EXPECT_EQ(hud.calls, (std::vector<std::string>{"Remove_Ui_Buttons", "Make_Ui_Buttons_True"}));
  ASSERT_TRUE(StepUntil([&] { return ai.enemyState == game::KNOCKDOWNGROUNDED; }, 3.0));
  // The combo's count and hold flag are looked at after the landing, since they must be clear
  // before another grab can start.
  EXPECT_EQ(ai.count, 0);
  EXPECT_FALSE(ai.once) << "the next opener grabs again";
}

TEST_F(EnemyHitTest, TheGrabChainLocksTheStickHoldsWithGrabHitsAndThrowsTheEnemyAway) {
  Player({-1, 0, 0});
  engine::SceneObject& stick_object = world().create_object("Stick");
  // The joystick is found by this tag, and the grab writes its stop flag.
  stick_object.set_tag("JoyStick");
  auto& stick = stick_object.add_component<game::UIJoystick>();
  EnemyAI& ai = Standing({0.2f, 0.05f, 0});
  Settle();
  const int hp = Health(ai).CurrentHp;

  ai.Hit(Blow("GRABCOMBOGRAB", 1));
  EXPECT_TRUE(stick.Stop_JoyStick_During_Grab);
  EXPECT_EQ(ai.enemyState, game::GRABCOMBO);
  EXPECT_FALSE(ai.enableAI);
  step(3);
  EXPECT_EQ(AnimState(ai), "Grabbed");
  EXPECT_EQ(ai.enemyState, game::IDLE) << "a held enemy reports idle between blows";
  for (const char* chain : {"GRABCOMBOHIT1", "GRABCOMBOHIT2"}) {
    ai.Hit(Blow(chain, 1));
    EXPECT_TRUE(Controller(ai).is_trigger_set("GRABHIT")) << chain;
    step(3);
    EXPECT_EQ(AnimState(ai), "GrabHit") << chain;
    step_seconds(0.3);
  }
  // Unlike the GrabCombo opener, this grab itself costs health: 1 for the grab and 1 for each of
  // the two hits makes 3.
  EXPECT_EQ(Health(ai).CurrentHp, hp - 3);
  ai.Hit(Blow("GRABCOMBOHIT3KNOCK", 1, true));
  // Cleared by the throw and set again when the enemy stands up, so it cannot be grabbed while it
  // flies or lies down.
  EXPECT_FALSE(ai.Allowed_Grab);
  EXPECT_TRUE(ai.enableAI);
  step(2);
  EXPECT_FALSE(stick.Stop_JoyStick_During_Grab) << "the flight frees the stick";
  ASSERT_TRUE(StepUntil([&] { return ai.enemyState == game::STANDUP; }, 5.0));
  EXPECT_TRUE(ai.Allowed_Grab) << "grabbable again once it gets up";
}

TEST_F(EnemyHitTest, AKnifeInTheHandDropsWhenKnockedDownAndGoesASecondLater) {
  Player({1, 0, 0});
  EnemyAI& ai = Standing({0, 0.05f, 0});
  Settle();
  engine::SceneObject& knife = world().create_object("Knife", &ai.animator->object());
  // The tag marks the item as a knife that can be dropped; the stone in the next test has none and
  // stays in the hand.
  knife.set_tag("Hand_Knife");
  knife.set_local_position({0.3f, 1.0f, 0.2f});
  engine::SceneObject& blade = world().create_object("Blade", &knife);
  auto& look = blade.add_component<engine::MeshRenderer>();
  // Gives the blade a shape; the collider added by the drop is expected to be convex and to have
  // vertices.
  look.size = {0.05f, 0.3f, 0.02f};
  ai.PlayerWeapon = knife.ref();
  ai.Picked_Item = true;
  // Taken before the drop, because `knife` and `blade` dangle once the object is removed and only
  // this reference can still be asked.
  const engine::ObjectRef knife_ref = knife.ref();
  ai.Hit(Blow("Kick3", 1, true));
  EXPECT_FALSE(ai.Picked_Item);
  EXPECT_EQ(knife.parent(), nullptr);
  auto* hull = blade.get_component<engine::MeshCollider>();
  ASSERT_NE(hull, nullptr);
  EXPECT_TRUE(hull->convex());
  EXPECT_FALSE(hull->vertices().empty());
  EXPECT_NE(blade.get_component<engine::Rigidbody>(), nullptr);
  const float y = blade.position().y;
  step_seconds(0.5);
  EXPECT_LT(blade.position().y, y - 0.3f) << "it falls";
  // Together with the half second above this makes 1.1 s, just past the removal.
  step_seconds(0.6);
  EXPECT_FALSE(knife_ref) << "removed a second after the drop";
}

TEST_F(EnemyHitTest, OnlyAKnifeIsLeftBehind) {
  Player({1, 0, 0});
  EnemyAI& ai = Standing({0, 0.05f, 0});
  Settle();
  // Set up like the knife, as a child of the animator's object and as the held weapon, but without
  // the tag.
  engine::SceneObject& stone = world().create_object("Stone", &ai.animator->object());
  world().create_object("Rock", &stone);
  ai.PlayerWeapon = stone.ref();
  ai.Picked_Item = true;
  ai.Hit(Blow("Kick3", 1, true));
  EXPECT_TRUE(ai.Picked_Item);
  EXPECT_EQ(stone.parent(), &ai.animator->object());
  // Longer than the second after which a dropped knife is removed.
  step_seconds(1.5);
  EXPECT_TRUE(stone.ref());
}

TEST_F(EnemyHitTest, ABlowDuringAThrowPauseDoesNotLeaveTheOthersFrozen) {
  Player({-3, 0, 0});
  EnemyAI& thrower = Standing({0, 0.05f, 0});
  EnemyAI& other = Standing({3, 0.05f, 0});
  Settle();
  thrower.Throw_Weapon();  // empty-handed: only the pause of every enemy
  EXPECT_FALSE(other.enableAI);
  // The blow lands in the middle of the throw and cuts it short, so the pause cannot rely on the
  // throw finishing undisturbed to be lifted.
  step_seconds(0.5);
  thrower.Hit(Blow("Punch1", 1));
  // In total 2.1 s after the throw began, both the thrower and the bystander must be running
  // again.
  step_seconds(1.6);
  EXPECT_TRUE(other.enableAI);
  EXPECT_TRUE(thrower.enableAI);
}

TEST_F(EnemyHitTest, EnemiesSetToHitEachOtherLandTheirBlows) {
  // The fighter stands far away, so the blow can reach just the other enemy.
  Player({-8, 0, 0});
  EnemyAI& attacker = Standing({0, 0.05f, 0});
  EnemyAI& victim = Standing({-0.9f, 0.05f, 0});
  attacker.canHitEnemies = true;
  Settle();
  const int hp = Health(victim).CurrentHp;
  attacker.LookAtTarget(&victim.object());
  attacker.TurnToDir(attacker.currentDirection);
  // These two lines prepare by hand what the strike needs: which attack is being made and who
  // makes it. The pointer refers to an entry in the attacker's own list.
  attacker.lastAttack = &attacker.AttackList[0];
  attacker.AttackList[0].inflictor = attacker.object().ref();
  attacker.CheckForHit();
  EXPECT_EQ(Health(victim).CurrentHp, hp - attacker.AttackList[0].damage);
  EXPECT_EQ(victim.enemyState, game::HIT);
  EXPECT_EQ(victim.currentDirection, game::DIRECTION::Left) << "turned to its attacker";
  EXPECT_EQ(Health(attacker).CurrentHp, Health(attacker).MaxHp) << "not itself";
}

TEST_F(EnemyHitTest, ABeatenBossDropsItsCrateAndTossesItUp) {
  Player({-3, 0, 0});
  EnemyAI& boss = Standing({0, 0.05f, 0}, "enemy_boss");
  Settle();
  const Vec3 at = boss.object().position();
  Health(boss).SubstractHealth(100000);
  // Looked up before any step, so the crate must appear within the killing call.
  engine::SceneObject* crate = world().find("SmallCrate");
  ASSERT_NE(crate, nullptr);
  EXPECT_NEAR(crate->position().y, at.y + 1.5f, 1e-4);
  step();
  float top = crate->position().y;
  // The highest point is tracked over a third of a second, as the crate rises and falls again. It
  // must climb more than 0.7 above its starting height of 1.5.
  for (int i = 0; i < 20; ++i) {
    step();
    top = std::max(top, crate->position().y);
  }
  EXPECT_GT(top, at.y + 2.2f) << "tossed up";
  step_seconds(2.0);
  // The height of the crate's position when it rests on the ground, not zero, because that
  // position lies above its underside.
  EXPECT_NEAR(crate->position().y, 0.275f, 0.05f) << "lies in the street";
}

TEST_F(EnemyHitTest, ASlowMotionBlowSlowsTheGameForHalfARealSecond) {
  Player({-1, 0, 0});
  engine::SceneObject& camera = world().create_object("Main Camera");
  // The effect sits on the object with this tag, which is how the blow is expected to reach it.
  camera.set_tag("MainCamera");
  auto& slow = camera.add_component<game::SlowMotionEffect>();
  EnemyAI& ai = Standing({0, 0.05f, 0});
  Settle();
  DamageObject& blow = Blow("Punch1", 1);
  blow.slowMotionEffect = true;
  ai.Hit(blow);
  EXPECT_TRUE(slow.IsSlowed());
  EXPECT_NEAR(world().time().time_scale(), 0.2, 1e-6);
  // Measured in real time, because game time runs at a fifth: half a real second is just 0.1 s on
  // the slowed clock.
  const double real = world().time().real_time();
  ASSERT_TRUE(StepUntil([&] { return !slow.IsSlowed(); }, 1.0));
  EXPECT_NEAR(world().time().real_time() - real, 0.5, 0.02);
  EXPECT_NEAR(world().time().time_scale(), 1.0, 1e-6);
}

}  // namespace
