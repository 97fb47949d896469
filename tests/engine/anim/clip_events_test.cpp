// Clip events, root motion and bone poses as the animation step plays them.

#include <cmath>

#include "engine/anim/anim_fixture.h"
#include "engine/anim/clip_cursor.h"
#include "engine/anim/mannequin_skeleton.h"
#include "engine/core/engine.h"

namespace anim_test {
namespace {

// Plays short clips at a frame length chosen by each test and checks which events reach the
// recorder and in what order, and where root motion and bone keys leave the model. Most tests call
// play_clip, which writes the clip and a controller with one state, starts the world and returns
// the animator; the tests for fades and layers write their own files and start the world
// themselves. The last test drives a ClipCursor directly, without a world. Elsewhere, results are
// read after step() has played the frames.
class AnimClipEventsTest : public AnimTest {
 protected:
  // A controller with one state playing `clip`.
  engine::Animator& play_clip(const std::string& clip_json, double frame_seconds,
                              const std::string& name = "clip") {
    write("animation/" + name + ".clip.json", clip_json);
    write("animation/" + name + ".controller.json",
          R"({ "layers": [ { "states": [ { "name": "S", "clip": "animation/)" + name +
              R"(.clip.json" } ] } ] })");
    // The world is started here and not in a constructor, as the frame length differs from test to
    // test.
    start_world(frame_seconds);
    return add_animator("animation/" + name + ".controller.json");
  }
};

TEST_F(AnimClipEventsTest, AFrameLongerThanALoopingClipRaisesEveryCrossing) {
  // 0.27 s frames over a 0.1 s clip: each frame spans between two and three loops.
  engine::Animator& a = play_clip(R"({ "length": 0.1, "loop": true, "events": [
      { "time": 0, "operation": "Start" }, { "time": 0.05, "operation": "Half" },
      { "time": 0.1, "operation": "End" } ] })",
                                  0.27);
  step();
  // 0.27 s crosses Start at 0, 0.1 and 0.2, Half at 0.05, 0.15 and 0.25, and End at 0.1 and 0.2.
  // Where one loop ends and the next begins at the same moment, End comes before Start.
  EXPECT_EQ(recorder(a).names(), (std::vector<std::string>{"Start", "Half", "End", "Start", "Half",
                                                           "End", "Start", "Half"}));
  step();                                    // 0.54 s played in all
  EXPECT_EQ(recorder(a).count("Start"), 6);  // 0, 0.1 .. 0.5
  EXPECT_EQ(recorder(a).count("Half"), 5);   // 0.05 .. 0.45
  EXPECT_EQ(recorder(a).count("End"), 5);    // 0.1 .. 0.5
}

TEST_F(AnimClipEventsTest, AClipThatDoesNotLoopRaisesItsStartAndEndEventsOnce) {
  engine::Animator& a = play_clip(R"({ "length": 0.1, "events": [
      { "time": 0.1, "operation": "End" }, { "time": 0, "operation": "Start" } ] })",
                                  0.27);
  // The first frame already passes the whole clip, and the five after it add nothing. The file
  // lists End before Start, yet they are raised in order of time.
  step(6);
  EXPECT_EQ(recorder(a).names(), (std::vector<std::string>{"Start", "End"}));
}

TEST_F(AnimClipEventsTest, EventsAtTheStartAndEndOfALoopFireOnEveryLoopInOrder) {
  engine::Animator& a = play_clip(R"({ "length": 0.5, "loop": true, "events": [
      { "time": 0, "operation": "Start" }, { "time": 0.5, "operation": "End" } ] })",
                                  0.1);
  // End and Start share the moments 0.5 and 1.0 s, which are also frame edges, after five and ten
  // frames. However the sums round, each pair must come once and in that order.
  step(12);  // 1.2 s
  EXPECT_EQ(recorder(a).names(),
            (std::vector<std::string>{"Start", "End", "Start", "End", "Start"}));
}

TEST_F(AnimClipEventsTest, EventArgumentsReachTheOperations) {
  engine::Animator& a = play_clip(R"({ "length": 1, "events": [
      { "time": 0.05, "operation": "PlaySFX", "string": "Whoosh" },
      { "time": 0.10, "operation": "CamShake", "float": 0.5 },
      { "time": 0.15, "operation": "Step", "int": 3 },
      { "time": 0.20, "operation": "NobodyListens" } ] })",
                                  0.1);
  step(3);
  // The recorder puts an event's argument in brackets. The event at 0.20 s has no receiver and
  // leaves no entry.
  EXPECT_EQ(recorder(a).names(),
            (std::vector<std::string>{"PlaySFX(Whoosh)", "CamShake(0.500000)", "Step(3)"}));
}

