// Which renderers the cameras see, decided without a window: every frame for the watched
// renderers, on the spot for one asked about the first time.

#include <gmock/gmock.h>

#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/render/render_world.h"
#include "support/world_fixture.h"

namespace {

using engine::Vec3;

// Steps a world with one camera and checks what is_visible() answers for renderers placed around
// it. step() runs the visibility pass, which stores an answer for each enabled renderer on its
// first pass and afterwards only for watched ones. A renderer becomes watched through
// watch_visibility(), or by being asked after a pass has left it out, when it is decided on the
// spot. The order in which a test moves, asks and steps is therefore what it tests.
class VisibilityTest : public testing_support::WorldTest {
 protected:
  VisibilityTest() {
    engine::install_render(world(), {});
    engine::SceneObject& o = world().create_object("Camera");
    camera_ = &o.add_component<engine::Camera>();  // at the origin, looking along +z
  }
  engine::MeshRenderer& add_box(Vec3 position) {
    engine::SceneObject& o = world().create_object("Box");
    o.set_position(position);
    return o.add_component<engine::MeshRenderer>();
  }
  // Borrowed: the camera belongs to its scene object in the world, so it is not deleted here.
  engine::Camera* camera_;
};

TEST_F(VisibilityTest, InFrontIsSeenBehindAndOutsideAreNot) {
  struct Case {
    const char* name;
    Vec3 position;
    bool seen;
  } cases[] = {
      {"in front", {0, 0, 10}, true},
      {"in front, near the left edge", {-9, 0, 15}, true},
      {"behind", {0, 0, -10}, false},
      {"far to the side", {50, 0, 10}, false},
      {"high above", {0, 40, 10}, false},
      {"beyond the far plane", {0, 0, 2000}, false},
      {"straddling the camera", {0, 0, 0}, true},
  };
  std::vector<engine::MeshRenderer*> boxes;
  for (const Case& c : cases)
    boxes.push_back(&add_box(c.position));
  // A single pass decides all the boxes, so one that is seen must not affect its neighbours.
  step();
  for (size_t i = 0; i < boxes.size(); ++i) {
    EXPECT_EQ(boxes[i]->is_visible(), cases[i].seen) << cases[i].name;
  }
}

TEST_F(VisibilityTest, FollowsMovesOfObjectAndCameraFrameByFrame) {
  engine::MeshRenderer& box = add_box({0, 0, 10});
  step();
  EXPECT_TRUE(box.is_visible());
  box.object().set_position({0, 0, -10});
  step();
  EXPECT_FALSE(box.is_visible());
  // Half a turn about y makes the camera look along -z, where the box now is.
  camera_->object().set_euler_angles({0, 180, 0});
  step();
  EXPECT_TRUE(box.is_visible());
}

TEST_F(VisibilityTest, DisabledRendererOrCameraOrCulledLayerIsNotSeen) {
  engine::MeshRenderer& box = add_box({0, 0, 10});
  step();
  ASSERT_TRUE(box.is_visible());

  box.set_enabled(false);
  step();
  EXPECT_FALSE(box.is_visible());
  box.set_enabled(true);
  step();
  EXPECT_TRUE(box.is_visible());

  camera_->set_enabled(false);
  step();
  EXPECT_FALSE(box.is_visible());
  // Back on before the mask is changed, so that the next miss is due to the layer alone.
  camera_->set_enabled(true);

  // The mask now admits layer 3 only. The box is still on its default layer and drops out until it
  // is moved to 3.
  camera_->culling_mask = engine::LayerMask::of(3);
  step();
  EXPECT_FALSE(box.is_visible());
  box.object().set_layer(3);
  step();
  EXPECT_TRUE(box.is_visible());

  // Switching off the camera's object counts the same as disabling the camera component.
  camera_->object().set_active(false);
  step();
  EXPECT_FALSE(box.is_visible());
}

TEST_F(VisibilityTest, AnyOfSeveralCamerasIsEnough) {
  engine::MeshRenderer& box = add_box({0, 0, -10});
  step();
  EXPECT_FALSE(box.is_visible());
  // The fixture's camera keeps looking along +z; only this second one faces the box at z = -10.
  engine::SceneObject& rear = world().create_object("Rear Camera");
  rear.set_euler_angles({0, 180, 0});
  rear.add_component<engine::Camera>();
  step();
  EXPECT_TRUE(box.is_visible());
}

TEST_F(VisibilityTest, MeshSizeAndCenterCountForBoundsNotJustTheObjectOrigin) {
  // The object sits behind the camera but its mesh is pushed in front of it.
  engine::MeshRenderer& box = add_box({0, 0, -5});
  // The center is an offset from the object: -5 + 15 puts the mesh at z = 10.
  box.center = {0, 0, 15};
  step();
  EXPECT_TRUE(box.is_visible());
  box.center = {};
  box.size = {1, 1, 9};  // reaches to z = -0.5: still behind
  step();
  EXPECT_FALSE(box.is_visible());
  // Half of 12 is 6, so the box reaches from z = -11 to z = 1.
  box.size = {1, 1, 12};  // reaches past the near plane
  step();
  EXPECT_TRUE(box.is_visible());
}

TEST_F(VisibilityTest, ParticlesAndLinesAreRenderersToo) {
  engine::SceneObject& fx = world().create_object("Sparks");
  fx.set_position({0, 0, -20});
  auto& ps = fx.add_component<engine::ParticleSystem>();
  engine::SceneObject& rope = world().create_object("Rope");
  auto& line = rope.add_component<engine::LineRenderer>();
  line.positions = {{0, 0, -5}, {0, 0, -3}};
  step();
  EXPECT_FALSE(ps.is_visible());
  EXPECT_FALSE(line.is_visible());
  // One end moves to z = 8 while the other stays at -5: a line partly in view is seen.
  line.set_position(1, {0, 0, 8});
  fx.set_position({0, 0, 20});
  step();
  EXPECT_TRUE(ps.is_visible());
  EXPECT_TRUE(line.is_visible());
}

TEST_F(VisibilityTest, AWatchedRendererAnswersForTheLatestPassNotForWhereItIsNow) {
  engine::MeshRenderer& box = add_box({0, 0, 10});
  // Watched before its first pass, so each later pass decides it without anyone asking.
  box.watch_visibility();
  step();
  box.object().set_position({0, 0, -10});  // moved after the pass
  EXPECT_TRUE(box.is_visible());
  step();
  EXPECT_FALSE(box.is_visible());
}

TEST_F(VisibilityTest, ANewRendererIsDecidedByItsFirstPassWatchedOrNot) {
  engine::MeshRenderer& box = add_box({0, 0, 10});
  EXPECT_FALSE(box.is_visible()) << "not yet through a pass";
  step();
  box.object().set_position({0, 0, -10});
  EXPECT_TRUE(box.is_visible()) << "the first pass's answer";
}

TEST_F(VisibilityTest, AnUnwatchedRendererAskedLateIsDecidedOnTheSpotThenWatched) {
  engine::MeshRenderer& box = add_box({0, 0, 10});
  step();
  // The second pass matters: it skips the unwatched box, so the answer stored by the first is out
  // of date and cannot be given any more.
  step();
  EXPECT_FALSE(box.visibility_watched()) << "nobody asked: the second pass left it";
  box.object().set_position({0, 0, -10});
  EXPECT_FALSE(box.is_visible()) << "where it is now";
  EXPECT_TRUE(box.visibility_watched());
  step();
  // Back in front of the camera, but now watched, so the stored answer holds until the next step.
  box.object().set_position({0, 0, 10});
  EXPECT_FALSE(box.is_visible()) << "the pass's answer, until the next pass";
  step();
  EXPECT_TRUE(box.is_visible());
}

TEST_F(VisibilityTest, AWatchedRendererDisabledAndEnabledAgainIsDecidedAgain) {
  engine::MeshRenderer& box = add_box({0, 0, 10});
  box.watch_visibility();
  box.set_enabled(false);
  step();
  EXPECT_FALSE(box.is_visible());
  // Enabling does not bring back an earlier answer, yet the watch has survived: the next pass
  // decides the box with no new watch_visibility().
  box.set_enabled(true);
  EXPECT_FALSE(box.is_visible()) << "not yet through a pass";
  step();
  EXPECT_TRUE(box.is_visible());
}

TEST_F(VisibilityTest, RenderersAreListedOnceInTheOrderTheyWereLastEnabled) {
  // Equal renderers draw in this order, so a blink must move a part to the end, never twice.
  engine::MeshRenderer& a = add_box({0, 0, 10});
  engine::MeshRenderer& b = add_box({0, 0, 10});
  engine::MeshRenderer& c = add_box({0, 0, 10});
  b.watch_visibility();
  // Both lists are held by reference, so the checks below see each change at once, without a step.
  const auto& listed = engine::RenderWorld::of(world()).renderers.items();
  const auto& watched = engine::RenderWorld::of(world()).watched.items();
  using Order = std::vector<engine::Renderer*>;
  EXPECT_EQ(listed, (Order{&a, &b, &c}));
  for (bool on : {false, true, false, true})  // blinks within one frame, before any pass
    b.set_enabled(on);
  // However often b blinked, it was taken out and put back at the end: a, b, c becomes a, c, b.
  EXPECT_EQ(listed, (Order{&a, &c, &b}));
  step();
  a.object().set_active(false);
  a.object().set_active(true);
  c.set_enabled(false);
  // Toggling a's object moves it behind b, giving c, b, a, and disabling c then leaves b, a.
  EXPECT_EQ(listed, (Order{&b, &a}));
  EXPECT_EQ(watched, (Order{&b}));
  b.set_enabled(false);
  EXPECT_TRUE(watched.empty()) << "a disabled renderer is decided by no pass";
  c.set_enabled(true);
  b.set_enabled(true);
  // Only a was left, so c and b follow it in the order they were enabled.
  EXPECT_EQ(listed, (Order{&a, &c, &b}));
  // b returns to the watched list by itself, since disabling it did not cancel the watch.
  EXPECT_EQ(watched, (Order{&b}));
  step();
  EXPECT_TRUE(a.is_visible() && b.is_visible() && c.is_visible());
  c.object().set_position({0, 0, -10});
  // The blink drops the answer stored by the last pass, which would still have said visible.
  c.set_enabled(false);
  c.set_enabled(true);
  EXPECT_FALSE(c.is_visible()) << "enabled again after the pass: not yet through one";
  step();
  EXPECT_FALSE(c.is_visible()) << "the pass decided it where it is now";
}

}  // namespace
