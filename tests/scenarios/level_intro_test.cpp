// Level 1 as a first-time player meets it: the tap starts the intro (the fighter drops into an
// alley, runs along both walls and jumps into the street), the fader covers the hand-over and
// the level is then what a normal start builds.

#include <gtest/gtest.h>

#include "engine/physics/rigidbody.h"
#include "engine/ui/ui_image.h"
#include "scenarios/level_scene_fixture.h"
#include "world/cut_scene_controller.h"

namespace {

using testing_support::LevelScene;

TEST_F(LevelScene, TheIntrosPathRunsEveryPhaseAndTheFaderHandsOverToANormalStart) {
  Load(1);
  if (Shown("HUD/InfoPanel")) Touch("HUD/InfoPanel/Card/Inside/CloseButton");
  Touch("HUD/StartPanel");
  ASSERT_TRUE(Shown("IntroCutScene"));
  EXPECT_EQ(world().time().time_scale(), 1.0) << "the intro plays in game time";
  EXPECT_FALSE(Shown("GameCamera")) << "the intro has its own camera";
  auto* actor = world().find("IntroCutScene/IntroActor")->get_component<game::CutSceneController>();
  ASSERT_NE(actor, nullptr);
  const engine::ObjectRef lookout = world().find("IntroCutScene/IntroLookout");
  ASSERT_TRUE(lookout);
  const float ledge_height = lookout->position().y;

  // Every phase is reached by what the actor meets on the way.
  bool ran = false, left_wall = false, right_wall = false, glided = false;
  bool lookout_dropped = false, fader_came_with_the_landing = false;
  float darkest_before_the_fighter = 0;
  for (int frame = 0; frame < 60 * 20 && IntroPlays(); ++frame) {
    const bool fader_was_on = Find("HUD/IntroFader").active_self();
    step();
    if (lookout) {
      lookout_dropped = lookout_dropped || lookout->get_component<engine::Rigidbody>() != nullptr;
      // The lookout's landing switches the fader on while the fighter still glides.
      if (!fader_was_on && Find("HUD/IntroFader").active_self()) {
        fader_came_with_the_landing = lookout->position().y < 0.2f && actor->ISEnd;
      }
    }
    ran = ran || actor->On_Ground;
    left_wall = left_wall || actor->MoveTowardsFirstLeftWall;
    right_wall = right_wall || actor->MoveTowardsRightWall;
    glided = glided || actor->ISEnd;
    if (world().find_all_with_tag("Player").empty() && Shown("HUD/IntroFader")) {
      darkest_before_the_fighter =
          std::max(darkest_before_the_fighter,
                   Find("HUD/IntroFader").get_component<engine::UiImage>()->color.a);
    }
  }
  EXPECT_TRUE(ran && left_wall && right_wall && glided);
  EXPECT_TRUE(actor->OnceSecondJump);
  EXPECT_TRUE(lookout_dropped) << "the fighter running past sends the lookout off its ledge";
  EXPECT_GT(ledge_height, 2.0f);
  EXPECT_TRUE(fader_came_with_the_landing);
  EXPECT_GT(darkest_before_the_fighter, 0.95f) << "the screen is black when the street is built";

  // What a normal start leaves: the fighter and street, the HUD and its controls, the camera,
  // a usable stick, the music and the first wave; the intro and its fader gone.
  EXPECT_FALSE(Shown("IntroCutScene"));
  EXPECT_FALSE(Shown("HUD/IntroFader"));
  EXPECT_EQ(world().find_all_with_tag("Player").size(), 1u);
  EXPECT_NE(world().find("Street Market"), nullptr);
  EXPECT_TRUE(Shown("GameCamera"));
  EXPECT_TRUE(Shown("HUD/IngamePanel/Controls/FightingControls"));
  EXPECT_TRUE(Shown("LevelMusic"));
  EXPECT_EQ(world().time().time_scale(), 1.0);
  EXPECT_FALSE(Alive().empty()) << "the first wave came with the hand-over";
  ExpectNoWarnings();
}

}  // namespace
