// The slow motion of heavy blows: how long it lasts, in real time, and what scale it returns to.

#include <gmock/gmock.h>

#include "support/world_fixture.h"
#include "world/slow_motion_effect.h"

namespace {

using testing_support::TempAssets;
using testing_support::WorldTest;

// Runs a slow motion effect in a small world and reads the world clock to see what it did. A test
// calls reset first, which builds the engine from an asset folder, attaches the effect and runs
// one step. SlowedFor then steps the world to the effect's end, timed on the real clock because
// the game's own scale is what changes.
class SlowMotionEffectTest : public WorldTest {
 protected:
  void reset(const std::filesystem::path& assets) {
    make_engine(assets);
    install_game_systems();
    slow_ = &world().create_object("Main Camera").add_component<game::SlowMotionEffect>();
    step();
  }
  double scale() { return world().time().time_scale(); }
  double real() { return world().time().real_time(); }
  // Real seconds until the scale leaves slow motion (at most `limit`).
  double SlowedFor(double limit = 3) {
    // The limit keeps an effect that never ends from hanging the test.
    const double from = real();
    while (slow_->IsSlowed() && real() - from < limit)
      step();
    return real() - from;
  }
  game::SlowMotionEffect* slow_ = nullptr;
};

TEST_F(SlowMotionEffectTest, SlowsForRealSecondsThenReturnsToTheLevelScale) {
  struct Case {
    const char* settings;  // the GameSettings asset, or none
    double restored;
  };
  const Case cases[] = {{nullptr, 1.0}, {R"({"timeScale": 0.8})", 0.8}, {R"({"timeScale": 1})", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings ? c.settings : "no settings");
    TempAssets assets;
    if (c.settings) assets.write("data/GameSettings.json", c.settings);
    reset(assets.root());
    slow_->StartSlowMotionEffect(0.5f);
    // The slow scale replaces the level's scale: multiplied by it, the 0.8 case would give 0.16.
    EXPECT_NEAR(scale(), 0.2, 1e-6);
    EXPECT_NEAR(SlowedFor(), 0.5, 0.02);
    EXPECT_NEAR(scale(), c.restored, 1e-6);
  }
}

TEST_F(SlowMotionEffectTest, AStartWhileSlowedBeginsTheTimeAgain) {
  reset(game_assets());
  slow_->slowMotionTimeScale = 0.25f;
  slow_->StartSlowMotionEffect(0.5f);
  step_seconds(0.3);
  slow_->StartSlowMotionEffect(0.5f);
  // Measured from the second start, at 0.3 s; without a fresh start only 0.2 s would be left.
  EXPECT_NEAR(SlowedFor(), 0.5, 0.02);
  EXPECT_NEAR(scale(), 1, 1e-6);
}

TEST_F(SlowMotionEffectTest, APauseMeanwhileIsKept) {
  reset(game_assets());
  slow_->StartSlowMotionEffect(0.5f);
  step_seconds(0.2);
  world().time().set_time_scale(0);  // the pause menu opens
  SlowedFor();
  EXPECT_EQ(scale(), 0);
}

TEST_F(SlowMotionEffectTest, LeavingTheSceneDoesNotLeaveTheGameSlowed) {
  reset(game_assets());
  slow_->StartSlowMotionEffect(5.0f);
  // Five seconds are far from over, so the removal itself must restore the scale.
  world().destroy(slow_->object());
  step();
  EXPECT_NEAR(scale(), 1, 1e-6);
}

}  // namespace
