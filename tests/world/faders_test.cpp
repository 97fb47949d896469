// The screen faders and the intro actor: a UIFader fades its image in or out after a delay (a
// fade of no length lands at once), a kill box that restarts the level fades the screen out
// before the reload, and the intro actor jumps only when the intro is allowed.

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/ui_image.h"
#include "support/world_fixture.h"
#include "world/cut_scene_controller.h"
#include "world/kill_box.h"
#include "world/ui_fader.h"

namespace {

using testing_support::WorldTest;

// Steps the world through timed fades and reads the image's alpha and enabled flag at chosen
// moments, then checks two users of timing and start order: the kill box restart and the intro
// actor. Alpha 1 is a covered screen and 0 a clear one, so FadeIn runs down to 0 and switches the
// image off, while FadeOut runs up to 1 and leaves it on. Fade takes the direction, the length and
// then the delay.
class FadersTest : public WorldTest {
 protected:
  FadersTest() {
    make_engine(game_assets());
    install_game_systems();
  }
  game::UIFader& Fader(float alpha) {
    engine::SceneObject& o = world().create_object("fader");
    auto& image = o.add_component<engine::UiImage>();
    // Three different colour values, so a fade that touched more than the alpha would be noticed.
    image.color = {0.1f, 0.2f, 0.3f, alpha};
    auto& fader = o.add_component<game::UIFader>();
    fader.img = &image;
    return fader;
  }
  engine::UiImage& Image(game::UIFader& f) { return *f.img; }
};

TEST_F(FadersTest, AFadeInAfterADelayStaysOpaqueThenClearsAndSwitchesTheImageOff) {
  game::UIFader& fader = Fader(1.0f);  // the screen covered, as after a fade out
  // Half a second of fading after 0.3 s of waiting. The checks fall at 0.25 s (still waiting),
  // 0.35 s (a tenth of the fade done), 0.65 s (seven tenths done) and 0.85 s (over).
  fader.Fade(game::FADE::FadeIn, 0.5f, 0.3f);
  step_seconds(0.25);
  EXPECT_FLOAT_EQ(Image(fader).color.a, 1.0f) << "opaque through the delay";
  step_seconds(0.1);
  EXPECT_GT(Image(fader).color.a, 0.85f);
  EXPECT_LT(Image(fader).color.a, 1.0f);
  EXPECT_TRUE(Image(fader).enabled());
  step_seconds(0.3);
  EXPECT_GT(Image(fader).color.a, 0.0f);
  EXPECT_LT(Image(fader).color.a, 0.5f);
  step_seconds(0.2);
  EXPECT_FLOAT_EQ(Image(fader).color.a, 0.0f) << "clear 0.8 s after the call";
  EXPECT_FALSE(Image(fader).enabled());
  EXPECT_FLOAT_EQ(Image(fader).color.r, 0.1f) << "only the alpha changes";
  EXPECT_FLOAT_EQ(Image(fader).color.b, 0.3f);
}

TEST_F(FadersTest, AFadeOfNoLengthLandsOnItsEndAtOnce) {
  const struct {
    game::FADE dir;
    float end_alpha;
    bool image_on;
  } cases[] = {{game::FADE::FadeOut, 1.0f, true}, {game::FADE::FadeIn, 0.0f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dir == game::FADE::FadeOut ? "out" : "in");
    // Starting halfway makes both ends, 1 and 0, a real change.
    game::UIFader& fader = Fader(0.5f);
    fader.Fade(c.dir, 0.0f, 0.0f);
    step(2);
    EXPECT_FLOAT_EQ(Image(fader).color.a, c.end_alpha);
    EXPECT_EQ(Image(fader).enabled(), c.image_on);
    world().destroy(fader.object());
    step();
  }
}

TEST_F(FadersTest, AKillBoxRestartFadesTheScreenOutBeforeTheReload) {
  ASSERT_TRUE(world().load_scene("sandbox"));
  game::UIFader& fader = Fader(0.0f);
  // The image starts switched off, so the restart has to switch it on as well as darken it.
  Image(fader).set_enabled(false);
  engine::SceneObject& box = world().create_object("kill box");
  // The box's top is at -19 and the faller's underside at -18.5, so it drops half a unit before
  // touching the trigger.
  box.set_position({0, -20, 0});
  box.add_component<engine::BoxCollider>().set_size({50, 2, 50});
  box.get_component<engine::BoxCollider>()->set_is_trigger(true);
  box.add_component<game::KillBox>().RestartOnPlayerKill = true;
  engine::SceneObject& faller = world().create_object("faller");
  faller.set_tag("Player");
  faller.set_position({0, -18, 0});
  faller.add_component<engine::Rigidbody>();
  faller.add_component<engine::BoxCollider>().set_size({1, 1, 1});
  // Made at run time and not part of the scene, so it disappears only when the level is loaded
  // again.
  world().create_object("marker");
  // Half a second is long enough for the fall and the start of the fade, but must end before the
  // reload.
  step(30);
  ASSERT_EQ(world().find("faller"), nullptr) << "the fighter fell in";
  EXPECT_TRUE(Image(fader).enabled());
  EXPECT_GT(Image(fader).color.a, 0.0f) << "the screen darkens";
  EXPECT_NE(world().find("marker"), nullptr) << "not reloaded yet";
  step_seconds(1.0);
  EXPECT_EQ(world().find("marker"), nullptr) << "the level was loaded again";
}

TEST_F(FadersTest, TheIntroActorJumpsOnlyWhenTheIntroIsAllowed) {
  for (bool allowed : {false, true}) {
    SCOPED_TRACE(allowed);
    engine::SceneObject& actor = world().create_object("actor");
    // Kept inactive while the components are added and the fields filled, so the intro starts with
    // its settings in place. Activating it comes last.
    actor.set_active(false);
    auto& body = actor.add_component<engine::Rigidbody>();
    // Without gravity the upward speed is still exactly the jump force of 5 after the frame.
    body.set_use_gravity(false);
    engine::SceneObject& model = world().create_object("model");
    model.set_parent(&actor);
    auto& animator = model.add_component<engine::Animator>();
    auto& intro = actor.add_component<game::CutSceneController>();
    intro.IS_CutScene_Allowed = allowed;
    intro.Player = &actor;
    intro.Player_Animator = &animator;
    intro.jumpForce = 5;
    actor.set_active(true);
    step();
    EXPECT_FLOAT_EQ(body.velocity().y, allowed ? 5.0f : 0.0f);
    EXPECT_FALSE(intro.On_Ground || intro.MoveTowardsFirstLeftWall || intro.ISEnd)
        << "nothing moves on until a tagged contact";
    world().destroy(actor);
    step();
  }
}

}  // namespace
