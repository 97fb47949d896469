// What the samplers remember between frames (the key each track was at, the bones of a clip's
// tracks, the last pose) must never change a pose: every sample is compared, bit for bit, with
// one made from nothing.

#include <cstring>
#include <vector>

#include "engine/anim/anim_fixture.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/bone_pose.h"
#include "engine/anim/mannequin_skeleton.h"
#include "engine/core/engine.h"

namespace anim_test {
namespace {

template <class T>
bool same_bits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

std::shared_ptr<const engine::AnimationClip> parse_clip(const std::string& text) {
  std::vector<engine::ContentError> errors;
  engine::Logger log;
  auto clip = engine::AnimationClip::parse(text, "test.clip.json", errors, log);
  EXPECT_TRUE(errors.empty());
  return clip;
}

// Uneven keys, two of them at the same time, a turn of more than half a circle (the arc goes
// the short way) and two equal neighbours.
constexpr const char* kSwing = R"({ "length": 2, "bones": {
    "spine": [ { "time": 0.1, "rotation": [0, 0, 0], "position": [0, 1, 0] },
               { "time": 0.35, "rotation": [40, 10, 0], "position": [0, 1.2, 0.1] },
               { "time": 0.35, "rotation": [-20, 0, 5], "position": [0, 0.9, 0] },
               { "time": 0.9, "rotation": [0, 200, 0], "position": [0.3, 1, 0] },
               { "time": 1.4, "rotation": [0, 200, 0], "position": [0.3, 1, 0] },
               { "time": 1.9, "rotation": [10, -30, 80], "position": [0, 1, -0.2] } ] } })";

// Forward in small and large steps, back again, on keys, before the first and after the last.
const std::vector<double> kTimes = {0,    0.1,  0.12, 0.2,  0.349, 0.35, 0.36, 0.6,  0.9,
                                    1.0,  1.6,  1.9,  2.0,  0.15,  0.8,  0.4,  1.85, 0.05,
                                    0.35, 1.39, 1.4,  1.41, 0.7,   0.71, 0.72, 1.95, 0.11};

TEST(ClipSampling, AKeySearchStartedFromTheLastKeyFindsWhatAFreshSearchFinds) {
  auto clip = parse_clip(kSwing);
  ASSERT_TRUE(clip);
  const engine::BoneTrack& track = clip->bones.at(0);
  uint32_t rotation_hint = 0;
  uint32_t position_hint = 0;
  for (double t : kTimes) {
    SCOPED_TRACE("time " + std::to_string(t));
    EXPECT_TRUE(same_bits(track.sample_rotation(t, rotation_hint), track.sample_rotation(t)));
    EXPECT_TRUE(same_bits(track.sample_position(t, position_hint), track.sample_position(t)));
  }
  // A hint from some other track, past this one's keys, is only a place to start.
  uint32_t stray = 40;
  EXPECT_TRUE(same_bits(track.sample_rotation(0.6, stray), track.sample_rotation(0.6)));
}

TEST(ClipSampling, TheArcsPreparedFromTheKeysTurnAsTheKeysThemselves) {
  auto clip = parse_clip(kSwing);
  ASSERT_TRUE(clip);
  const engine::BoneTrack& track = clip->bones.at(0);
  ASSERT_EQ(track.arcs.size() + 1, track.rotations.size());
  engine::BoneTrack unprepared = track;
  unprepared.arcs.clear();
  for (double t : kTimes) {
    SCOPED_TRACE("time " + std::to_string(t));
    EXPECT_TRUE(same_bits(track.sample_rotation(t), unprepared.sample_rotation(t)));
  }
}

// Two clips over the same bones with their tracks in other orders, one with a bone the other
// lacks, so that each track's bone differs between them.
constexpr const char* kClipA = R"({ "length": 1, "loop": true, "bones": {
    "spine": [ { "time": 0, "rotation": [0, 0, 0] }, { "time": 1, "rotation": [30, 0, 0] } ],
    "head": [ { "time": 0, "rotation": [0, 10, 0] }, { "time": 1, "rotation": [0, -10, 0] } ] } })";
constexpr const char* kClipB = R"({ "length": 1, "loop": true, "bones": {
    "hips": [ { "time": 0, "position": [0, 1, 0] }, { "time": 1, "position": [0, 0.5, 0] } ],
    "head": [ { "time": 0, "rotation": [20, 0, 0] }, { "time": 1, "rotation": [-20, 0, 0] } ],
    "spine": [ { "time": 0, "rotation": [0, 0, 45] }, { "time": 0.5, "rotation": [0, 0, -45] } ] } })";

