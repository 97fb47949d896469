// Position keys on bones: they move the bone, interpolate, blend in cross-fades and layers, and
// a bone no clip moves any more goes back to its rest position.

#include "engine/anim/anim_fixture.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/bone_name_ids.h"
#include "engine/anim/bone_pose.h"
#include "engine/anim/mannequin_skeleton.h"
#include "engine/core/engine.h"

namespace anim_test {
namespace {

constexpr double kFrame = 0.1;

// Lie (hips low and back), Crouch (hips half way down), Stand (no position keys), each one
// second and looping, switched by triggers with or without a cross-fade.
constexpr const char* kController = R"({
  "parameters": [ { "name": "Lie", "type": "trigger" }, { "name": "Stand", "type": "trigger" },
                  { "name": "Crouch", "type": "trigger" }, { "name": "StandNow", "type": "trigger" } ],
  "layers": [ { "default_state": "Stand", "states": [
    { "name": "Stand", "clip": "animation/stand.clip.json", "transitions": [
        { "to": "Lie", "blend": 0.4, "conditions": [ { "parameter": "Lie" } ] } ] },
    { "name": "Lie", "clip": "animation/lie.clip.json", "transitions": [
        { "to": "Stand", "blend": 0.4, "conditions": [ { "parameter": "Stand" } ] },
        { "to": "Stand", "conditions": [ { "parameter": "StandNow" } ] },
        { "to": "Crouch", "blend": 0.4, "conditions": [ { "parameter": "Crouch" } ] } ] },
    { "name": "Crouch", "clip": "animation/crouch.clip.json" } ] } ] })";

class AnimBonePositionTest : public AnimTest {
 protected:
  AnimBonePositionTest() {
    write("animation/stand.clip.json", R"({ "length": 1, "loop": true, "bones": {
        "spine": [ { "time": 0, "rotation": [0, 0, 0] } ] } })");
    write("animation/lie.clip.json", R"({ "length": 1, "loop": true, "bones": {
        "hips": [ { "time": 0, "position": [0, 0.1, -0.2], "rotation": [-90, 0, 0] } ] } })");
    write("animation/crouch.clip.json", R"({ "length": 1, "loop": true, "bones": {
        "hips": [ { "time": 0, "position": [0, 0.5, 0] } ] } })");
    write("animation/body.controller.json", kController);
    start_world(kFrame);
  }

  // A mannequin on the body controller; its hips rest at `hips_rest` (a taller or shorter
  // model than the skeleton's own).
  engine::Animator& add_body(engine::Vec3 hips_rest = {0, 1.0f, 0}) {
    engine::Animator& a = add_animator("animation/body.controller.json");
    engine::build_mannequin_skeleton(a.object());
    hips_ = a.object().find_child("hips");
    hips_->set_local_position(hips_rest);
    return a;
  }

  void expect_hips_at(engine::Vec3 expected) {
    const engine::Vec3 p = hips_->local_position();
    EXPECT_NEAR(p.x, expected.x, 1e-4f);
    EXPECT_NEAR(p.y, expected.y, 1e-4f);
    EXPECT_NEAR(p.z, expected.z, 1e-4f);
  }

  engine::SceneObject* hips_ = nullptr;
};

TEST(BoneRigTracks, ATrackFindsItsBoneByItsNumberOrByItsNameAlike) {
  engine::BoneRig rig;
  engine::BoneTrack numbered;
  numbered.bone = "spine";
  numbered.bone_id = engine::bone_name_id("spine");
  engine::BoneTrack named;  // made in code: no number
  named.bone = "spine";
  engine::BoneTrack head;
  head.bone = "head";
  head.bone_id = engine::bone_name_id("head");
  const int spine = rig.index_of(numbered);
  EXPECT_EQ(rig.index_of(named), spine);
  EXPECT_EQ(rig.index_of("spine"), spine);
  EXPECT_NE(rig.index_of(head), spine);
  EXPECT_EQ(rig.name(rig.index_of(head)), "head");
  EXPECT_EQ(engine::bone_name_id("spine"), numbered.bone_id) << "one number per name";
  EXPECT_NE(numbered.bone_id, 0u);
}

TEST_F(AnimBonePositionTest, PositionKeysMoveTheBoneLinearlyAndAreHeldOutsideTheirTimes) {
  write("animation/fall.clip.json", R"({ "length": 1, "bones": {
      "hips": [ { "time": 0.2, "position": [0, 0.8, 0] }, { "time": 0.6, "position": [0, 0.2, 0.4] } ],
      "spine": [ { "time": 0, "rotation": [30, 0, 0] } ] } })");
  write(
      "animation/fall.controller.json",
      R"({ "layers": [ { "states": [ { "name": "Fall", "clip": "animation/fall.clip.json" } ] } ] })");
  engine::Animator& a = add_animator("animation/fall.controller.json");
  engine::build_mannequin_skeleton(a.object());
  hips_ = a.object().find_child("hips");
  engine::SceneObject* spine = a.object().find_child("hips/spine");
  hips_->set_local_euler_angles({0, 10, 0});
  step();  // 0.1 s: before the first key
  expect_hips_at({0, 0.8f, 0});
  step(3);  // 0.4 s: half way between the keys
  expect_hips_at({0, 0.5f, 0.2f});
  step(4);  // 0.8 s: after the last key
  expect_hips_at({0, 0.2f, 0.4f});
  // Position keys alone leave the rotation alone; a rotated bone keeps its own position.
  EXPECT_TRUE(hips_->local_rotation().approx_equal(engine::Quat::euler(0, 10, 0)));
  EXPECT_TRUE(spine->local_rotation().approx_equal(engine::Quat::euler(30, 0, 0)));
  EXPECT_NEAR(spine->local_position().y, 0.1f, 1e-6f);
}

