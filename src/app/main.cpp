// streetbrawl: the game's executable.

#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/app_config.h"
#include "app/command_line.h"
#include "app/run_report.h"
#include "bot/level_bot.h"
#include "engine/core/engine.h"
#include "engine/core/type_registry.h"
#include "engine/data/asset_library.h"
#include "engine/input/input_system.h"
#include "engine/platform/application.h"
#include "engine/platform/data_directory.h"
#include "engine/platform/online_services.h"
#include "engine/platform/platform.h"
#include "engine/platform/preferences.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/ui/service_overlay.h"
#include "game_types.h"
#include "progress/game_data.h"
#include "progress/pref_keys.h"

namespace {

// A bot run goes on this long after the level's end, so that its result panel is up.
constexpr uint64_t kBotFramesAfterEnd = 60;
// A headless bot run with no budget of its own stops here even if the level never ends.
constexpr double kBotSecondsBudget = 900;

struct RunBudget {
  std::optional<uint64_t> frames;
  double seconds = -1;  // of the game clock; negative: no limit
};

// What the command line allows: its own budget, else the length of a replayed recording, else
// (headless) a few seconds, or a whole level for the bot; a window runs until it is closed.
RunBudget run_budget(const app::CommandLine& cl, const engine::InputSystem* input, bool windowed) {
  RunBudget budget;
  if (cl.frames) {
    budget.frames = static_cast<uint64_t>(*cl.frames);
  } else if (cl.seconds) {
    budget.seconds = *cl.seconds;
  } else if (auto recorded = input ? input->script_length_frames() : std::nullopt) {
    budget.frames = static_cast<uint64_t>(*recorded);
  } else if (!windowed) {
    budget.seconds = cl.bot ? kBotSecondsBudget : 10.0;
  }
  return budget;
}

// Runs frames until the budget is spent, the bot's level is over, the window closes, or the
// game quits.
void run(engine::Engine& engine, const RunBudget& budget, const game::LevelBot* bot) {
  const engine::Application& application = engine::application(engine);
  const engine::RenderSystem* render = engine.system<engine::RenderSystem>();
  while (!application.quit_requested() && !(render && render->close_requested())) {
    if (budget.frames && engine.time().frame_count() >= *budget.frames) break;
    if (budget.seconds >= 0 && engine.time().real_time() >= budget.seconds - 1e-9) break;
    if (bot && bot->finished() && bot->frames_since_end() >= kBotFramesAfterEnd) break;
    engine.run_frame();
  }
}

// The recording and the report, once the run has stopped; false when one cannot be written.
bool write_run_files(engine::Engine& engine, const app::CommandLine& cl,
                     const app::RunIdentity& identity, const app::LogTally& tally) {
  bool written = true;
  std::string why;
  auto* input = engine.system<engine::InputSystem>();
  if (cl.record && input) {
    engine::InputScript recording = input->recorded();
    recording.set_length_frames(static_cast<long long>(engine.time().frame_count()));
    if (!app::write_text_file(*cl.record, recording.to_json(), why)) {
      engine.log().error("could not write the recording to " + *cl.record + ": " + why);
      written = false;
    }
  }
  if (cl.report &&
      !app::write_text_file(*cl.report, app::run_report_json(engine, identity, tally), why)) {
    engine.log().error("could not write the report to " + *cl.report + ": " + why);
    written = false;
  }
  return written;
}

// Web requests, analytics, adverts and share; advert consent is kept in the preferences.
void install_online_services(engine::Engine& engine, const app::CommandLine& cl) {
  engine::Preferences& prefs = engine::preferences(engine);
  engine::OnlineOptions online;
  online.data_dir = engine::data_directory(cl.data_dir.value_or(""));
  online.consent_store.get = [&prefs](std::string_view key, int fallback) {
    return prefs.get_int(key, fallback);
  };
  online.consent_store.set = [&prefs](std::string_view key, int value) {
    prefs.set_int(key, value);
  };
  engine::install_online(engine, std::move(online));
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

  game::register_game_types(engine::TypeRegistry::global());
  engine::register_service_overlay_types(engine::TypeRegistry::global());

  bool headless = cl.headless;
  if (!headless && !engine::display_available()) {
    std::cerr << "streetbrawl: no display found; running headless\n";
    headless = true;
  }

  engine::EngineOptions options;
  options.assets_root = cl.assets_dir ? *cl.assets_dir : SB_ASSETS_DIR;
  const uint64_t engine_seed = cl.seed.value_or(1);
  options.seed = engine_seed;
  options.development = cl.development;
  engine::SimulatedClock* sim_clock = nullptr;
  if (headless || cl.fixed_steps) {
    auto clock = std::make_unique<engine::SimulatedClock>();
    sim_clock = clock.get();
    options.clock = std::move(clock);
  } else {
    options.clock = std::make_unique<engine::RealClock>();
  }
  engine::Engine engine(std::move(options));
  const app::LogTally tally(engine.log());
  if (!engine.assets()) {
    engine.log().error("no assets folder; nothing to run");
    return 1;
  }
  const app::AppConfig config = app::load_app_config(*engine.assets());
  if (sim_clock) sim_clock->set_frame_seconds(config.headless_frame_seconds);

  engine::PlatformOptions platform;
  platform.data_dir = cl.data_dir.value_or("");
  platform.headless = headless;
  platform.log_to_file = true;
  engine::install_platform(engine, std::move(platform));
  install_online_services(engine, cl);
  game::GameSystemsOptions systems;
  systems.windowed = !headless;
  systems.input_script = cl.input_script.value_or("");
  systems.window_width = cl.window_width.value_or(0);
  systems.window_height = cl.window_height.value_or(0);
  // The full-screen choice (F11, Alt+Enter) outlives the run.
  systems.full_screen = engine::preferences(engine).get_int(game::pref_keys::kFullScreen) == 1;
  game::install_game_systems(engine, systems);
  // The advert card and banner and the share confirmation, over every game screen.
  engine::install_service_overlay(engine);
  const engine::RenderSystem* render = engine.system<engine::RenderSystem>();
  const bool windowed = render && render->has_window();

  auto* input = engine.system<engine::InputSystem>();
  if (cl.record && input) input->start_recording();
  const game::LevelBot* bot = cl.bot ? &game::install_level_bot(engine, engine_seed) : nullptr;

  // The level is chosen before the scene wakes, as the level selection would have chosen it.
  if (cl.level) game::game_data::Instance(engine).level_no = *cl.level;
  const std::string scene = cl.scene.value_or(config.startup_scene);
  if (!engine.load_scene(scene)) return 1;
  engine.log().info("running scene '" + scene + (windowed ? "' in a window" : "' headless"));
  run(engine, run_budget(cl, input, windowed), bot);
  engine.log().info("stopped after " + std::to_string(engine.time().frame_count()) + " frames, " +
                    std::to_string(engine.time().real_time()) + " s; " +
                    std::to_string(engine.object_count()) + " objects");
  if (windowed) {
    engine::preferences(engine).set_int(game::pref_keys::kFullScreen,
                                        engine::Screen::of(engine).full_screen() ? 1 : 0);
  }
  bool ok = write_run_files(engine, cl, {scene, engine_seed}, tally);
  if (cl.screenshot && !engine.system<engine::RenderSystem>()->save_screenshot(*cl.screenshot)) {
    ok = false;
  }
  return ok ? 0 : 1;
}
