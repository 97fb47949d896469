// Player movement on the sandbox street, driven through the real input events and physics.

#include <gmock/gmock.h>

#include "engine/physics/rigidbody.h"
#include "player/input_manager.h"
#include "player/player_movement.h"
#include "player/ui_joystick.h"
#include "support/world_fixture.h"
#include "units/unit_animator.h"
#include "units/unit_state.h"

namespace {

using game::BUTTONSTATE;
using game::DIRECTION;
using game::UNITSTATE;
using testing_support::WorldTest;

// Each test gets a freshly loaded sandbox street with a fighter that has settled on the ground.
// The helpers look the fighter and its components up again on each call and dereference the result
// at once, so they need the scene to be loaded and the component to be present. Input goes through
// the InputManager event methods, and the tests then read the velocity, state or facing that
// results once frames have run.
class PlayerMovementTest : public WorldTest {
 protected:
  PlayerMovementTest() {
    make_engine(game_assets());
    install_game_systems();
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return from the function and cannot
    // be used in a constructor.
    EXPECT_TRUE(world().load_scene("sandbox"));
    step(10);  // settle on the ground
  }

  engine::SceneObject& fighter() { return *world().find_with_tag("Player"); }
  game::PlayerMovement& movement() { return *fighter().get_component<game::PlayerMovement>(); }
  engine::Rigidbody& body() { return *fighter().get_component<engine::Rigidbody>(); }
  UNITSTATE state() { return fighter().get_component<game::UnitState>()->currentState; }
  void set_state(UNITSTATE s) { fighter().get_component<game::UnitState>()->SetState(s); }
  game::InputManager& input() { return *world().find_object_of_type<game::InputManager>(); }
  bool animator_bool(const char* name) {
    return fighter().get_component_in_children<game::UnitAnimator>()->GetAnimatorBool(name);
  }
  // A stick direction as the on-screen stick sends it (normalised, never a double tap).
  void stick(float x, float y) { input().OnTouchScreenJoystickEvent({x, y}); }
  void press(const std::string& action, BUTTONSTATE s = BUTTONSTATE::PRESS) {
    input().OnTouchScreenInputEvent(action, s);
  }
  // Writes the position to both the body and the scene object so that they agree, then clears the
  // velocity so earlier walking does not carry on. A test that wants a starting velocity has to
  // set it after this call.
  void place(engine::Vec3 p) {
    body().set_position(p);
    fighter().set_position(p);
    body().set_velocity(engine::Vec3::zero());
  }
};

// World x runs against the stick: a stick x of 1 gives a velocity of -3 along x. The facing is
// still the raw value 0 after the first event and becomes Right on the second, so tests that
// depend on facing send the direction twice.
TEST_F(PlayerMovementTest, StickRightWalksTowardMinusXAndFacesRightFromTheNextEvent) {
  stick(1, 0);
  EXPECT_EQ(movement().currentDirection, static_cast<DIRECTION>(0)) << "facing lags one event";
  step(10);
  EXPECT_NEAR(body().velocity().x, -3, 1e-3);
  EXPECT_NEAR(body().velocity().z, 0, 1e-3);
  EXPECT_LT(fighter().position().x, 0);
  stick(1, 0);
  EXPECT_EQ(movement().currentDirection, DIRECTION::Right);
  EXPECT_EQ(state(), UNITSTATE::IDLE) << "the player walks in IDLE";
  step(30);
  // Right faces along +z (the model inside is turned to face the way it goes).
  EXPECT_NEAR((fighter().rotation() * engine::Vec3::forward()).z, 1, 1e-3);
}

TEST_F(PlayerMovementTest, RunStartsEvenOnReleaseAndEndsWhenTheStickIsLetGo) {
  stick(-1, 0);
  press("Run", BUTTONSTATE::RELEASE);
  EXPECT_EQ(state(), UNITSTATE::RUN);
  step(5);
  // Running doubles the walking speed of 3, and stick left gives a positive x velocity.
  EXPECT_NEAR(body().velocity().x, 6, 1e-3);
  EXPECT_TRUE(animator_bool("Run"));
  stick(0, 0);
  step(2);
  EXPECT_EQ(state(), UNITSTATE::IDLE);
  EXPECT_FALSE(animator_bool("Run"));
  EXPECT_NEAR(body().velocity().x, 0, 1e-3);
}

TEST_F(PlayerMovementTest, JumpDropsHorizontalSpeedAndAirControlIsLimited) {
  // The stick also points up in depth, so the zero z velocity checked in the air is a real
  // restriction and not just missing input.
  stick(1, 1);
  step(10);
  press("Jump");
  EXPECT_TRUE(movement().JumpNextFixedUpdate);
  step(1);
  EXPECT_EQ(state(), UNITSTATE::JUMPING);
  float previous_vx = body().velocity().x;
  EXPECT_NEAR(previous_vx, 0, 0.2f) << "take-off keeps no horizontal speed";
  // Speed 3 times factor 3 times a 0.02 s step gives 0.18 per physics step, so two steps in one
  // frame may change the x velocity by up to 0.36.
  const float most_change_per_step = 3.0f * 3.0f * 0.02f;
  bool landed = false;
  // The limit of 200 frames turns a jump that never lands into a failed check instead of an
  // endless loop.
  for (int i = 0; i < 200 && !landed; ++i) {
    world().run_frame();
    landed = state() == UNITSTATE::LAND;
    if (landed) break;  // landing stops the body: not air control
    const engine::Vec3 v = body().velocity();
    EXPECT_LE(std::abs(v.x), 3.0f + 1e-4f);
    EXPECT_LE(std::abs(v.x - previous_vx), 2 * most_change_per_step + 1e-4f)
        << "a frame runs at most two steps";
    EXPECT_NEAR(v.z, 0, 1e-4) << "no depth movement in the air";
    previous_vx = v.x;
  }
  EXPECT_TRUE(landed);
  EXPECT_LT(fighter().position().x, -2.0f) << "air control carried the fighter along the stick";
}

TEST_F(PlayerMovementTest, BeyondTheFrontEdgeOnlyStepsBackIntoTheBand) {
  place({0, 0.02f, -2.6f});
  step(2);
  stick(1, -1);  // down-right, pointing back into the band
  stick(1, -1);
  step(1);
  EXPECT_NEAR(body().velocity().x, 0, 1e-3);
  EXPECT_GT(body().velocity().z, 0) << "only in depth, back into the band";

  // The first half moved the fighter in depth, so it goes back beyond the edge. The 0.5 is set
  // after placing because placing zeroes the velocity.
  place({0, 0.02f, -2.6f});
  body().set_velocity({0.5f, 0, 0});
  stick(0, -1);  // straight down: the velocity is left as it is
  world().run_frame();
  EXPECT_NEAR(body().velocity().x, 0.5f, 0.05f);
}

TEST_F(PlayerMovementTest, DefendingStandsStillButKeepsTurning) {
  stick(1, 0);
  stick(1, 0);      // faces Right
  press("Defend");  // held: the guard lasts while the control is down
  step(1);
  ASSERT_EQ(state(), UNITSTATE::DEFEND);
  body().set_velocity(engine::Vec3::zero());
  const engine::Vec3 before = fighter().position();
  // Looking along -z is the exact opposite of Right, which faces +z. A forward z above 0.9 after
  // the 20 steps means the body has turned to within about 26 degrees of Right.
  const engine::Quat facing_left = engine::Quat::look_rotation({0, 0, -1});
  body().set_rotation(facing_left);
  step(20);
  EXPECT_NEAR(fighter().position().x, before.x, 1e-3);
  EXPECT_GT((fighter().rotation() * engine::Vec3::forward()).z, 0.9f) << "turned toward Right";
}

TEST_F(PlayerMovementTest, StickInputIsIgnoredWhileLanding) {
  press("Jump");
  for (int i = 0; i < 200 && state() != UNITSTATE::LAND; ++i)
    world().run_frame();
  ASSERT_EQ(state(), UNITSTATE::LAND);
  stick(1, 0);
  world().run_frame();
  EXPECT_NEAR(body().velocity().x, 0, 1e-3);
  step(10);  // the 0.1 s recovery is over
  EXPECT_EQ(state(), UNITSTATE::IDLE);
  // The direction is sent again because the event that arrived during landing was ignored.
  stick(1, 0);
  step(3);
  EXPECT_NEAR(body().velocity().x, -3, 1e-3);
}

TEST_F(PlayerMovementTest, NothingMovesOutsideTheMovementStatesOrAfterDeath) {
  set_state(UNITSTATE::PUNCH);
  stick(-1, 0);
  step(5);
  EXPECT_NEAR(body().velocity().x, 0, 1e-3);
  // Back to IDLE first, so that death, and not the PUNCH state, is what holds the fighter still in
  // the second half.
  set_state(UNITSTATE::IDLE);
  fighter().send_message("Death");
  stick(-1, 0);
  press("Jump");
  step(5);
  EXPECT_NEAR(body().velocity().x, 0, 1e-3);
  EXPECT_FALSE(movement().JumpNextFixedUpdate);
}

TEST_F(PlayerMovementTest, ReleasedJoystickSendsZeroUntilCentredAndTheFighterStops) {
  game::UIJoystick& joystick = *world().find_object_of_type<game::UIJoystick>();
  // This direction is sent past the joystick object. No zero event is sent by the test itself, so
  // the later stop has to come from the joystick returning home.
  stick(-1, 0);
  step(5);
  EXPECT_GT(body().velocity().x, 2.9f);
  joystick.handle->anchored_position = {-60, 0};  // dragged to the left and let go
  joystick.returnToStartPos = true;
  step(2);
  EXPECT_NEAR(body().velocity().x, 0, 1e-3) << "zero directions stop the fighter";
  // The knob eases home by a fraction per frame until nothing is left of its offset.
  step(1000);
  EXPECT_FALSE(joystick.returnToStartPos) << "the knob came home";
}

TEST_F(PlayerMovementTest, GrabHoldOnTheJoystickFreezesGroundMovementAndTouches) {
  game::UIJoystick& joystick = *world().find_object_of_type<game::UIJoystick>();
  // Set before the direction arrives. The same stick input and five steps give more than 2.9 along
  // x in the previous test, but here the velocity stays at zero.
  joystick.Stop_JoyStick_During_Grab = true;
  stick(-1, 0);
  step(5);
  EXPECT_NEAR(body().velocity().x, 0, 1e-3);
}

// Loads no scene, so the test builds its own incomplete object.
class MissingReferences : public WorldTest {};

TEST_F(MissingReferences, OnlyTheFirstMissingOneIsReportedAndMovementStaysStill) {
  install_game_systems();
  engine::SceneObject& root = world().create_object("Lonely");
  // The object gets a UnitState but neither an animator nor a Rigidbody. Two references are
  // therefore missing, and the log must name the animator and stay silent about the body.
  root.add_component<game::UnitState>();
  auto& m = root.add_component<game::PlayerMovement>();
  step(2);
  EXPECT_TRUE(log().contains("No animator found inside Lonely"));
  EXPECT_FALSE(log().contains("No Rigidbody component found on Lonely"));
  // The handlers are called directly on the component, which must ignore both events without the
  // references it needs.
  m.OnDirectionInputEvent({1, 0}, false);
  m.OnInputEvent("Jump", BUTTONSTATE::PRESS);
  step(2);
  EXPECT_FALSE(m.JumpNextFixedUpdate);
}

}  // namespace
