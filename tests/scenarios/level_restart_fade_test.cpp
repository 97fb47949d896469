// Every way a level restarts covers the switch with the HUD's screen fader: a fighter falling
// into a kill box under the road's end, and the restart buttons of the failure and pause panels
// (the paused game too, whose clock stands still). The screen is black before the level loads
// again, and the restarted level is a normal start.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/ui/ui_image.h"
#include "scenarios/level_scene_fixture.h"

namespace {

using testing_support::LevelScene;

class LevelRestart : public LevelScene {
 protected:
  float ScreenBlack() {
    const auto* image = Find("HUD/ScreenFader").get_component<engine::UiImage>();
    return image->enabled() && Find("HUD/ScreenFader").active_in_hierarchy() ? image->color.a : 0;
  }
  // Steps until the level scene has woken again; the darkest the screen fader got before.
  float DarkestBeforeTheReload() {
    auto& statics = game::GameManager::Statics(world());
    float darkest = 0;
    for (int frame = 0; frame < 600 && statics.level_start_count < 2; ++frame) {
      darkest = std::max(darkest, ScreenBlack());
      step();
    }
    EXPECT_EQ(statics.level_start_count, 2) << "the level scene woke again";
    return darkest;
  }
  void FailTheLevel() {
    Kill(Fighter());
    step_seconds(3);
    ASSERT_TRUE(Shown("HUD/FailPanel"));
  }
};

TEST_F(LevelRestart, EveryRestartFadesTheScreenToBlackBeforeTheLevelLoadsAgain) {
  const struct {
    const char* label;
    std::function<void()> restart;
  } cases[] = {
      {"a fall into the kill box",
       [this] { Fighter().set_position(world().find("KillBox Left")->position()); }},
      {"the failure panel's restart",
       [this] {
         FailTheLevel();
         Touch("HUD/FailPanel/Card/Inside/RestartButton");
       }},
      {"the paused game's restart",
       [this] {
         Touch("HUD/IngamePanel/PauseButton");
         ASSERT_EQ(world().time().time_scale(), 0.0) << "paused";
         Touch("HUD/PausePanel/Card/Inside/RestartButton");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Load(2);
    TapToStart();
    EXPECT_EQ(ScreenBlack(), 0.0f) << "the fader is clear during the fight";
    c.restart();
    EXPECT_GT(DarkestBeforeTheReload(), 0.95f) << "the screen went black before the reload";
    step();
    EXPECT_TRUE(Shown("HUD/StartPanel")) << "a normal start behind the tap-to-start panel";
    EXPECT_EQ(ScreenBlack(), 0.0f);
    EXPECT_FALSE(Shown("HUD/LoadingPanel"));
    ExpectNoWarnings();
  }
}

TEST_F(LevelRestart, ASecondPressDuringTheFadeRestartsOnce) {
  Load(2);
  TapToStart();
  FailTheLevel();
  Touch("HUD/FailPanel/Card/Inside/RestartButton");
  Touch("HUD/FailPanel/Card/Inside/RestartButton");
  DarkestBeforeTheReload();
  step_seconds(2);
  EXPECT_EQ(game::GameManager::Statics(world()).level_start_count, 2);
}

}  // namespace
