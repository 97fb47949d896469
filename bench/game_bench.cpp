// Whole-game costs: a crowd fight on the sandbox street (0 to 200 enemies, mean and p99 frame
// time, headless, with the counts of the seeded fight checked against the recorded run), level 1
// played headless (simulated seconds per wall second), and the frame rates of the menu, level 1
// and a 30-enemy fight in a window. The windowed ones need a display (run `make bench` under
// xvfb-run for them); without one they say so and are skipped.
//
// After a change that is meant to change play, record the new counts with SB_BENCH_RECORD=1.
// SB_BENCH_SHOTS=<folder> saves the last measured frame of each windowed benchmark there
// (menu.png, level_one.png, crowd_fight.png), to compare the look before and after a change.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/input/input_system.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/ui/ui_rect.h"
#include "fight_bench_support.h"
#include "level/game_manager.h"
#include "progress/game_data.h"

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Fills mean and p99 counters from per-frame seconds.
void report_frames(benchmark::State& state, std::vector<double> frame_seconds) {
  if (frame_seconds.empty()) return;
  double sum = 0;
  for (double s : frame_seconds)
    sum += s;
  std::sort(frame_seconds.begin(), frame_seconds.end());
  const size_t p99 = std::min(frame_seconds.size() - 1, frame_seconds.size() * 99 / 100);
  state.counters["mean_us"] = sum / static_cast<double>(frame_seconds.size()) * 1e6;
  state.counters["p99_us"] = frame_seconds[p99] * 1e6;
}

void report_counts(benchmark::State& state, const std::string& key,
                   const bench::FightCounts& counts) {
  state.counters["alive"] = counts.enemies_alive;
  state.counters["killed"] = counts.enemies_killed;
  state.counters["damage_taken"] = counts.damage_taken;
  const std::string differs = bench::check_recorded(key, counts);
  if (!differs.empty()) state.SkipWithError(differs.c_str());
}

// A finger on the middle of the widget at `path` for two frames.
void touch(engine::Engine& world, const std::string& path, bench::ScriptedPlayer* player) {
  engine::SceneObject* target = world.find(path);
  if (!target) return;
  const auto* rect = target->get_component<engine::UiRect>();
  if (!rect) return;
  const engine::Rect2D r = rect->screen_rect();
  auto* input = world.system<engine::InputSystem>();
  const long long at = static_cast<long long>(world.time().frame_count()) + 1;
  engine::ScriptedEvent e;
  e.event.finger = 1;
  e.event.position = {(r.min.x + r.max.x) / 2, (r.min.y + r.max.y) / 2};
  e.frame = at;
  e.event.type = engine::InputEventType::kTouchDown;
  input->add_event(e);
  e.frame = at + 2;
  e.event.type = engine::InputEventType::kTouchUp;
  input->add_event(e);
  for (int i = 0; i < 4; ++i) {
    if (player) player->before_frame();
    world.run_frame();
  }
}

// Level 1 from its start panel: the information panel's close button, then the tap to start.
void start_level_one(engine::Engine& world) {
  game::game_data::Instance(world).level_no = 1;
  world.load_scene("1");
  world.run_frame();
  if (world.find("HUD/InfoPanel")) touch(world, "HUD/InfoPanel/Card/Inside/CloseButton", nullptr);
  touch(world, "HUD/StartPanel", nullptr);
}

constexpr int kCrowdFrames = 900;  // 15 s of fight

void BM_CrowdFight(benchmark::State& state) {
  const int enemies = static_cast<int>(state.range(0));
  auto world = bench::make_game_engine(7, false);
  world->load_scene_from_text("sandbox_fight", bench::crowd_scene_text(enemies));
  bench::ScriptedPlayer player(*world);
  bench::FightCounts counts;
  std::vector<double> frames;
  frames.reserve(kCrowdFrames);
  for (auto _ : state) {
    for (int i = 0; i < kCrowdFrames; ++i) {
      player.before_frame();
      const auto start = Clock::now();
      world->run_frame();
      frames.push_back(seconds_since(start));
      counts.record_frame(*world);
    }
  }
  counts.finish(*world);
  report_frames(state, frames);
  report_counts(state, "crowd_" + std::to_string(enemies), counts);
}
BENCHMARK(BM_CrowdFight)
    ->Arg(0)
    ->Arg(10)
    ->Arg(30)
    ->Arg(100)
    ->Arg(200)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