TEST_F(AnimClipEventsTest, EveryEventOfEveryFrameFiresExactlyOnceOverManyLoops) {
  // 60 frames a second against a clip whose length is no multiple of the frame.
  engine::Animator& a = play_clip(R"({ "length": 0.37, "loop": true, "events": [
      { "time": 0, "operation": "Start" }, { "time": 0.123, "operation": "Mark" },
      { "time": 0.37, "operation": "End" } ] })",
                                  1.0 / 60.0);
  // The last loop ends at 9.99 s, inside the final frame (9.983 to 10 s), so a crossing lost there
  // would show in the counts. Start is one ahead because it is also raised at 0.
  step(600);                                  // 10 s: 27.03 loops
  EXPECT_EQ(recorder(a).count("Start"), 28);  // 0, 0.37 .. 9.99
  EXPECT_EQ(recorder(a).count("Mark"), 27);   // 0.123 .. 9.743 (10.113 lies ahead)
  EXPECT_EQ(recorder(a).count("End"), 27);    // 0.37 .. 9.99
}

TEST_F(AnimClipEventsTest, RootMotionMovesTheModelOnlyWhileSwitchedOn) {
  engine::Animator& a = play_clip(R"({ "length": 1.0, "loop": true, "root_motion": [
      { "time": 0, "position": [0, 0, 0] }, { "time": 1.0, "position": [0, 0, 1.0] } ] })",
                                  0.1);
  step(5);
  EXPECT_EQ(a.object().local_position(), engine::Vec3::zero());
  a.set_apply_root_motion(true);
  // Play goes from 0.5 s to 2.5 s. The half loop played while switched off is not made up for, so
  // the distance is 2.0 and not 2.5.
  step(20);  // two whole loops: the displacement of each loop adds up
  EXPECT_NEAR(a.object().local_position().z, 2.0f, 1e-4f);
  a.set_apply_root_motion(false);
  step(3);
  EXPECT_NEAR(a.object().local_position().z, 2.0f, 1e-4f);
}

// Takes the model's root motion every frame after the animation step, as the units do.
class RootTaker : public engine::Component {
 public:
  void late_update() override {
    taken += object().local_position();
    // With the model put back at zero, what is found here in the next frame is that frame's motion
    // alone. Without the reset, earlier frames would be added again.
    object().set_local_position(engine::Vec3::zero());
  }
  engine::Vec3 taken;
};

TEST_F(AnimClipEventsTest, RootMotionAccumulatesAcrossFramesAndLoopsInTheModelsOwnAxes) {
  // The second frame runs from 0.25 s over the loop's end to 0.1 s of the next loop. Its motion
  // along z is 0.15 up to the end plus 0.1 after it, 0.25 in all; subtracting the two positions
  // directly would give -0.15.
  engine::Animator& a = play_clip(R"({ "length": 0.4, "loop": true, "root_motion": [
      { "time": 0, "position": [0, 0, 0] }, { "time": 0.2, "position": [0, 0.5, 0.2] },
      { "time": 0.4, "position": [0, 0, 0.4] } ] })",
                                  0.25);
  a.apply_root_motion = true;
  a.object().set_local_euler_angles({0, 90, 0});  // the model faces +x
  auto& taker = a.object().add_component<RootTaker>();
  step(4);  // 1 s: two and a half loops
  // Each loop moves 0.4 along the model's z, which the turn of 90 degrees maps to x: 2.5 loops x
  // 0.4 = 1.0. The hop is back at 0 when a loop ends, so y shows just the half loop.
  EXPECT_NEAR(taker.taken.x, 1.0f, 1e-4f);
  EXPECT_NEAR(taker.taken.y, 0.5f, 1e-4f);  // half way through a loop: at the top of the hop
  EXPECT_NEAR(taker.taken.z, 0.0f, 1e-4f);
}

TEST_F(AnimClipEventsTest, BonePosesReachTheBoneObjectsBelowTheModel) {
  engine::Animator& a = play_clip(R"({ "length": 1.0, "bones": {
      "upper_arm_r": [ { "time": 0, "rotation": [0, 0, 0] }, { "time": 1, "rotation": [-90, 0, 0] } ],
      "head": [ { "time": 0.5, "rotation": [0, 30, 0] } ],
      "tail": [ { "time": 0, "rotation": [10, 0, 0] } ] } })",
                                  0.25);
  engine::build_mannequin_skeleton(a.object());
  engine::SceneObject* arm = a.object().find_child("hips/spine/upper_arm_r");
  engine::SceneObject* leg = a.object().find_child("hips/upper_leg_l");
  ASSERT_TRUE(arm && leg);
  leg->set_local_euler_angles({5, 0, 0});
  step(2);  // 0.5 s
  EXPECT_TRUE(arm->local_rotation().approx_equal(engine::Quat::euler(-45, 0, 0)));
  EXPECT_TRUE(a.object()
                  .find_child("hips/spine/head")
                  ->local_rotation()
                  .approx_equal(engine::Quat::euler(0, 30, 0)));
  // Bones the clip does not animate keep their rotation; a bone the model lacks is skipped.
  EXPECT_TRUE(leg->local_rotation().approx_equal(engine::Quat::euler(5, 0, 0)));
  // 1.5 s in all, past the end of a clip that does not loop: the arm holds its last key.
  step(4);
  EXPECT_TRUE(arm->local_rotation().approx_equal(engine::Quat::euler(-90, 0, 0)));
}

