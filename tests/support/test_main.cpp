// Every test binary starts here: the game's types and the test probes are registered once.

#include <gtest/gtest.h>

#include "engine/core/type_registry.h"
#include "game_types.h"
#include "support/probe.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  game::register_game_types(engine::TypeRegistry::global());
  testing_support::register_probe_types(engine::TypeRegistry::global());
  return RUN_ALL_TESTS();
}
