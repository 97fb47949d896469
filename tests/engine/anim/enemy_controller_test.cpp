// The enemies' controller, driven frame by frame the way the enemy code sets its parameters:
// walking in and backing off, attacking and handing back with Ready, blocking, staggering, the
// whole knockdown, a grab, and dying from wherever the enemy is.

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/anim_fixture.h"
#include "engine/anim/mannequin_skeleton.h"
#include "engine/core/engine.h"

namespace anim_test {
namespace {

constexpr const char* kController = "animation/enemy/enemy.controller.json";

// Notes the projectiles a throw asks for, by the name the clip passes.
class ProjectileRecorder : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "EnemyTestProjectileRecorder";
  static void bind(engine::TypeBuilder<ProjectileRecorder>& type) {
    type.operation("SpawnProjectile", &ProjectileRecorder::SpawnProjectile);
  }
  void SpawnProjectile(std::string name) { spawned.push_back(std::move(name)); }
  std::vector<std::string> spawned;
};

class EnemyControllerTest : public AnimTest {
 protected:
  EnemyControllerTest() {
    make_engine(game_assets(), 1.0 / 60.0);
    engine::install_animation(world());
    engine::TypeRegistry::global().add<ProjectileRecorder>();
    animator_ = &add_animator(kController, "Enemy");
    projectiles_ = &animator_->object().add_component<ProjectileRecorder>();
    engine::build_mannequin_skeleton(animator_->object());
  }

  // Runs `frames` frames with "MovementSpeed" at `speed` and returns the states passed through
  // (each visit once, in order).
  std::vector<std::string> run(int frames, float speed = 0) {
    std::vector<std::string> visited;
    for (int i = 0; i < frames; ++i) {
      animator_->set_float("MovementSpeed", speed);
      step();
      const std::string now = state();
      if (visited.empty() || visited.back() != now) visited.push_back(now);
    }
    return visited;
  }
  std::vector<std::string> trigger_and_run(const char* trigger, int frames) {
    animator_->set_trigger(trigger);
    return run(frames);
  }
  std::string state() const { return std::string(animator_->current_state_name()); }
  int readies() { return recorder(*animator_).count("Ready"); }

  std::string warnings() {
    std::string out;
    for (const auto& line : log().lines()) {
      if (line.level >= engine::LogLevel::kWarning) out += line.text + "\n";
    }
    return out;
  }

  engine::SceneObject& hips() { return *animator_->object().find_child("hips"); }
  // Lying on the back: the hips close to the street, the body along it, the chest up.
  void expect_lying_flat() {
    EXPECT_LT(hips().local_position().y, 0.2f);
    EXPECT_LT(std::abs((hips().rotation() * engine::Vec3::up()).y), 0.2f);
    EXPECT_GT((hips().rotation() * engine::Vec3::forward()).y, 0.9f);
  }

