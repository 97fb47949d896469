// The game's own mannequin controller and clips, played the way a fighter's model plays them.

#include <filesystem>

#include "engine/anim/anim_fixture.h"
#include "engine/anim/animation_assets.h"
#include "engine/anim/mannequin_skeleton.h"
#include "engine/core/engine.h"

namespace anim_test {
namespace {

// Loads each clip and controller in the game's animation folder, then plays the mannequin
// controller at 60 frames a second. The playing tests set parameters on an Animator, step frames
// and read back the state name, the recorded events and the transforms. A test that looks at bones
// must build the skeleton first, since the bones are children of the Animator's object.
constexpr const char* kController = "animation/mannequin/mannequin.controller.json";

class AnimMannequinAssetsTest : public AnimTest {
 protected:
  AnimMannequinAssetsTest() {
    make_engine(game_assets(), 1.0 / 60.0);
    engine::install_animation(world());
  }
};

TEST_F(AnimMannequinAssetsTest, EveryAnimationFileLoadsCleanlyAndAnimatesOnlyMannequinBones) {
  auto& assets = engine::AnimationAssets::of(world());
  const auto root = game_assets() / "animation";
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    const std::string name = entry.path().filename().string();
    // Asset paths start at "animation/", so the path on disk is made relative to that folder.
    const std::string path = "animation/" + std::filesystem::relative(entry.path(), root).string();
    if (name.ends_with(".controller.json")) {
      EXPECT_NE(assets.controller(world(), path), nullptr) << path;
      ++files;
    } else if (name.ends_with(".clip.json")) {
      auto clip = assets.clip(world(), path);
      ASSERT_NE(clip, nullptr) << path;
      ++files;
      // The street props' clips turn the props' own named parts (the gated streets' test).
      if (path.starts_with("animation/streets/")) continue;
      for (const auto& track : clip->bones) {
        const auto bones = engine::mannequin_bones();
        EXPECT_TRUE(std::any_of(bones.begin(), bones.end(),
                                [&](const auto& b) { return b.name == track.bone; }))
            << path << " animates '" << track.bone << "', which no mannequin has";
      }
    }
  }
  // Without a minimum, an empty folder would pass with nothing checked.
  EXPECT_GE(files, 5);
  for (const auto& e : assets.errors())
    ADD_FAILURE() << e.to_string();
}

TEST_F(AnimMannequinAssetsTest, AFighterStandsWalksPunchesAndIsReadyAgain) {
  engine::Animator& a = add_animator(kController, "Fighter");
  engine::build_mannequin_skeleton(a.object());
  engine::SceneObject* arm = a.object().find_child("hips/spine/upper_arm_r");
  step();
  EXPECT_EQ(a.current_state_name(), "Idle");
  // The arm's pose in Idle, compared with the strike and again after the return.
  const engine::Quat guard = arm->local_rotation();

  a.set_float("MovementSpeed", 1.0f);
  step(30);
  EXPECT_EQ(a.current_state_name(), "Walk");
  EXPECT_GE(recorder(a).count("PlaySFX(FootStep)"), 1);
  a.set_float("MovementSpeed", 0);
  step(30);
  EXPECT_EQ(a.current_state_name(), "Idle");

  // Drops the footsteps of the walk, because the event list below must match exactly.
  recorder(a).clear();
  a.set_trigger("Punch");
  step(13);  // 0.2 s: the strike
  EXPECT_EQ(a.current_state_name(), "Punch");
  EXPECT_EQ(recorder(a).names(), (std::vector<std::string>{"PlaySFX(Whoosh)", "Check4Hit"}));
  EXPECT_FALSE(arm->local_rotation().approx_equal(guard, 1e-2f));  // the arm is out
  step(30);
  EXPECT_EQ(a.current_state_name(), "Idle");
  EXPECT_EQ(recorder(a).count("Ready"), 1);
  // The state name does not show the pose, so the arm gets another half second before it is
  // compared.
  step(30);
  EXPECT_TRUE(arm->local_rotation().approx_equal(guard, 1e-3f));
}

TEST_F(AnimMannequinAssetsTest, ThePunchLungesTheModelWhenRootMotionIsOn) {
  engine::Animator& a = add_animator(kController, "Fighter");
  a.set_apply_root_motion(true);
  a.set_trigger("Punch");
  // One second covers the whole punch, so the 0.2 is what remains of the lunge afterwards. No
  // skeleton is needed: root motion moves the Animator's own object.
  step(60);
  EXPECT_NEAR(a.object().local_position().z, 0.2f, 1e-4f);
}

}  // namespace
}  // namespace anim_test
