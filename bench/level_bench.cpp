// A whole level played headless by the level bot, as `make levels` plays it: how many seconds
// of game the simulation gets through in one second of wall clock, and the frame's mean cost.

#include <benchmark/benchmark.h>

#include <chrono>

#include "bot/level_bot.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/platform/preferences.h"
#include "game_types.h"
#include "level/game_manager.h"
#include "progress/game_data.h"

namespace {

struct LevelRun {
  double game_seconds = 0;
  uint64_t frames = 0;
  bool ended = false;
};

// One level from its scene load until a second after its end (or ten minutes of game).
LevelRun PlayLevel(int level, uint64_t seed) {
  engine::EngineOptions options;
  options.assets_root = SB_ASSETS_DIR;
  options.seed = seed;
  options.clock = std::make_unique<engine::SimulatedClock>(1.0 / 60.0);
  engine::Engine world(std::move(options));
  world.log().set_stderr(false);
  game::install_game_systems(world);
  world.add_system(engine::Preferences::in_memory(world.log()));
  const game::LevelBot& bot = game::install_level_bot(world, seed);
  game::game_data::Instance(world).level_no = level;
  world.load_scene("1");
  while (!(bot.finished() && bot.frames_since_end() >= 60) && world.time().real_time() < 600)
    world.run_frame();
  return {world.time().real_time(), world.time().frame_count(), bot.finished()};
}

void BM_LevelPlayedByBot(benchmark::State& state) {
  static const bool registered = [] {
    game::register_game_types(engine::TypeRegistry::global());
    return true;
  }();
  (void)registered;
  const int level = static_cast<int>(state.range(0));
  double game_seconds = 0, wall_seconds = 0;
  uint64_t frames = 0, seed = 1;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const LevelRun run = PlayLevel(level, seed++);
    wall_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!run.ended) state.SkipWithError("the level did not end");
    game_seconds += run.game_seconds;
    frames += run.frames;
  }
  state.counters["game_s_per_wall_s"] = game_seconds / wall_seconds;
  state.counters["us_per_frame"] = 1e6 * wall_seconds / static_cast<double>(frames);
  state.counters["game_s"] = game_seconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LevelPlayedByBot)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
