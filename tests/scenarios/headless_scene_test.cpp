// A real scene played headless twice with the same input repeats to the bit.

#include <gmock/gmock.h>

#include "engine/input/input_system.h"
#include "support/world_fixture.h"

namespace {

using testing_support::WorldTest;

// Plays the scene through one lambda that makes a new engine, scripts fixed key events and records
// positions after each step, then compares the two recordings float for float.
class HeadlessRepeatability : public WorldTest {};

TEST_F(HeadlessRepeatability, SameSeedAndInputGiveTheSameStreet) {
  auto run = [this] {
    make_engine(game_assets());
    install_game_systems();
    EXPECT_TRUE(world().load_scene("sandbox"));
    EXPECT_TRUE(world().system<engine::InputSystem>()->add_script_text(R"({"events": [
        {"frame": 3, "type": "key_down", "key": "d"}, {"frame": 40, "type": "key_down", "key": "space"},
        {"frame": 42, "type": "key_up", "key": "space"}, {"frame": 90, "type": "key_down", "key": "w"}]})"));
    std::vector<float> trace;
    for (int i = 0; i < 180; ++i) {
      step(1);
      const engine::Vec3 p = world().find_with_tag("Player")->position();
      const engine::Vec3 sign = world().find("Street/ShopSign")->position();
      // Four floats a frame, so 180 frames give 720 values, with the fighter's x first in each
      // group.
      trace.insert(trace.end(), {p.x, p.y, p.z, sign.y});
    }
    return trace;
  };
  const std::vector<float> first = run();
  const std::vector<float> second = run();
  EXPECT_EQ(first, second);
  // Compares x after the first step with x after the last, index 716 of 720; two runs of a
  // motionless fighter would match as well.
  EXPECT_NE(first[0], first[first.size() - 4]) << "the fighter did move";
}

}  // namespace
