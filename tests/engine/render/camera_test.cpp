// Camera conversions between screen, viewport and world points.

#include <gmock/gmock.h>

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "support/world_fixture.h"

namespace {

using engine::Camera;
using engine::Vec2;
using engine::Vec3;

// Checks a camera's conversions between screen, viewport and world points, the ray cast through a
// screen point, and the choice of the main camera. The tests build cameras through add_camera,
// which puts each one on a new object with its own position, angles in degrees and viewport. Two
// tests set the screen size first, because their pixel coordinates only mean something against it.
class CameraTest : public testing_support::WorldTest {
 protected:
  Camera& add_camera(Vec3 position, Vec3 euler, engine::ViewRect viewport = {}) {
    engine::SceneObject& o = world().create_object("Camera");
    o.set_position(position);
    o.set_euler_angles(euler);
    auto& c = o.add_component<Camera>();
    c.viewport = viewport;
    return c;
  }
};

void expect_near(Vec3 a, Vec3 b, float tolerance = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(CameraTest, ScreenToWorldToScreenRoundTripsForPerspectiveOrthographicAndViewports) {
  engine::Screen::of(world()).set_size(1280, 720);
  struct Case {
    const char* name;
    Vec3 position, euler;
    engine::ViewRect viewport;
    bool orthographic;
  };
  const Case cases[] = {
      {"straight", {0, 0, 0}, {0, 0, 0}, {}, false},
      {"tilted and turned", {3, 2, -7}, {15, -30, 5}, {}, false},
      {"right half viewport", {1, 1, 1}, {0, 90, 0}, {0.5f, 0, 0.5f, 1}, false},
      {"orthographic", {0, 5, -5}, {45, 0, 0}, {0, 0.25f, 1, 0.5f}, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Camera& cam = add_camera(k.position, k.euler, k.viewport);
    cam.orthographic = k.orthographic;
    // Here x and y are pixels and z is a depth in world units: the centre at 5, a point by the
    // left edge at 2.5 and one by the right edge at 40.
    for (Vec3 screen : {Vec3{640, 360, 5}, Vec3{10, 700, 2.5f}, Vec3{1200, 30, 40}}) {
      const Vec3 world_point = cam.screen_to_world_point(screen);
      // The tolerance is wider than the default because the error is measured in pixels as well as
      // depth.
      expect_near(cam.world_to_screen_point(world_point), screen, 2e-2f);
      // z is the distance along the camera's forward.
      EXPECT_NEAR(Vec3::dot(world_point - cam.object().position(), cam.object().forward()),
                  screen.z, 1e-3f);
    }
    world().destroy(cam.object());
  }
}

TEST_F(CameraTest, CentreOfScreenLiesOnForwardAxisAndScreenUpIsWorldUp) {
  engine::Screen::of(world()).set_size(800, 600);
  Camera& cam = add_camera({0, 1, -10}, {0, 0, 0});
  // Pixel (400, 300) is the middle of 800x600, so depth 10 from z = -10 lands at z = 0, at the
  // camera's height of 1.
  expect_near(cam.screen_to_world_point({400, 300, 10}), {0, 1, 0});
  // Screen y grows upwards; x grows to the camera's right (+x here).
  const Vec3 upper_right = cam.screen_to_world_point({800, 600, 10});
  EXPECT_GT(upper_right.x, 0);
  EXPECT_GT(upper_right.y, 1);
  // The edge of the screen is at half the vertical field of view.
  EXPECT_NEAR(cam.screen_to_world_point({400, 600, 10}).y - 1,
              10 * std::tan(30 * engine::kDegToRad), 1e-3f);
  // Viewport points run from 0 to 1 across the view, while z stays the depth in world units.
  const Vec3 v = cam.world_to_viewport_point({0, 1, 0});
  expect_near(v, {0.5f, 0.5f, 10});
}

TEST_F(CameraTest, ScreenPointRayStartsAtNearPlaneAndPassesThroughThePoint) {
  Camera& cam = add_camera({2, 3, -4}, {20, 10, 0});
  const Vec3 target = cam.screen_to_world_point({300, 200, 12});
  const engine::Ray ray = cam.screen_point_to_ray({300, 200});
  const Vec3 to_target = target - ray.origin;
  // The cross product of two unit vectors has the length of the sine of their angle, so zero means
  // the target lies along the ray.
  EXPECT_NEAR(Vec3::cross(to_target.normalized(), ray.direction).length(), 0, 1e-3f);
  // Projected on forward because an off-centre ray starts farther than near_clip from the camera
  // itself.
  EXPECT_NEAR(Vec3::dot(ray.origin - cam.object().position(), cam.object().forward()),
              cam.near_clip, 1e-3f);
}

TEST_F(CameraTest, MainCameraIsTheTaggedOrFlaggedOneAndNotADisabledOne) {
  Camera& other = add_camera({}, {});
  // An enabled camera with neither tag nor flag is not picked, even when it is the only one.
  EXPECT_EQ(Camera::main(world()), nullptr);
  Camera& tagged = add_camera({}, {});
  tagged.object().set_tag("MainCamera");
  EXPECT_EQ(Camera::main(world()), &tagged);
  tagged.set_enabled(false);
  EXPECT_EQ(Camera::main(world()), nullptr);
  other.main_camera = true;
  EXPECT_EQ(Camera::main(world()), &other);
}

}  // namespace
