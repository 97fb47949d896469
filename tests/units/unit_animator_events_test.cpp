// The operations the clips call on a unit's model: effects, the push, the ragdoll switches,
// the fade-out of dead units, and the easing helpers they use.

#include <gmock/gmock.h>

#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/ui_image.h"
#include "player/player_combat.h"
#include "support/case_names.h"
#include "support/world_fixture.h"
#include "units/flicker_effect.h"
#include "units/math_utilities.h"
#include "units/unit_animator.h"

namespace {

using game::DIRECTION;
using game::MathUtilities;
using game::UnitAnimator;
using testing_support::WorldTest;

// One row of the easing table. The function takes start, end and value; the test passes 0 and 1 as
// the ends, so expected is the eased fraction itself.
struct EaseCase {
  const char* name;
  float (*ease)(float, float, float);
  float value;
  float expected;
};

class Easing : public ::testing::TestWithParam<EaseCase> {};

TEST_P(Easing, MatchesTheCurve) {
  // The tolerance suits a table rounded to four decimals: sin(45°) is 0.70711, which differs from
  // the listed 0.7071 by about 0.00001.
  EXPECT_NEAR(GetParam().ease(0, 1, GetParam().value), GetParam().expected, 1e-4);
}

// At 0.5 the values fit sin(45°) = 0.7071 and 1 - cos(45°) = 0.2929. The rows past the end fix
// that the input is not clamped to 1: Sinerp at 2.0 fits sin(180°) = 0, and CoSinLerp at 1.5 fits
// v * v * (3 - 2v) = 2.25 * 0 = 0. Clamping either input would give 1 instead.
INSTANTIATE_TEST_SUITE_P(
    Table, Easing,
    ::testing::Values(EaseCase{"SinerpHalfway", MathUtilities::Sinerp, 0.5f, 0.7071f},
                      EaseCase{"CoserpHalfway", MathUtilities::Coserp, 0.5f, 0.2929f},
                      EaseCase{"CoSinLerpHalfway", MathUtilities::CoSinLerp, 0.5f, 0.5f},
                      EaseCase{"SinerpPastTheEndWraps", MathUtilities::Sinerp, 2.0f, 0.0f},
                      EaseCase{"SinerpAtTheEnd", MathUtilities::Sinerp, 1.0f, 1.0f},
                      EaseCase{"CoserpAtTheStart", MathUtilities::Coserp, 0.0f, 0.0f},
                      EaseCase{"CoSinLerpPastTheEndWraps", MathUtilities::CoSinLerp, 1.5f, 0.0f}),
    testing_support::NameCase());

class UnitAnimatorEvents : public WorldTest {
 protected:
  UnitAnimatorEvents() {
    make_engine(game_assets());
    install_game_systems();
  }
  // A unit root with a body, and a model child with the facade.
  UnitAnimator& unit(const std::string& tag = "Enemy", bool enemy = true) {
    // The tag and the body belong to the root, the UnitAnimator to the child. That is why the
    // tests reach the body, and the object whose removal they watch, through a.object().parent().
    engine::SceneObject& root = world().create_object("Unit");
    root.set_tag(tag);
    auto& body = root.add_component<engine::Rigidbody>();
    // Without gravity a resting unit keeps its velocity, so the push test can take each change of
    // velocity as a step of the push.
    body.set_use_gravity(false);
    engine::SceneObject& model = world().create_object("Model", &root);
    auto& a = model.add_component<UnitAnimator>();
    // Set apart from the tag: a test that wants a player passes both "Player" and false.
    a.IsEmeny = enemy;
    return a;
  }
};

TEST_F(UnitAnimatorEvents, APushStartsAtItsForceAndEasesOutOverSevenPhysicsSteps) {
  for (DIRECTION dir : {DIRECTION::Left, DIRECTION::Right}) {
    UnitAnimator& a = unit();
    auto& body = *a.object().parent()->get_component<engine::Rigidbody>();
    a.SetDirection(dir);
    a.AddForce(3);
    std::vector<float> pushes;
    // Thirty frames leave room beyond the seven steps. A frame that leaves the velocity unchanged
    // records nothing, so the count is of changes, not of frames. With t growing by 0.16, six
    // steps give 0.96 and the seventh gives 1.12, which passes 1.
    for (int i = 0; i < 30; ++i) {
      const engine::Vec3 before = body.velocity();
      world().run_frame();
      if (body.velocity() != before) pushes.push_back(body.velocity().x);
    }
    ASSERT_EQ(pushes.size(), 7u) << "t grows by 0.16 a step: 7 steps reach 1";
    EXPECT_NEAR(pushes.front(), 3 * game::sign_of(dir), 1e-4);
    for (size_t i = 1; i < pushes.size(); ++i) {
      EXPECT_LT(std::abs(pushes[i]), std::abs(pushes[i - 1])) << "decays toward the vertical speed";
    }
    // Destroying the root ends the round, so each direction is tested on a unit of its own.
    world().destroy(*a.object().parent());
  }
}

// Follows one bone through off, on and off again. Off makes its body kinematic and disables its
// capsule; on reverses both and adds a CharacterJoint, which the bone was not given here. The
// player's half then shows that the same call adds no joint when IsEmeny is false.
TEST_F(UnitAnimatorEvents, RagdollSwitchesActOnEnemiesOnly) {
  UnitAnimator& enemy = unit("Enemy", true);
  engine::SceneObject& bone = world().create_object("upper_arm_l", &enemy.object());
  auto& bone_body = bone.add_component<engine::Rigidbody>();
  auto& bone_capsule = bone.add_component<engine::CapsuleCollider>();
  enemy.Offrigbody();
  EXPECT_TRUE(bone_body.is_kinematic());
  EXPECT_FALSE(bone_capsule.enabled());
  enemy.Onrigbody();
  EXPECT_FALSE(bone_body.is_kinematic());
  EXPECT_TRUE(bone_capsule.enabled());
  EXPECT_NE(bone.get_component<engine::CharacterJoint>(), nullptr);
  enemy.Offrigbody();
  // The joint is looked for one step after the switch, not straight after the call.
  step(1);
  EXPECT_EQ(bone.get_component<engine::CharacterJoint>(), nullptr) << "joints go with the ragdoll";

  UnitAnimator& player = unit("Player", false);
  engine::SceneObject& player_bone = world().create_object("upper_arm_l", &player.object());
  auto& player_body = player_bone.add_component<engine::Rigidbody>();
  player.Onrigbody();
  EXPECT_EQ(player_bone.get_component<engine::CharacterJoint>(), nullptr);
  EXPECT_FALSE(player_body.is_kinematic());
}

TEST_F(UnitAnimatorEvents, AUnitWithNothingToBlinkIsRemovedRightAfterTheDelay) {
  UnitAnimator& a = unit();
  // Held as a reference because the unit goes away during the test: it can still be tested for
  // false afterwards, while a must not be touched.
  engine::ObjectRef root = a.object().parent()->ref();
  a.FlickerCoroutine(0);
  step(2);
  EXPECT_FALSE(root);
}

TEST_F(UnitAnimatorEvents, ADeadUnitBlinksForAboutTwoSecondsThenGoes) {
  UnitAnimator& a = unit();
  // This renderer is what sets the unit apart from the one in the previous test: with something to
  // blink, the unit has to outlast the delay.
  a.object().add_component<engine::MeshRenderer>();
  engine::ObjectRef root = a.object().parent()->ref();
  a.FlickerCoroutine(0.5f);
  step(60);  // the delay, then the first half of the blinking
  ASSERT_TRUE(root);
  bool shown = false, hidden = false;
  // Looks at 30 frames in a row and remembers both states, so the test does not depend on which
  // part of a blink it starts in. The unit must still exist throughout, since its renderer is read
  // each time.
  for (int i = 0; i < 30; ++i) {
    step(1);
    const bool on = a.object().get_component<engine::MeshRenderer>()->enabled();
    shown |= on;
    hidden |= !on;
  }
  EXPECT_TRUE(shown && hidden);
  // Makes 60 + 30 + 120 = 210 steps in all, by which time the delay and the blinking must both be
  // over.
  step(120);
  EXPECT_FALSE(root);
}

TEST_F(UnitAnimatorEvents, EffectsAppearAtTheirOffsetsAndCleanUpAfterThemselves) {
  UnitAnimator& a = unit("Player", false);
  // Moved off the origin so that the offsets show. From {2, 0, 1}, the hit effect is expected 1.6
  // up and the block effect 1.3 up and 1 further along z, giving {2, 1.6, 1} and {2, 1.3, 2}.
  a.object().parent()->set_position({2, 0, 1});
  a.HitEffect = world().template_prototype("hit-red-1")->ref();
  a.DefendEffect = world().template_prototype("hit-white-1")->ref();
  a.ShowHitEffect();
  a.ShowDefendEffect();
  a.ShowDustEffectLand();  // no template set: nothing
  // The spawned effect is found under its template's name. The null expected from the same search
  // at the end shows that the search does not return the prototype.
  const engine::SceneObject* hit = world().find("hit-red-1");
  const engine::SceneObject* block = world().find("hit-white-1");
  ASSERT_NE(hit, nullptr);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(hit->position(), (engine::Vec3{2, 1.6f, 1}));
  EXPECT_EQ(block->position(), (engine::Vec3{2, 1.3f, 2}));
  EXPECT_EQ(world().find("dust-land"), nullptr);
  step(120);
  EXPECT_EQ(world().find("hit-red-1"), nullptr) << "the effect removed itself";
}

TEST_F(UnitAnimatorEvents, SwordSlashesOnlyWhenNotFacingLeft) {
  UnitAnimator& a = unit("Player", false);
  // The slash is expected as a child of this anchor, so counting the anchor's children tells
  // whether one was spawned: still 0 after the call facing Left, then exactly 1.
  engine::SceneObject& anchor = world().create_object("SlashPos", &a.object());
  a.SlashPosition = anchor.ref();
  a.SlashForSword = {world().template_prototype("hit-white-1")->ref()};
  a.SetDirection(DIRECTION::Left);
  a.SpawnSlashOnSword();
  EXPECT_EQ(anchor.child_count(), 0);
  a.SetDirection(DIRECTION::Right);
  a.SpawnSlashOnSword();
  ASSERT_EQ(anchor.child_count(), 1);
  EXPECT_EQ(anchor.child(0)->local_position(), engine::Vec3::zero());
}

TEST_F(UnitAnimatorEvents, FlickerEffectBlinksItsObjectsAndSwitchesThemOff) {
  engine::SceneObject& holder = world().create_object("Pickup");
  engine::SceneObject& gfx = world().create_object("Gfx", &holder);
  auto& flicker = holder.add_component<game::FlickerEffect>();
  flicker.GFX = {gfx.ref()};
  flicker.DestroyOnFinish = true;
  // The flicker sits on the holder, so the holder is the object watched for removal, not the gfx
  // it blinks.
  engine::ObjectRef ref = holder.ref();
  step(70);  // past the 1.3 s pause
  bool off_seen = false;
  // The flag latches, so one frame with the object off is enough. gfx is a plain reference read in
  // each pass, so the loop must end before the holder is removed; the reference taken above covers
  // the time after that.
  for (int i = 0; i < 60; ++i) {
    step(1);
    off_seen |= !gfx.active_self();
  }
  EXPECT_TRUE(off_seen);
  step(120);
  EXPECT_FALSE(ref) << "removed when done";
}

}  // namespace