  engine::Animator* animator_ = nullptr;
  ProjectileRecorder* projectiles_ = nullptr;
};

TEST_F(EnemyControllerTest, WalksInBacksOffAndStands) {
  EXPECT_EQ(run(10), std::vector<std::string>{"Idle"});
  EXPECT_EQ(run(10, 1.95f), std::vector<std::string>{"Walk"});
  // Backing off reports a negative speed; the enemy turns the walk round without stopping.
  EXPECT_EQ(run(10, -1.2f), std::vector<std::string>{"WalkBack"});
  EXPECT_EQ(run(10, 0), std::vector<std::string>{"Idle"});
  EXPECT_EQ(run(10, -1.2f), std::vector<std::string>{"WalkBack"});
  EXPECT_EQ(run(10, 1.95f), std::vector<std::string>{"Walk"});
  EXPECT_EQ(warnings(), "");
}

TEST_F(EnemyControllerTest, EveryAttackStrikesAndHandsBackWithReady) {
  struct Case {
    const char* trigger;
    int blows;        // Check4Hit at the strike
    int projectiles;  // SpawnProjectile at the release
  };
  const Case cases[] = {{"Punch", 1, 0}, {"Kick", 1, 0}, {"Throw", 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trigger);
    run(10, 1.95f);
    ASSERT_EQ(state(), "Walk");
    recorder(*animator_).clear();
    // The attack stops the body and fires its trigger in the same frame.
    EXPECT_EQ(trigger_and_run(c.trigger, 60), (std::vector<std::string>{c.trigger, "Idle"}));
    EXPECT_EQ(readies(), 1);
    EXPECT_EQ(recorder(*animator_).count("Check4Hit"), c.blows);
    EXPECT_EQ(projectiles_->spawned.size(), static_cast<size_t>(c.projectiles));
    for (const std::string& name : projectiles_->spawned)
      EXPECT_EQ(name, "Knife");
    projectiles_->spawned.clear();
    EXPECT_FALSE(animator_->is_trigger_set(c.trigger));
  }
  EXPECT_EQ(warnings(), "");
}

TEST_F(EnemyControllerTest, AStaleIdleFromReadyDoesNotCutTheNextReactionShort) {
  // The enemy's Ready fires "Idle" often, also while standing: it must not wait to end the
  // stagger that follows.
  for (int i = 0; i < 5; ++i)
    trigger_and_run("Idle", 1);
  EXPECT_EQ(trigger_and_run("Hit1", 6), std::vector<std::string>{"Hit1"});
  EXPECT_EQ(run(30), (std::vector<std::string>{"Hit1", "Idle"}));
  EXPECT_EQ(trigger_and_run("Hit2", 6), std::vector<std::string>{"Hit2"});
  // A second blow during the stagger restarts it.
  const double before = animator_->normalized_time();
  trigger_and_run("Hit2", 1);
  EXPECT_EQ(state(), "Hit2");
  EXPECT_LT(animator_->normalized_time(), before);
  EXPECT_EQ(warnings(), "");
}

TEST_F(EnemyControllerTest, ABlockHandsBackWithReadyWhenItEnds) {
  recorder(*animator_).clear();
  EXPECT_EQ(trigger_and_run("Defend", 60), (std::vector<std::string>{"Defend", "Idle"}));
  EXPECT_EQ(readies(), 1);
}

TEST_F(EnemyControllerTest, KnockdownFliesFallsLiesTakesGroundHitsAndStandsUp) {
  run(5, 1.95f);
  EXPECT_EQ(trigger_and_run("KnockDown_Up", 20), std::vector<std::string>{"KnockDownUp"});
  EXPECT_EQ(trigger_and_run("KnockDown_Down", 20), std::vector<std::string>{"KnockDownDown"});
  EXPECT_EQ(trigger_and_run("KnockDown_End", 60), std::vector<std::string>{"KnockDownLie"});
  // The enemy lies until told to stand, however long that takes.
  EXPECT_EQ(run(120), std::vector<std::string>{"KnockDownLie"});
  EXPECT_EQ(trigger_and_run("GroundHit", 10), std::vector<std::string>{"GroundHit"});
  EXPECT_EQ(run(40), (std::vector<std::string>{"GroundHit", "KnockDownLie"}));
  EXPECT_EQ(trigger_and_run("StandUp", 90), (std::vector<std::string>{"StandUp", "Idle"}));
  EXPECT_EQ(warnings(), "");
}

TEST_F(EnemyControllerTest, AKnockedDownOrDeadEnemyLiesFlatAndGetsUpToItsOwnHeight) {
  run(5);
  const engine::Vec3 rest = hips().local_position();
  trigger_and_run("KnockDown_Up", 20);
  trigger_and_run("KnockDown_Down", 20);
  EXPECT_LT(hips().local_position().y, rest.y - 0.3f);  // tipping back as it falls
  trigger_and_run("KnockDown_End", 60);
  expect_lying_flat();
  trigger_and_run("GroundHit", 40);
  expect_lying_flat();
  EXPECT_EQ(trigger_and_run("StandUp", 90), (std::vector<std::string>{"StandUp", "Idle"}));
  EXPECT_NEAR(hips().local_position().y, rest.y, 1e-5f);
  EXPECT_NEAR(hips().local_position().z, rest.z, 1e-5f);

  animator_->set_bool("isDead", true);
  trigger_and_run("Death", 60);
  expect_lying_flat();
}

TEST_F(EnemyControllerTest, AKnockdownWithoutPausesLandsInOneFrame) {
  // Fired all at once, as when an animation event knocks a dead enemy over.
  animator_->set_trigger("KnockDown_Up");
  animator_->set_trigger("KnockDown_Down");
  animator_->set_trigger("KnockDown_End");
  EXPECT_EQ(run(1), std::vector<std::string>{"KnockDownLie"});
  for (const char* t : {"KnockDown_Up", "KnockDown_Down", "KnockDown_End"})
    EXPECT_FALSE(animator_->is_trigger_set(t)) << t;
}

TEST_F(EnemyControllerTest, AGrabHoldsTheEnemyUntilReleased) {
  EXPECT_EQ(trigger_and_run("Grabed", 10), std::vector<std::string>{"Grabbed"});
  // With its AI off the enemy's Ready fires "Idle" every frame: the hold stays.
  for (int i = 0; i < 60; ++i)
    trigger_and_run("Idle", 1);
  EXPECT_EQ(state(), "Grabbed");
  EXPECT_EQ(trigger_and_run("GRABHIT", 40), (std::vector<std::string>{"GrabHit", "Grabbed"}));
  animator_->set_trigger("Idle");
  EXPECT_EQ(trigger_and_run("IDLE_RIAZ_ENEMY", 10), std::vector<std::string>{"Idle"});
  EXPECT_EQ(warnings(), "");
}

TEST_F(EnemyControllerTest, DiesFromEveryStateAndStaysDown) {
  struct Case {
    const char* state;
    std::vector<const char*> triggers;  // that lead there from the stance
    float speed;
  };
  const std::vector<Case> cases = {
      {"Idle", {}, 0},
      {"Walk", {}, 1.95f},
      {"WalkBack", {}, -1.2f},
      {"Punch", {"Punch"}, 0},
      {"Kick", {"Kick"}, 0},
      {"Throw", {"Throw"}, 0},
      {"Defend", {"Defend"}, 0},
      {"Hit1", {"Hit1"}, 0},
      {"Hit2", {"Hit2"}, 0},
      {"KnockDownUp", {"KnockDown_Up"}, 0},
      {"KnockDownDown", {"KnockDown_Up", "KnockDown_Down"}, 0},
      {"KnockDownLie", {"KnockDown_Up", "KnockDown_Down", "KnockDown_End"}, 0},
      {"StandUp", {"KnockDown_Up", "KnockDown_Down", "KnockDown_End", "StandUp"}, 0},
      {"Grabbed", {"Grabed"}, 0},
      {"WallWalk", {"Move_Wall"}, 0},
      {"PickUp", {"PickUpRock"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    animator_->set_bool("isDead", false);
    animator_->play_state("Idle");
    run(2);
    for (const char* t : c.triggers) {
      animator_->set_trigger(t);
      run(1, c.speed);
    }
    run(2, c.speed);
    ASSERT_EQ(state(), c.state);
    // What the enemy's death sets, in its order.
    animator_->set_bool("isDead", true);
    animator_->set_trigger("Death");
    run(1);
    EXPECT_EQ(state(), "Death");
    // Nothing that reaches a dead enemy afterwards gets it up again.
    for (const char* t : {"Hit1", "Hit2", "Defend", "KnockDown_Up", "StandUp", "Grabed", "Punch",
                          "Kick", "Throw", "Move_Wall", "IDLE_RIAZ_ENEMY", "Idle"}) {
      animator_->set_trigger(t);
    }
    run(60, 1.95f);
    EXPECT_EQ(state(), "Death");
    for (const char* t : {"Hit1", "Hit2", "Defend", "KnockDown_Up", "StandUp", "Grabed", "Punch",
                          "Kick", "Throw", "Move_Wall", "IDLE_RIAZ_ENEMY", "Idle"}) {
      animator_->reset_trigger(t);
    }
  }
  EXPECT_EQ(warnings(), "");
}

TEST_F(EnemyControllerTest, ADeadEnemyLyingDownStaysDown) {
  // Killed while lying: the enemy code starts a ground hit instead of "Death" and never stands.
  for (const char* t : {"KnockDown_Up", "KnockDown_Down", "KnockDown_End"})
    trigger_and_run(t, 1);
  animator_->set_bool("isDead", true);
  EXPECT_EQ(trigger_and_run("GroundHit", 120),
            (std::vector<std::string>{"GroundHit", "KnockDownLie"}));
  EXPECT_EQ(trigger_and_run("StandUp", 60), std::vector<std::string>{"KnockDownLie"});
}

TEST_F(EnemyControllerTest, TakesEveryParameterTheEnemyCodeSetsWithoutWarnings) {
  animator_->set_float("MovementSpeed", 0);
  animator_->set_bool("isDead", false);
  for (const char* t : {"Idle", "IDLE_RIAZ_ENEMY", "Punch", "Kick", "Throw", "PickUpRock", "Defend",
                        "Hit1", "Hit2", "Grabed", "GRABHIT", "Move_Wall", "KnockDown_Up",
                        "KnockDown_Down", "KnockDown_End", "StandUp", "GroundHit", "Death"}) {
    animator_->set_trigger(t);
    step(2);
  }
  step(30);
  EXPECT_EQ(warnings(), "");
  // The control: a name the controller lacks is reported.
  animator_->set_trigger("NoSuchTrigger");
  EXPECT_NE(warnings(), "");
}

}  // namespace
}  // namespace anim_test
