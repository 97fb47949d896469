// The sandbox street played headless with scripted input, as a player would play it.

#include <gmock/gmock.h>
#include <algorithm>

#include "enemies/enemy_ai.h"
#include "engine/input/input_system.h"
#include "engine/physics/rigidbody.h"
#include "player/player_movement.h"
#include "support/world_fixture.h"
#include "units/unit_state.h"
#include "world/camera_follow.h"

namespace {

using testing_support::WorldTest;

// Plays the sandbox street from timed key and touch events and checks where the fighter ends up
// and which state he reports. The fixture loads the scene afresh for each test; script() queues
// events by absolute frame number and step() then runs the world through them. Events have to be
// queued before their frames pass, and the step counts in a test are tied to the numbers in its
// script. Two tests send no input: one looks at the camera, the other spawns enemies and lets them
// come.
class SandboxFighter : public WorldTest {
 protected:
  SandboxFighter() {
    make_engine(game_assets());
    install_game_systems();
    EXPECT_TRUE(world().load_scene("sandbox"));
  }
  engine::SceneObject& fighter() { return *world().find_with_tag("Player"); }
  // A failed ASSERT leaves only this helper: the test is marked failed, but its body carries on
  // without the rejected events.
  void script(const std::string& json) {
    ASSERT_TRUE(world().system<engine::InputSystem>()->add_script_text(json));
  }
};

TEST_F(SandboxFighter, CameraLooksAtTheFighter) {
  step(30);
  engine::SceneObject* cam = world().find("Main Camera");
  ASSERT_NE(cam, nullptr);
  const engine::Vec3 to_fighter = (fighter().position() - cam->position()).normalized();
  // The dot product of two unit vectors is the cosine of the angle between them, so 0.95 allows
  // about 18 degrees off centre.
  EXPECT_GT(engine::Vec3::dot(cam->forward(), to_fighter), 0.95f)
      << cam->position().x << " " << cam->position().y << " " << cam->position().z << " fwd "
      << cam->forward().x << " " << cam->forward().y << " " << cam->forward().z;
}

TEST_F(SandboxFighter, KeyboardWalksRunsAndJumpsTheFighter) {
  script(R"({"events": [
      {"frame": 5, "type": "key_down", "key": "d"}, {"frame": 65, "type": "key_up", "key": "d"},
      {"frame": 70, "type": "key_down", "key": "a"}, {"frame": 71, "type": "key_down", "key": "left shift"},
      {"frame": 100, "type": "key_up", "key": "a"}, {"frame": 100, "type": "key_up", "key": "left shift"},
      {"frame": 110, "type": "key_down", "key": "space"}, {"frame": 112, "type": "key_up", "key": "space"}]})");
  // One frame past the release of "d". The key is down from frame 5 to 65, 60 frames, so 3 units/s
  // gives 3 units, and right is toward -x.
  step(66);
  const float after_walk = fighter().position().x;
  EXPECT_NEAR(after_walk, -3.0f, 0.15f) << "a second of walking to the right at 3 units/s";
  EXPECT_EQ(fighter().get_component<game::UnitState>()->currentState, game::IDLE);
  // Brings the count to frame 100, where "a" and shift are let go: 30 frames from frame 70. Left
  // is toward +x, so the difference is positive.
  step(34);
  // Half a second of running left at 6 units/s.
  EXPECT_NEAR(fighter().position().x - after_walk, 3.0f, 0.3f);
  // Frame 115, five frames after space went down, finds him still rising or in the air; the 120
  // frames after that give him time to land.
  step(15);
  EXPECT_EQ(fighter().get_component<game::UnitState>()->currentState, game::JUMPING);
  EXPECT_GT(fighter().position().y, 0.3f);
  step(120);
  EXPECT_EQ(fighter().get_component<game::UnitState>()->currentState, game::IDLE);
  EXPECT_NEAR(fighter().position().y, 0, 0.05f);
}

TEST_F(SandboxFighter, TheWallsKeepTheFighterOnTheStreet) {
  script(R"({"events": [{"frame": 1, "type": "key_down", "key": "w"}]})");
  step(300);  // five seconds of walking away from the camera
  // Both bounds are needed: this one fails if he passes the wall, the next one if he hardly moved.
  EXPECT_GT(fighter().position().z, -3.2f) << "stopped at the back wall";
  EXPECT_LT(fighter().position().z, -2.4f) << "walked up to it";
}