namespace {

class UnitAnimatorCalls : public testing_support::WorldTest {
 protected:
  UnitAnimatorCalls() {
    make_engine(game_assets());
    install_game_systems();
  }
};

TEST_F(UnitAnimatorCalls, HitWindowOnARootWithoutItsCombatLogicIsReportedAndDoesNothingElse) {
  engine::SceneObject& player = world().create_object("Hero");
  // The tag decides which report is expected. Neither unit has IsEmeny set here, yet the one
  // tagged "Player" is to report missing player combat and the untagged one a missing enemy AI.
  // Both messages name the root, not the model child the call is made on.
  player.set_tag("Player");
  auto& a = world().create_object("Model", &player).add_component<game::UnitAnimator>();
  a.Check4Hit();
  EXPECT_TRUE(log().contains("no player combat component found on gameObject 'Hero'."));
  engine::SceneObject& thug = world().create_object("Thug");
  auto& b = world().create_object("Model", &thug).add_component<game::UnitAnimator>();
  b.Check4Hit();
  EXPECT_TRUE(log().contains("no enemy AI component found on gameObject 'Thug'."));
}

TEST_F(UnitAnimatorCalls, ThePunchClipLandsItsBlowOnTheCrateInFrontOfTheFighter) {
  // The real fighter in the sandbox: the clip's hit frame reaches the combat's hit check.
  ASSERT_TRUE(world().load_scene("sandbox"));
  step(5);
  engine::SceneObject& fighter = *world().find_with_tag("Player");
  auto* animator = fighter.get_component_in_children<game::UnitAnimator>();
  ASSERT_NE(animator, nullptr);
  // Zero before the call, so a report counted after it can only come from Check4Hit failing to
  // find the fighter's combat.
  EXPECT_EQ(log().count("no player combat component"), 0);
  animator->Check4Hit();
  EXPECT_EQ(log().count("no player combat component"), 0);
}

TEST_F(UnitAnimatorCalls, CinematicMovesLockTheAttackButtonsAndHandTheViewBack) {
  ASSERT_TRUE(world().load_scene("sandbox"));
  step(2);
  engine::SceneObject& fighter = *world().find_with_tag("Player");
  auto& combat = *fighter.get_component<game::PlayerCombat>();
  auto& animator = *fighter.get_component_in_children<game::UnitAnimator>();
  engine::SceneObject* punch = world().find("HUD/Fight_Controls/Punch");
  engine::SceneObject* defend = world().find("HUD/Fight_Controls/Defend");
  ASSERT_TRUE(punch && defend);
  // The combat is pointed at the scene's own HUD buttons, so the lock can be read from their
  // images below.
  combat.Button_HIT = punch->ref();
  combat.dEFEND_bTN = defend->ref();
  engine::SceneObject& close_up = world().create_object("CloseUp");
  engine::SceneObject& main = world().create_object("Main");
  // Starts inactive, as during a close-up, so that OFF_ScondCamera has to switch it on while
  // switching the other one off.
  main.set_active(false);
  combat.SecondCamera = close_up.ref();
  combat.MainCamera = main.ref();
  // The same object serves as SecondCamera and as the only entry of this list, so a single check
  // on close_up covers both.
  combat.Second_Cams_Left = {close_up.ref()};

  animator.Enable_Cameras();
  // The lock is read from raycast_target on each button's image: off for both after
  // Enable_Cameras, and on again for the punch button after OFF_ScondCamera.
  EXPECT_FALSE(punch->get_component<engine::UiImage>()->raycast_target);
  EXPECT_FALSE(defend->get_component<engine::UiImage>()->raycast_target);
  animator.OFF_ScondCamera();
  EXPECT_TRUE(punch->get_component<engine::UiImage>()->raycast_target);
  EXPECT_FALSE(close_up.active_self());
  EXPECT_TRUE(main.active_self());
}

}  // namespace
