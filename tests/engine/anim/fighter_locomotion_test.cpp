// The player's fighter controller, driven frame by frame the way the movement and combat code
// set its parameters: standing, walking, running, a whole jump, guarding and dying.

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/anim_fixture.h"
#include "engine/anim/mannequin_skeleton.h"
#include "engine/core/engine.h"

namespace anim_test {
namespace {

constexpr const char* kController = "animation/fighter/fighter.controller.json";

class FighterLocomotionTest : public AnimTest {
 protected:
  FighterLocomotionTest() {
    make_engine(game_assets(), 1.0 / 60.0);
    engine::install_animation(world());
    animator_ = &add_animator(kController, "Fighter");
    engine::build_mannequin_skeleton(animator_->object());
  }

  // What the movement code sets in one physics step.
  // A ground step: "isGrounded" true, "Falling" false, the body's speed and the run flag.
  void ground(float speed, bool running = false) {
    animator_->set_bool("isGrounded", true);
    animator_->set_bool("Falling", false);
    animator_->set_float("MovementSpeed", speed);
    animator_->set_bool("Run", running);
  }
  // The take-off step returns before the ground test, so "isGrounded" keeps its last value.
  void take_off() {
    animator_->set_bool("JumpInProgress", true);
    animator_->set_bool("Run", false);
    animator_->set_trigger("JumpUp");
  }
  void air(float vertical_speed) {
    animator_->set_bool("isGrounded", false);
    if (vertical_speed < 0.1f) animator_->set_bool("Falling", true);
  }
  // The landing step returns before the ground test too.
  void land() {
    animator_->set_float("MovementSpeed", 0);
    animator_->set_bool("JumpInProgress", false);
    animator_->set_bool("JumpKickActive", false);
    animator_->set_bool("Falling", false);
  }

  // Runs `frames` frames, calling `physics(frame)` before each, and returns the states passed
  // through (each visit once, in order).
  template <typename Physics>
  std::vector<std::string> run(int frames, Physics physics) {
    std::vector<std::string> visited;
    for (int i = 0; i < frames; ++i) {
      physics(i);
      step();
      const std::string now = state();
      if (visited.empty() || visited.back() != now) visited.push_back(now);
    }
    return visited;
  }
  std::string state() const { return std::string(animator_->current_state_name()); }

  // Take-off, `air_frames` frames in the air (rising for the first `rising` of them), landing.
  std::vector<std::string> jump(int rising, int air_frames) {
    return run(air_frames + 2, [&](int i) {
      if (i == 0) {
        take_off();
      } else if (i <= air_frames) {
        air(i <= rising ? 4.0f : -4.0f);
      } else {
        land();
      }
    });
  }

  std::string warnings() {
    std::string out;
    for (const auto& line : log().lines()) {
      if (line.level >= engine::LogLevel::kWarning) out += line.text + "\n";
    }
    return out;
  }