void expect_same_pose(const engine::Pose& got, const engine::Pose& fresh) {
  for (int b = 0; b < static_cast<int>(std::max(got.size(), fresh.size())); ++b) {
    SCOPED_TRACE("bone " + std::to_string(b));
    ASSERT_EQ(got.has_rotation(b), fresh.has_rotation(b));
    ASSERT_EQ(got.has_position(b), fresh.has_position(b));
    if (got.has_rotation(b)) {
      EXPECT_TRUE(same_bits(got.rotation(b), fresh.rotation(b)));
    }
    if (got.has_position(b)) {
      EXPECT_TRUE(same_bits(got.position(b), fresh.position(b)));
    }
  }
}

TEST(ClipSampler, APoseIsRemadeWhenClipTimeOrRigChangeAndOnlyThenKept) {
  auto a = parse_clip(kClipA);
  auto b = parse_clip(kClipB);
  ASSERT_TRUE(a && b);
  engine::BoneRig rig;
  engine::BoneRig other_rig;
  other_rig.index_of("head");  // the same names at other indices
  struct Case {
    engine::BoneRig* rig;
    const engine::AnimationClip* clip;
    double time;
  };
  const std::vector<Case> cases = {
      {&rig, a.get(), 0.3},  {&rig, a.get(), 0.3},        // kept
      {&rig, b.get(), 0.3},                               // another clip at the same time
      {&rig, a.get(), 0.1},                               // back in time
      {&rig, a.get(), 0.9},  {&other_rig, a.get(), 0.9},  // another rig
      {&rig, a.get(), 0.9},  {&rig, nullptr, 0.9},        // no clip
      {&rig, b.get(), 0.75}, {&rig, b.get(), 0.25},
  };
  engine::ClipSampler sampler;
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE("case " + std::to_string(i));
    const Case& c = cases[i];
    const engine::Pose got = sampler.sample(*c.rig, c.clip, c.time);
    engine::ClipSampler fresh;
    expect_same_pose(got, fresh.sample(*c.rig, c.clip, c.time));
  }
  // A rig that learns a bone meanwhile gets a pose of its new size.
  sampler.sample(rig, a.get(), 0.5);
  rig.index_of("left_hand");
  EXPECT_EQ(sampler.sample(rig, a.get(), 0.5).size(), rig.size());
}

// A looping sway and a looping nod over the same bones, each for a controller of its own.
class AnimControllerSwapTest : public AnimTest {
 protected:
  AnimControllerSwapTest() {
    write("animation/sway.clip.json", R"({ "length": 1.3, "loop": true, "bones": {
        "spine": [ { "time": 0, "rotation": [0, -20, 0] }, { "time": 0.65, "rotation": [0, 20, 0] },
                   { "time": 1.3, "rotation": [0, -20, 0] } ],
        "head": [ { "time": 0, "rotation": [5, 0, 0] }, { "time": 1.3, "rotation": [-5, 0, 0] } ] } })");
    write("animation/nod.clip.json", R"({ "length": 0.7, "loop": true, "bones": {
        "head": [ { "time": 0, "rotation": [0, 0, 0] }, { "time": 0.35, "rotation": [25, 0, 0] },
                  { "time": 0.7, "rotation": [0, 0, 0] } ],
        "spine": [ { "time": 0, "rotation": [10, 0, 0] }, { "time": 0.7, "rotation": [-10, 5, 0] } ] } })");
    write("animation/sway.controller.json", R"({ "layers": [ { "states": [
        { "name": "Sway", "clip": "animation/sway.clip.json" } ] } ] })");
    write("animation/nod.controller.json", R"({ "layers": [ { "states": [
        { "name": "Nod", "clip": "animation/nod.clip.json" } ] } ] })");
    start_world(1.0 / 30.0);
  }

  engine::Animator& add_model(const std::string& controller, const std::string& name) {
    engine::Animator& a = add_animator(controller, name);
    engine::build_mannequin_skeleton(a.object());
    return a;
  }
};

TEST_F(AnimControllerSwapTest, AControllerSwappedInPlaysAsOnAModelThatHadItFromTheStart) {
  engine::Animator& swapped = add_model("animation/sway.controller.json", "Swapped");
  step(17);
  swapped.set_controller("animation/nod.controller.json");
  engine::Animator& fresh = add_model("animation/nod.controller.json", "Fresh");
  for (int frame = 0; frame < 40; ++frame) {
    step();
    for (const char* bone : {"spine", "head"}) {
      SCOPED_TRACE(std::string(bone) + " after frame " + std::to_string(frame));
      const engine::SceneObject* got = engine::find_descendant(swapped.object(), bone);
      const engine::SceneObject* want = engine::find_descendant(fresh.object(), bone);
      ASSERT_TRUE(got && want);
      EXPECT_TRUE(same_bits(got->local_rotation(), want->local_rotation()));
    }
  }
}

}  // namespace
}  // namespace anim_test