TEST_F(SandboxFighter, OnScreenStickAndButtonsDriveTheFighter) {
  // The stick sits 170 px from the bottom-left corner; the JUMP button near the bottom right.
  script(R"({"events": [
      {"frame": 5, "type": "touch_down", "finger": 0, "x": 170, "y": 170},
      {"frame": 6, "type": "touch_move", "finger": 0, "x": 200, "y": 170},
      {"frame": 7, "type": "touch_move", "finger": 0, "x": 240, "y": 170},
      {"frame": 65, "type": "touch_up", "finger": 0, "x": 240, "y": 170},
      {"frame": 120, "type": "touch_down", "finger": 1, "x": 1160, "y": 70},
      {"frame": 122, "type": "touch_up", "finger": 1, "x": 1160, "y": 70}]})");
  step(65);
  EXPECT_LT(fighter().position().x, -2.5f) << "a second of stick to the right walks right";
  const float stopped_at = fighter().position().x;
  // Ends at frame 115, before the second finger lands at 120, so any drift measured here comes
  // from the released stick alone.
  step(50);
  EXPECT_NEAR(fighter().position().x, stopped_at, 0.1f) << "the released stick stops the fighter";
  step(12);
  EXPECT_EQ(fighter().get_component<game::UnitState>()->currentState, game::JUMPING);
}

TEST_F(SandboxFighter, AKickBreaksTheCrateInFrontOfTheFighter) {
  // A crate stands below punch height: it takes a kick.
  ASSERT_NE(world().find("Street/Breakables/Crate"), nullptr);
  script(R"({"events": [
      {"frame": 2, "type": "key_down", "key": "a"}, {"frame": 150, "type": "key_up", "key": "a"},
      {"frame": 160, "type": "key_down", "key": "k"}, {"frame": 162, "type": "key_up", "key": "k"}]})");
  // Stops between the release at 150 and the kick at 160. Walking for 148 frames at 3 units/s
  // would cover about 7.4 units, so staying below 6.7 means something blocked him.
  step(155);
  EXPECT_GT(fighter().position().x, 5.5f) << "walked up to the crate";
  EXPECT_LT(fighter().position().x, 6.7f) << "and was stopped by it";
  step(60);
  int crates_left = 0;
  // Counts by name and place because other crates may stand elsewhere on the street; only one
  // beyond x = 6 would be the kicked one.
  for (engine::SceneObject* o : world().find("Street/Breakables")->children()) {
    crates_left += o->name() == "Crate" && o->position().x > 6 ? 1 : 0;
  }
  EXPECT_EQ(crates_left, 0) << "the kick broke it";
  EXPECT_NE(world().find("CrateBroken"), nullptr) << "its planks fly";
}

TEST_F(SandboxFighter, EnemiesOfEveryKindComeForTheFighterAndSwing) {
  const char* kinds[] = {"enemy_brawler", "enemy_kicker", "enemy_knife_thrower", "enemy_boss"};
  std::vector<engine::ObjectRef> enemies;
  float x = -5;
  for (const char* kind : kinds) {
    engine::SceneObject* proto = world().template_prototype(kind);
    ASSERT_NE(proto, nullptr) << kind;
    enemies.push_back(
        world().instantiate(*proto, {x, 0.05f, 0.5f}, engine::Quat::identity())->ref());
    x -= 1.5f;
  }
  // The fighter now takes the blows and is thrown about: closeness counts at any moment.
  std::vector<bool> came_close(enemies.size(), false);
  for (int frame = 0; frame < 600; ++frame) {  // ten seconds
    step(1);
    for (size_t i = 0; i < enemies.size(); ++i) {
      ASSERT_TRUE(enemies[i]);
      // Once true, an entry stays true, so an enemy knocked away later still counts. Only the
      // distance along the street is measured, not depth.
      came_close[i] =
          came_close[i] || std::abs(enemies[i]->position().x - fighter().position().x) < 3.0f;
    }
  }
  int attacked = 0;
  for (const auto& e : enemies) {
    attacked += e->get_component<game::EnemyAI>()->lastAttackTime > 0 ? 1 : 0;
  }
  EXPECT_GE(std::count(came_close.begin(), came_close.end(), true), 3)
      << "the engaging enemies came close";
  EXPECT_GE(attacked, 1) << "and swung at the fighter";
  for (const auto& line : log().lines()) {
    EXPECT_LT(line.level, engine::LogLevel::kWarning) << line.text;
  }
}

}  // namespace