  engine::Animator* animator_ = nullptr;
};

TEST_F(FighterLocomotionTest, StandsWalksRunsAndStopsAsTheBodyMoves) {
  auto standing = [&](int) { ground(0); };
  run(10, standing);
  EXPECT_EQ(state(), "Idle");

  run(10, [&](int) { ground(3); });
  EXPECT_EQ(state(), "Walk");

  run(10, [&](int) { ground(6, true); });
  EXPECT_EQ(state(), "Run");

  // Stopping from a run goes straight to the stance, not through the walk.
  EXPECT_EQ(run(10, standing), std::vector<std::string>{"Idle"});

  run(10, [&](int) { ground(6, true); });
  EXPECT_EQ(run(10, [&](int) { ground(3); }), std::vector<std::string>{"Walk"});
  EXPECT_EQ(warnings(), "");
}

TEST_F(FighterLocomotionTest, AJumpRisesFallsLandsAndStandsAgain) {
  run(10, [&](int) { ground(3); });
  ASSERT_EQ(state(), "Walk");
  // The landing step itself clears "Falling": the landing starts there, a step before the
  // ground test reports the ground.
  EXPECT_EQ(jump(24, 48), (std::vector<std::string>{"JumpUp", "Falling", "Land"}));
  EXPECT_EQ(run(30, [&](int) { ground(0); }), (std::vector<std::string>{"Land", "Idle"}));
  EXPECT_EQ(warnings(), "");
}

TEST_F(FighterLocomotionTest, EveryJumpEndsOnTheGroundWhateverTheTiming) {
  struct Case {
    const char* name;
    int rising;
    int air_frames;
    float speed_after;
    std::vector<std::string> states;
  };
  const Case cases[] = {
      {"a full jump", 24, 48, 0, {"JumpUp", "Falling", "Land", "Idle"}},
      {"a hop that never falls", 2, 2, 0, {"JumpUp", "Land", "Idle"}},
      {"a jump that lands in one frame", 0, 0, 0, {"JumpUp", "Land", "Idle"}},
      {"a full jump, walking on", 24, 48, 3, {"JumpUp", "Falling", "Land", "Walk"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    animator_->play_state("Idle");
    run(10, [&](int) { ground(0); });
    ASSERT_EQ(state(), "Idle");
    auto visited = jump(c.rising, c.air_frames);
    // The landing recovery ignores the stick for a moment, then the body moves on.
    const auto after = run(40, [&](int i) { ground(i < 6 ? 0 : c.speed_after); });
    for (const auto& s : after) {
      if (visited.back() != s) visited.push_back(s);
    }
    EXPECT_EQ(visited, c.states);
    EXPECT_FALSE(animator_->is_trigger_set("JumpUp"));
  }
}

TEST_F(FighterLocomotionTest, StepsOffALedgeFallsAndLands) {
  run(10, [&](int) { ground(3); });
  EXPECT_EQ(run(20, [&](int) { air(-2); }), std::vector<std::string>{"Falling"});
  EXPECT_EQ(run(30, [&](int) { ground(0); }), (std::vector<std::string>{"Land", "Idle"}));
}

TEST_F(FighterLocomotionTest, GuardsWhileDefendIsHeld) {
  for (float speed : {0.0f, 3.0f, 6.0f}) {
    SCOPED_TRACE(speed);
    run(10, [&](int) { ground(speed, speed > 3); });
    // Defending stops the body and the run.
    animator_->set_bool("Defend", true);
    run(10, [&](int) { ground(0); });
    EXPECT_EQ(state(), "Defend");
    animator_->set_bool("Defend", false);
    run(10, [&](int) { ground(0); });
    EXPECT_EQ(state(), "Idle");
  }
}

TEST_F(FighterLocomotionTest, ADeadFighterLiesFlatAndStandsAtItsOwnHeightWhenRevived) {
  engine::SceneObject& hips = *animator_->object().find_child("hips");
  run(3, [&](int) { ground(0); });
  const engine::Vec3 rest = hips.local_position();
  animator_->set_bool("Death", true);
  run(70, [&](int) { ground(0); });
  EXPECT_LT(hips.local_position().y, 0.2f);
  EXPECT_LT(std::abs((hips.rotation() * engine::Vec3::up()).y), 0.2f);
  EXPECT_GT((hips.rotation() * engine::Vec3::forward()).y, 0.9f);
  animator_->set_bool("Death", false);
  run(30, [&](int) { ground(0); });
  EXPECT_EQ(state(), "Idle");
  EXPECT_NEAR(hips.local_position().y, rest.y, 1e-5f);
}

TEST_F(FighterLocomotionTest, DiesFromEveryStateAndStaysDown) {
  struct Case {
    const char* state;
    std::function<void(int)> physics;
  };
  const Case cases[] = {
      {"Idle", [&](int) { ground(0); }},
      {"Walk", [&](int) { ground(3); }},
      {"Run", [&](int) { ground(6, true); }},
      {"JumpUp", [&](int i) { i == 0 ? take_off() : air(4); }},
      {"Falling", [&](int) { air(-3); }},
      {"Land", [&](int i) { i == 0 ? land() : ground(0); }},
      {"Defend",
       [&](int) {
         animator_->set_bool("Defend", true);
         ground(0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    animator_->set_bool("Death", false);
    animator_->set_bool("Defend", false);
    animator_->set_bool("JumpInProgress", false);
    animator_->play_state(c.state == std::string("Land") ? "Falling" : "Idle");
    run(c.state == std::string("Land") ? 2 : 3, c.physics);
    ASSERT_EQ(state(), c.state);
    animator_->set_bool("Death", true);
    step();
    EXPECT_EQ(state(), "Death");
    // Nothing the body does afterwards gets the fighter up again.
    animator_->set_trigger("JumpUp");
    run(60, [&](int) { ground(6, true); });
    EXPECT_EQ(state(), "Death");
    animator_->reset_trigger("JumpUp");
  }
  EXPECT_EQ(warnings(), "");
}

TEST_F(FighterLocomotionTest, WalkAndRunStepInTimeWithTheBody) {
  struct Case {
    float speed;
    bool running;
    double steps_per_second;
  };
  // One walk loop covers 2.4 units and one run loop 3.6, two steps each.
  for (const Case& c : {Case{3, false, 2.5}, Case{6, true, 10.0 / 3.0}, Case{1.5, false, 1.25}}) {
    SCOPED_TRACE(c.speed);
    run(20, [&](int) { ground(0); });
    run(1, [&](int) { ground(c.speed, c.running); });
    recorder(*animator_).clear();
    run(240, [&](int) { ground(c.speed, c.running); });  // 4 seconds
    EXPECT_NEAR(recorder(*animator_).count("PlaySFX(FootStep)"), 4 * c.steps_per_second, 1.0);
  }
}

TEST_F(FighterLocomotionTest, TakesEveryParameterTheGameSetsWithoutWarnings) {
  for (const char* b :
       {"Run", "isGrounded", "Falling", "JumpInProgress", "JumpKickActive", "Defend", "Death"}) {
    animator_->set_bool(b, false);
  }
  animator_->set_float("MovementSpeed", 0);
  for (const char* t : {"JumpUp", "Hit1", "Hit2", "KnockDown_Up", "KnockDown_Down", "KnockDown_End",
                        "StandUp", "Pickup", "flystart", "Partical", "idle_riaz"}) {
    animator_->set_trigger(t);
  }
  step(30);
  EXPECT_EQ(warnings(), "");
  // The control: a name the controller lacks is reported.
  animator_->set_trigger("NoSuchTrigger");
  EXPECT_NE(warnings(), "");
}

}  // namespace
}  // namespace anim_test
