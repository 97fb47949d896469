// streetbrawl: the game's executable.

#include <cstdio>
#include <iostream>
#include <memory>

#include "app/app_config.h"
#include "app/command_line.h"
#include "engine/core/engine.h"
#include "engine/core/type_registry.h"
#include "engine/data/asset_library.h"
#include "engine/platform/application.h"
#include "engine/platform/platform.h"
#include "game_types.h"

int main(int argc, char** argv) {
  const app::ParseResult parsed =
      app::parse_command_line(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) {
    std::cerr << "streetbrawl: " << parsed.error << "\n\n" << app::usage_text();
    return 2;
  }
  const app::CommandLine& cl = parsed.options;
  if (cl.help) {
    std::cout << app::usage_text();
    return 0;
  }
  if (cl.version) {
    std::cout << "streetbrawl " << SB_VERSION << "\n";
    return 0;
  }

  game::register_game_types(engine::TypeRegistry::global());

  engine::EngineOptions options;
  options.assets_root = cl.assets_dir ? *cl.assets_dir : SB_ASSETS_DIR;
  options.seed = cl.seed.value_or(1);
  options.development = cl.development;
  bool headless = cl.headless;
  if (!headless) {
    std::cerr << "streetbrawl: this build has no window yet; running headless\n";
    headless = true;
  }
  auto clock = std::make_unique<engine::SimulatedClock>();
  engine::SimulatedClock& sim_clock = *clock;
  options.clock = std::move(clock);
  engine::Engine engine(std::move(options));
  if (!engine.assets()) {
    engine.log().error("no assets folder; nothing to run");
    return 1;
  }
  engine::PlatformOptions platform;
  platform.data_dir = cl.data_dir.value_or("");
  platform.headless = headless;
  engine::install_platform(engine, std::move(platform));
  game::install_game_systems(engine);
  const app::AppConfig config = app::load_app_config(*engine.assets());
  sim_clock.set_frame_seconds(config.headless_frame_seconds);

  const std::string scene = cl.scene.value_or(config.startup_scene);
  if (!engine.load_scene(scene)) return 1;
  engine.log().info("running scene '" + scene + "' headless");

  // Until the frame or time budget is spent, or the game asks to quit.
  const double seconds = cl.seconds.value_or(10.0);
  const engine::Application& application = engine::application(engine);
  while (!application.quit_requested()) {
    if (cl.frames ? engine.time().frame_count() >= static_cast<uint64_t>(*cl.frames)
                  : engine.time().real_time() >= seconds - 1e-9) {
      break;
    }
    engine.run_frame();
  }
  engine.log().info("stopped after " + std::to_string(engine.time().frame_count()) + " frames, " +
                    std::to_string(engine.time().real_time()) + " s; " +
                    std::to_string(engine.object_count()) + " objects");
  return 0;
}
