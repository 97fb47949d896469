#pragma once
// Installs the platform services into an engine: the preferences store, the scene loader and
// the application services. The app calls install_platform once, right after making the
// engine; game code then reaches each service through its accessor:
//
//   engine::preferences(engine)    the persisted key/value store (preferences.h)
//   engine::scene_loader(engine)   loading scenes at once or in the background (scene_loader.h)
//   engine::application(engine)    open addresses, quit, platform facts (application.h)
//
// With log_to_file it also opens the run's log file first (run_log.h), so that what the other
// services say while starting is in it.
//
// Without install_platform (tests that build a world in code) each accessor adds a harmless
// default on first use: preferences in memory, an application that launches nothing.

#include <filesystem>
#include <optional>

#include "engine/platform/application.h"

namespace engine {

class Engine;

struct PlatformOptions {
  // Where the preferences file lives: the app's --data-dir; empty means data_directory().
  std::filesystem::path data_dir;
  // Keep preferences in memory only (tests, tools): no file is read or written.
  bool preferences_in_memory = false;
  // Also write this run's log to a file in the data folder (run_log.h); the game does, tests
  // and tools mostly do not.
  bool log_to_file = false;
  // Headless runs launch no browser: open_url only records and logs the address.
  bool headless = false;
  // Replaces the system's opener (tests record the addresses instead).
  UrlOpener url_opener;
  // Default: kDevelopment for a development build (--dev), else kDesktop.
  std::optional<PlatformKind> kind;
};

void install_platform(Engine& engine, PlatformOptions options = {});

}  // namespace engine