TEST_F(AnimClipEventsTest, ACrossFadeBlendsFromTheHeldPoseToTheNewState) {
  write("animation/up.clip.json", R"({ "length": 1, "loop": true, "bones": {
      "upper_arm_r": [ { "time": 0, "rotation": [-90, 0, 0] } ] } })");
  write("animation/down.clip.json", R"({ "length": 1, "loop": true, "bones": {
      "upper_arm_r": [ { "time": 0, "rotation": [0, 0, 0] } ] } })");
  write("animation/fade.controller.json", R"({
    "parameters": [ { "name": "Drop", "type": "trigger" } ],
    "layers": [ { "states": [
      { "name": "Up", "clip": "animation/up.clip.json", "transitions": [
          { "to": "Down", "blend": 0.4, "conditions": [ { "parameter": "Drop" } ] } ] },
      { "name": "Down", "clip": "animation/down.clip.json" } ] } ] })");
  start_world(0.1);
  engine::Animator& a = add_animator("animation/fade.controller.json");
  engine::build_mannequin_skeleton(a.object());
  engine::SceneObject* arm = a.object().find_child("hips/spine/upper_arm_r");
  step();
  a.set_trigger("Drop");
  step(2);  // 0.2 s of a 0.4 s fade
  EXPECT_TRUE(a.is_in_transition());
  EXPECT_TRUE(arm->local_rotation().approx_equal(engine::Quat::euler(-45, 0, 0)));
  step(2);
  EXPECT_FALSE(a.is_in_transition());
  EXPECT_TRUE(arm->local_rotation().approx_equal(engine::Quat::identity()));
}

TEST_F(AnimClipEventsTest, AnUpperLayerOverridesTheBonesItsClipAnimatesByItsWeight) {
  write("animation/legs.clip.json", R"({ "length": 1, "loop": true, "bones": {
      "upper_leg_l": [ { "time": 0, "rotation": [30, 0, 0] } ],
      "upper_arm_l": [ { "time": 0, "rotation": [0, 0, 0] } ] } })");
  write("animation/wave.clip.json", R"({ "length": 1, "loop": true, "bones": {
      "upper_arm_l": [ { "time": 0, "rotation": [0, 0, 80] } ] } })");
  write("animation/layers.controller.json", R"({ "layers": [
      { "name": "Base", "states": [ { "name": "Walk", "clip": "animation/legs.clip.json" } ] },
      { "name": "Arms", "weight": 0.5, "states": [ { "name": "Wave", "clip": "animation/wave.clip.json" } ] } ] })");
  start_world(0.1);
  engine::Animator& a = add_animator("animation/layers.controller.json");
  engine::build_mannequin_skeleton(a.object());
  step();
  EXPECT_EQ(a.current_state_name(1), "Wave");
  // The wave clip has no key for the leg, so the base layer's 30 degrees stay whole in spite of
  // the weight.
  EXPECT_TRUE(a.object()
                  .find_child("hips/upper_leg_l")
                  ->local_rotation()
                  .approx_equal(engine::Quat::euler(30, 0, 0)));
  // Both layers key this bone: 0 from the base and 80 from the upper layer at weight 0.5, which
  // gives 40.
  EXPECT_TRUE(a.object()
                  .find_child("hips/spine/upper_arm_l")
                  ->local_rotation()
                  .approx_equal(engine::Quat::euler(0, 0, 40)));
}

TEST(AnimClipCursorTest, AStepSpanningTooManyLoopsKeepsOnlyTheLastLoopsEvents) {
  engine::AnimationClip clip;
  clip.length = 0.001;
  clip.loop = true;
  // One event in each loop, so counting the crossings counts the loops the cursor kept.
  clip.events.push_back({0.0005, "Mark", {}});
  engine::ClipCursor cursor;
  cursor.start(&clip, true);
  cursor.advance(1.0);  // a thousand loops in one step
  EXPECT_TRUE(cursor.skipped_loops());
  // Without the limit there would be about a thousand crossings. The one extra allowed leaves room
  // for a loop the step covers in part.
  EXPECT_LE(static_cast<int>(cursor.crossings().size()), engine::ClipCursor::kMaxLoopsPerStep + 1);
  EXPECT_GT(static_cast<int>(cursor.crossings().size()), 0);
}

}  // namespace
}  // namespace anim_test
