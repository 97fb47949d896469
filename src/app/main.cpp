// streetbrawl: the game's executable.

#include <cstdio>
#include <iostream>
#include <memory>

#include "app/app_config.h"
#include "app/command_line.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/audio_types.h"
#include "engine/core/engine.h"
#include "engine/core/type_registry.h"
#include "engine/data/asset_library.h"
#include "engine/input/input_system.h"
#include "engine/render/render_system.h"
#include "engine/render/render_types.h"
#include "game_types.h"

namespace {

void register_types() {
  engine::TypeRegistry& registry = engine::TypeRegistry::global();
  engine::register_render_types(registry);
  engine::register_audio_types(registry);
  game::register_game_types(registry);
}

// Runs frames until the window closes or the frame or time limit is reached.
void run_windowed(engine::Engine& engine, engine::RenderSystem& render,
                  const app::CommandLine& cl) {
  while (!render.close_requested()) {
    if (cl.frames && static_cast<int64_t>(engine.time().frame_count()) >= *cl.frames) break;
    if (cl.seconds && engine.time().real_time() >= *cl.seconds) break;
    engine.run_frame();
  }
}

}  // namespace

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

  register_types();

  bool headless = cl.headless;
  if (!headless && !engine::display_available()) {
    std::cerr << "streetbrawl: no display found; running headless\n";
    headless = true;
  }

  engine::EngineOptions options;
  options.assets_root = cl.assets_dir ? *cl.assets_dir : SB_ASSETS_DIR;
  options.seed = cl.seed.value_or(1);
  options.development = cl.development;
  engine::SimulatedClock* sim_clock = nullptr;
  if (headless) {
    auto clock = std::make_unique<engine::SimulatedClock>();
    sim_clock = clock.get();
    options.clock = std::move(clock);
  } else {
    options.clock = std::make_unique<engine::RealClock>();
  }
  engine::Engine engine(std::move(options));
  if (!engine.assets()) {
    engine.log().error("no assets folder; nothing to run");
    return 1;
  }
  const app::AppConfig config = app::load_app_config(*engine.assets());
  if (sim_clock) sim_clock->set_frame_seconds(config.headless_frame_seconds);

  engine::RenderOptions render_options;
  render_options.windowed = !headless;
  engine::RenderSystem& render = engine::install_render(engine, render_options);
  engine::InputOptions input_options;
  input_options.use_desktop = render.has_window();
  if (cl.input_script) input_options.script = *cl.input_script;
  engine::install_input(engine, input_options);
  engine::AudioOptions audio_options;
  audio_options.use_device = render.has_window();
  engine::install_audio(engine, audio_options);

  const std::string scene = cl.scene.value_or(config.startup_scene);
  if (!engine.load_scene(scene)) return 1;

  if (render.has_window()) {
    engine.log().info("running scene '" + scene + "' in a window");
    run_windowed(engine, render, cl);
  } else {
    engine.log().info("running scene '" + scene + "' headless");
    if (cl.frames) {
      engine.run_frames(*cl.frames);
    } else {
      engine.run_seconds(cl.seconds.value_or(10.0));
    }
  }
  engine.log().info("stopped after " + std::to_string(engine.time().frame_count()) + " frames, " +
                    std::to_string(engine.time().real_time()) + " s; " +
                    std::to_string(engine.object_count()) + " objects");
  if (cl.screenshot && !render.save_screenshot(*cl.screenshot)) return 1;
  return 0;
}
