// The sandbox scene played headless, as the executable plays it.

#include <gmock/gmock.h>

#include "support/world_fixture.h"

namespace {

using testing_support::WorldTest;

class SandboxScenario : public WorldTest {
 protected:
  SandboxScenario() { make_engine(game_assets()); }
};

TEST_F(SandboxScenario, PropsMoveAndTheRunRepeatsToTheBit) {
  auto run = [this] {
    make_engine(game_assets());
    EXPECT_TRUE(world().load_scene("sandbox"));
    engine::SceneObject* coin = world().find("FloatingCoin");
    engine::SceneObject* sign = world().find("ShopSign");
    EXPECT_NE(coin, nullptr);
    EXPECT_NE(sign, nullptr);
    const float rest_y = coin->position().y;
    float lowest = rest_y, highest = rest_y;
    for (int i = 0; i < 180; ++i) {
      step(1);
      lowest = std::min(lowest, coin->position().y);
      highest = std::max(highest, coin->position().y);
    }
    EXPECT_NEAR(highest - rest_y, 0.2f, 0.01f) << "the coin bobs by its height";
    EXPECT_NEAR(rest_y - lowest, 0.2f, 0.01f);
    // 3 s at 45 degrees a second: 135 degrees about y.
    EXPECT_NEAR(engine::Quat::angle(engine::Quat::identity(), sign->rotation()), 135, 0.1);
    return std::make_pair(coin->position(), sign->rotation());
  };
  const auto first = run();
  const auto second = run();
  EXPECT_EQ(first.first, second.first);
  EXPECT_EQ(first.second.x, second.second.x);
  EXPECT_EQ(first.second.w, second.second.w);
}

}  // namespace