TEST_F(AnimBonePositionTest, ACrossFadeBlendsPositionsFromAndToTheRestPosition) {
  engine::Animator& a = add_body({0, 1.2f, 0});
  step();
  expect_hips_at({0, 1.2f, 0});
  a.set_trigger("Lie");
  step(2);  // half of the fade from the rest position down
  EXPECT_TRUE(a.is_in_transition());
  expect_hips_at({0, 0.65f, -0.1f});
  step(3);
  expect_hips_at({0, 0.1f, -0.2f});
  a.set_trigger("Crouch");
  step(2);  // half way between two keyed positions
  expect_hips_at({0, 0.3f, -0.1f});
  step(3);
  expect_hips_at({0, 0.5f, 0});
}

TEST_F(AnimBonePositionTest, AStateWithoutPositionKeysReturnsTheBoneToItsRestPosition) {
  engine::Animator& a = add_body({0, 1.2f, 0});
  a.set_trigger("Lie");
  step(6);
  expect_hips_at({0, 0.1f, -0.2f});
  a.set_trigger("Stand");
  step(2);  // half of the fade back up
  expect_hips_at({0, 0.65f, -0.1f});
  step(3);
  EXPECT_EQ(a.current_state_name(), "Stand");
  EXPECT_FALSE(a.is_in_transition());
  expect_hips_at({0, 1.2f, 0});

  // Without a fade the bone is back at once, and stays there.
  a.set_trigger("Lie");
  step(6);
  a.set_trigger("StandNow");
  step();
  expect_hips_at({0, 1.2f, 0});
  step(5);
  expect_hips_at({0, 1.2f, 0});
}

TEST_F(AnimBonePositionTest, RebindingTheBonesKeepsTheirRestPositions) {
  engine::Animator& a = add_body();
  a.set_trigger("Lie");
  step(6);
  a.rebind_bones();  // while the hips are down
  step();
  expect_hips_at({0, 0.1f, -0.2f});
  a.set_trigger("StandNow");
  step();
  expect_hips_at({0, 1.0f, 0});
}

TEST_F(AnimBonePositionTest, AnUpperLayerOverridesThePositionsItsClipAnimatesByItsWeight) {
  write("animation/layers.controller.json", R"({ "layers": [
      { "name": "Base", "states": [ { "name": "Stand", "clip": "animation/stand.clip.json" } ] },
      { "name": "Low", "weight": 0.5, "states": [ { "name": "Crouch", "clip": "animation/crouch.clip.json" } ] } ] })");
  write("animation/over.controller.json", R"({ "layers": [
      { "name": "Base", "states": [ { "name": "Lie", "clip": "animation/lie.clip.json" } ] },
      { "name": "Arms", "weight": 1, "states": [ { "name": "Stand", "clip": "animation/stand.clip.json" } ] } ] })");
  engine::Animator& a = add_animator("animation/layers.controller.json");
  engine::build_mannequin_skeleton(a.object());
  engine::SceneObject* hips = a.object().find_child("hips");
  engine::Animator& b = add_animator("animation/over.controller.json", "Other");
  engine::build_mannequin_skeleton(b.object());
  engine::SceneObject* other_hips = b.object().find_child("hips");
  step();
  // Half way from the rest position to the layer's; a layer that moves nothing keeps the base's.
  EXPECT_NEAR(hips->local_position().y, 0.75f, 1e-4f);
  EXPECT_NEAR(other_hips->local_position().y, 0.1f, 1e-4f);
  EXPECT_NEAR(other_hips->local_position().z, -0.2f, 1e-4f);
}

TEST_F(AnimBonePositionTest, AClipPlayerMovesBonesAndPutsThemBack) {
  engine::SceneObject& o = world().create_object("Prop");
  auto& p = o.add_component<engine::ClipPlayer>();
  p.clips = {{"lie", "animation/lie.clip.json"}, {"stand", "animation/stand.clip.json"}};
  engine::build_mannequin_skeleton(o);
  hips_ = o.find_child("hips");
  ASSERT_TRUE(p.play("lie"));
  step();
  expect_hips_at({0, 0.1f, -0.2f});
  ASSERT_TRUE(p.cross_fade("stand", 0.4));
  step(2);
  expect_hips_at({0, 0.55f, -0.1f});
  step(3);
  expect_hips_at({0, 1.0f, 0});
  ASSERT_TRUE(p.play("lie"));
  step();
  ASSERT_TRUE(p.play("stand"));
  step();
  expect_hips_at({0, 1.0f, 0});
}

}  // namespace
}  // namespace anim_test