constexpr double kLevelCapSeconds = 240;  // simulated; a level the script cannot finish stops

void BM_LevelOneHeadless(benchmark::State& state) {
  auto world = bench::make_game_engine(11, false);
  start_level_one(*world);
  bench::ScriptedPlayer player(*world);
  bench::FightCounts counts;
  double wall = 0;
  const double sim_start = world->time().real_time();
  for (auto _ : state) {
    const auto start = Clock::now();
    while (!game::GameManager::Statics(*world).is_game_ended &&
           world->time().real_time() - sim_start < kLevelCapSeconds) {
      player.before_frame();
      world->run_frame();
    }
    wall = seconds_since(start);
  }
  const double simulated = world->time().real_time() - sim_start;
  counts.frames = static_cast<long long>(world->time().frame_count());
  counts.finish(*world);
  state.counters["simulated_s"] = simulated;
  state.counters["x_real_time"] = wall > 0 ? simulated / wall : 0;
  state.counters["ended"] = game::GameManager::Statics(*world).is_game_ended ? 1 : 0;
  report_counts(state, "level_1", counts);
}
BENCHMARK(BM_LevelOneHeadless)->Iterations(1)->Unit(benchmark::kMillisecond);

// Frames per second in a window, after a second of warm-up. `shot_name` names the screenshot
// SB_BENCH_SHOTS asks for.
void measure_windowed(benchmark::State& state, engine::Engine& world, bench::ScriptedPlayer* player,
                      const std::string& shot_name) {
  auto* render = world.system<engine::RenderSystem>();
  if (!render->has_window()) {
    state.SkipWithError("no display: run under xvfb-run for the windowed frame rates");
    return;
  }
  constexpr int kWarmUp = 60, kMeasured = 300;
  std::vector<double> frames;
  double wall = 0;
  for (auto _ : state) {
    for (int i = 0; i < kWarmUp; ++i) {
      if (player) player->before_frame();
      world.run_frame();
    }
    // The scenes set their own frame rate as they start; measured flat out all the same.
    engine::Screen& screen = engine::Screen::of(world);
    screen.set_vsync_count(0);
    screen.set_target_frame_rate(0);
    const auto all = Clock::now();
    for (int i = 0; i < kMeasured; ++i) {
      if (player) player->before_frame();
      const auto start = Clock::now();
      world.run_frame();
      frames.push_back(seconds_since(start));
    }
    wall = seconds_since(all);
  }
  state.counters["fps"] = wall > 0 ? kMeasured / wall : 0;
  report_frames(state, frames);
  if (const char* folder = std::getenv("SB_BENCH_SHOTS")) {
    if (!render->save_screenshot(std::filesystem::path(folder) / (shot_name + ".png")))
      state.SkipWithError("the screenshot could not be written");
  }
}

void BM_WindowedMenu(benchmark::State& state) {
  auto world = bench::make_game_engine(1, true);
  world->load_scene("main_menu");
  measure_windowed(state, *world, nullptr, "menu");
}
BENCHMARK(BM_WindowedMenu)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_WindowedLevelOne(benchmark::State& state) {
  auto world = bench::make_game_engine(11, true);
  start_level_one(*world);
  bench::ScriptedPlayer player(*world);
  measure_windowed(state, *world, &player, "level_one");
}
BENCHMARK(BM_WindowedLevelOne)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_WindowedCrowdFight(benchmark::State& state) {
  auto world = bench::make_game_engine(7, true);
  world->load_scene_from_text("sandbox_fight", bench::crowd_scene_text(30));
  bench::ScriptedPlayer player(*world);
  measure_windowed(state, *world, &player, "crowd_fight");
}
BENCHMARK(BM_WindowedCrowdFight)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
