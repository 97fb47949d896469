// The sandbox street played headless with scripted input, as a player would play it.

#include <gmock/gmock.h>

#include "engine/input/input_system.h"
#include "engine/physics/rigidbody.h"
#include "player/player_movement.h"
#include "support/world_fixture.h"
#include "units/unit_state.h"
#include "world/camera_follow.h"

namespace {

using testing_support::WorldTest;

class SandboxFighter : public WorldTest {
 protected:
  SandboxFighter() {
    make_engine(game_assets());
    install_game_systems();
    EXPECT_TRUE(world().load_scene("sandbox"));
  }
  engine::SceneObject& fighter() { return *world().find_with_tag("Player"); }
  void script(const std::string& json) {
    ASSERT_TRUE(world().system<engine::InputSystem>()->add_script_text(json));
  }
};

TEST_F(SandboxFighter, CameraLooksAtTheFighter) {
  step(30);
  engine::SceneObject* cam = world().find("Main Camera");
  ASSERT_NE(cam, nullptr);
  const engine::Vec3 to_fighter = (fighter().position() - cam->position()).normalized();
  EXPECT_GT(engine::Vec3::dot(cam->forward(), to_fighter), 0.95f)
      << cam->position().x << " " << cam->position().y << " " << cam->position().z << " fwd "
      << cam->forward().x << " " << cam->forward().y << " " << cam->forward().z;
}

}  // namespace
