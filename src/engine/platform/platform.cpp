/*
 * Turns the platform options into engine systems: the helpers settle where preferences live and
 * what opens addresses, and install_platform adds the results in a fixed order, once per engine.
 */
#include "engine/platform/platform.h"

#include "engine/core/engine.h"
#include "engine/platform/data_directory.h"
#include "engine/platform/preferences.h"
#include "engine/platform/run_log.h"
#include "engine/platform/scene_loader.h"

namespace engine {

namespace {

std::unique_ptr<Preferences> make_preferences(Engine& engine, const PlatformOptions& options) {
  if (options.preferences_in_memory) return Preferences::in_memory(engine.log());
  // An empty folder has to be caught here: joined with kFileName it would give a bare relative
  // path, putting the store in the working directory.
  const std::filesystem::path folder = data_directory(options.data_dir);
  if (folder.empty()) {
    engine.log().error(
        "preferences: no data folder (neither --data-dir, XDG_DATA_HOME nor HOME); they live in "
        "memory for this run");
    return Preferences::in_memory(engine.log());
  }
  return Preferences::open(folder / Preferences::kFileName, engine.log());
}

// A caller's opener wins even when headless is set.
UrlOpener choose_opener(const PlatformOptions& options) {
  if (options.url_opener) return options.url_opener;
  return options.headless ? UrlOpener{} : system_url_opener();
}

}  // namespace

void install_platform(Engine& engine, PlatformOptions options) {
  // One service already present skips the whole install, so calling preferences(engine) earlier
  // leaves its in-memory store in place and these options unused.
  if (engine.system<Preferences>() || engine.system<SceneLoader>() ||
      engine.system<Application>()) {
    engine.log().warning("install_platform: the platform services are installed already");
    return;
  }
  if (options.log_to_file) {
    // A null log has already reported why, and the install goes on without it.
    if (auto run_log = RunLog::open(engine.log(), data_directory(options.data_dir))) {
      engine.add_system(std::move(run_log));
    }
  }
  engine.add_system(make_preferences(engine, options));
  engine.add_system(std::make_unique<SceneLoader>(engine));
  ApplicationSettings settings = application_settings(engine);
  if (options.kind) settings.kind = *options.kind;
  engine.add_system(
      std::make_unique<Application>(engine, std::move(settings), choose_opener(options)));
}

}  // namespace engine
