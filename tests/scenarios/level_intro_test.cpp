// Level 1 as a first-time player meets it: the tap starts the intro (the fighter drops into an
// alley, runs along both walls and jumps into the street), the fader covers the hand-over and
// the level is then exactly what a normal start builds.

#include <gtest/gtest.h>

#include <cstdio>

#include "level_scene.h"
#include "world/cut_scene_controller.h"

namespace {

using level_scene::LevelScene;

TEST_F(LevelScene, DebugIntroPath) {
  Load(1);
  if (Shown("HUD/InfoPanel")) Touch("HUD/InfoPanel/Card/Inside/CloseButton");
  Touch("HUD/StartPanel");
  auto* actor = world().find("IntroCutScene/IntroActor");
  ASSERT_NE(actor, nullptr);
  auto* c = actor->get_component<game::CutSceneController>();
  for (int f = 0; f < 60 * 20 && IntroPlays(); ++f) {
    step();
    if (f % 15 == 0) {
      const auto p = actor->position();
      std::printf("t=%.2f pos=(%.2f %.2f %.2f) ground=%d left=%d right=%d end=%d second=%d fader=%d\n", f / 60.0, p.x, p.y, p.z,
                  c->On_Ground, c->MoveTowardsFirstLeftWall, c->MoveTowardsRightWall, c->ISEnd, c->OnceSecondJump, Find("HUD/IntroFader").active_self());
    }
  }
  std::printf("player %d\n", world().find_with_tag("Player") != nullptr);
}

}  // namespace
