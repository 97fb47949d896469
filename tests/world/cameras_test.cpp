// The cameras: the level camera following the fighters, the cutscene followers, the orbit rig,
// the aiming tilt and the slow-motion switch.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/box_collider.h"
#include "support/world_fixture.h"
#include "world/aim_camera_tilt.h"
#include "world/camera_follow.h"
#include "world/camera_follow_cut.h"
#include "world/camera_follow_rotate.h"
#include "world/slow_motion_switch.h"

namespace {

using engine::Vec3;

class CamerasTest : public testing_support::WorldTest {
 protected:
  engine::SceneObject& Player(Vec3 at) {
    engine::SceneObject& p = world().create_object("player");
    p.set_tag("Player");
    p.set_position(at);
    return p;
  }
  game::CameraFollow& LevelCamera(Vec3 at = {0, 0, 0}) {
    engine::SceneObject& rig = world().create_object("rig");
    rig.set_position(at);
    return rig.add_component<game::CameraFollow>();
  }
};

TEST_F(CamerasTest, TheLevelCameraJumpsToTheFightersThenFollowsDamped) {
  engine::SceneObject& a = Player({0, 1, 3});
  engine::SceneObject& b = Player({10, 1, 3});
  game::CameraFollow& camera = LevelCamera({-20, 0, 0});
  camera.AdditionalOffset = {0, 0.5f, 0};
  step();
  // The first frame stands at the midpoint, two units above it, at the fixed depth.
  EXPECT_NEAR(camera.object().position().x, 5, 1e-4);
  EXPECT_NEAR(camera.object().position().y, 1 + 2 + 0.5f, 1e-4);
  EXPECT_NEAR(camera.object().position().z, 10, 1e-4);
  a.set_position({10, 1, 3});
  b.set_position({20, 1, 3});  // the midpoint jumps to 15
  const float x0 = camera.object().position().x;
  step();
  const float expected = x0 + (15 - x0) * 3.0f / 60.0f;  // 3 per second of the remaining way
  EXPECT_NEAR(camera.object().position().x, expected, 1e-3);
}

TEST_F(CamerasTest, AWaveAreaHoldsTheLevelCameraUntilItIsCleared) {
  engine::SceneObject& player = Player({0, 0, 0});
  game::CameraFollow& camera = LevelCamera();
  engine::SceneObject& area = world().create_object("area");
  camera.CurrentAreaCollider = &area.add_component<engine::BoxCollider>();
  camera.UseWaveAreaCollider = true;
  step();
  const Vec3 held = camera.object().position();
  const engine::Quat turned = camera.object().rotation();
  player.set_position({8, 0, 0});
  step(30);
  EXPECT_EQ(camera.object().position(), held);
  EXPECT_NEAR(turned.w, camera.object().rotation().w, 1e-5);
  camera.CurrentAreaCollider = nullptr;  // the area is gone: the hold is off for good
  step(30);
  EXPECT_FALSE(camera.UseWaveAreaCollider);
  EXPECT_GT(camera.object().position().x, held.x + 1);
}

TEST_F(CamerasTest, WithoutAFighterTheLevelCameraStays) {
  game::CameraFollow& camera = LevelCamera({3, 4, 5});
  step(10);
  EXPECT_EQ(camera.object().position(), (Vec3{3, 4, 5}));
}

TEST_F(CamerasTest, TheCutsceneCameraClosesAnEighthOfTheWayEachStepLookingAtItsTarget) {
  engine::SceneObject& actor = world().create_object("actor");
  actor.set_position({8, 0, 0});
  engine::SceneObject& cam = world().create_object("cut camera");
  auto& follow = cam.add_component<game::CameraFollowCutscene>();
  follow.target = &actor;
  follow.offset = {0, 0, -8};
  step();  // one frame at 60 fps runs no more than one 0.02 s step
  const Vec3 after = cam.position();
  // 12.5% of the way to (8, 0, -8) per physics step.
  const float steps = after.x / (8 * 0.125f);
  EXPECT_NEAR(steps, std::round(steps), 1e-3);
  EXPECT_GE(std::round(steps), 0);
  step_seconds(2);
  EXPECT_NEAR(cam.position().x, 8, 0.01f);
  EXPECT_NEAR(cam.position().z, -8, 0.01f);
  EXPECT_NEAR(cam.forward().z, 1, 1e-3);  // looking at the actor, along +z
}

TEST_F(CamerasTest, TheOrbitRigSitsAtItsOffsetInTheTargetsFrameOrTheWorlds) {
  engine::SceneObject& player = Player({2, 0, 0});
  player.set_rotation(engine::Quat::euler(0, 90, 0));
  engine::SceneObject& rig = world().create_object("orbit");
  auto& orbit = rig.add_component<game::CameraFollowRotate>();
  orbit.offsetPosition = {0, 1, -5};
  step();
  EXPECT_EQ(orbit.target.get(), &player);
  const Vec3 self_space = player.transform_point({0, 1, -5});
  EXPECT_LT((rig.position() - self_space).length(), 1e-4);
  orbit.offsetPositionSpace = game::Space::World;
  step();
  EXPECT_LT((rig.position() - Vec3{2, 1, -5}).length(), 1e-4);
}

TEST_F(CamerasTest, TheOrbitRigSlidesTowardsItsAnchors) {
  engine::SceneObject& cam = world().create_object("cam");
  engine::SceneObject& left = world().create_object("left");
  left.set_position({-10, 0, 0});
  engine::SceneObject& right = world().create_object("right");
  right.set_position({10, 0, 0});
  auto& orbit = world().create_object("orbit").add_component<game::CameraFollowRotate>();
  orbit.cam_obj = &cam;
  orbit.left_obj = &left;
  orbit.right_obj = &right;
  orbit.speed = 6;  // a tenth of the way per 60 fps frame
  step();           // starting, the rig slides a tenth of the way to the right anchor
  EXPECT_NEAR(cam.position().x, 1, 1e-3);
  orbit.change_direction(1);  // then a tenth of the way from there to the left one
  EXPECT_NEAR(cam.position().x, 1 + (-10 - 1) * 0.1f, 1e-3);
  orbit.change_direction(0);
  EXPECT_NEAR(cam.position().x, -0.1f, 1e-3);
}

TEST_F(CamerasTest, TheAimingTiltStaysWithinItsLimitsAndRecoilKicksItUp) {
  engine::SceneObject& cam = world().create_object("aim camera");
  auto& tilt = cam.add_component<game::camerarotate>();
  tilt.rotationY = 69.9f;
  step();
  tilt.dorecoil(30);  // 1/60 s × 30 × 20 = 10 degrees
  EXPECT_NEAR(tilt.rotationY, 79.9f, 1e-3);
  step();
  EXPECT_FLOAT_EQ(tilt.rotationY, 70);  // the next frame clamps it
  EXPECT_NEAR(std::remainder(cam.local_rotation().euler_angles().x, 360.0f), -70, 0.05f);
  EXPECT_FLOAT_EQ(tilt.sensitivityY, tilt.normalSens);
}

TEST_F(CamerasTest, SlowMotionLastsWhileTheSwitchIsOn) {
  engine::SceneObject& view = world().create_object("view");
  view.add_component<game::CamController>();
  EXPECT_DOUBLE_EQ(world().time().time_scale(), 0.2);
  view.set_active(false);
  EXPECT_DOUBLE_EQ(world().time().time_scale(), 1.0);
}

}  // namespace
