/*
 * Builds the engine a test runs in and the folders it reads from. The fixture's constructor
 * already makes an engine, so calling make_engine again discards that one with its journal and
 * installed systems; install_game_systems must therefore follow the last such call. TempAssets
 * separately owns a folder on disk for its own lifetime.
 */
#include "support/world_fixture.h"

#include <fstream>
#include <random>

#include "engine/platform/preferences.h"
#include "game_types.h"

namespace testing_support {

void WorldTest::make_engine(const std::filesystem::path& assets, double frame_seconds,
                            uint64_t seed) {
  // The capture was made from the old engine's log, so it goes before the engine does.
  capture_.reset();
  engine_.reset();
  engine::EngineOptions options;
  options.assets_root = assets;
  options.seed = seed;
  options.clock = std::make_unique<engine::SimulatedClock>(frame_seconds);
  engine_ = std::make_unique<engine::Engine>(std::move(options));
  engine_->log().set_stderr(false);
  capture_ = std::make_unique<engine::LogCapture>(engine_->log());
}

void WorldTest::install_game_systems(const game::GameSystemsOptions& options) {
  game::install_game_systems(*engine_, options);
  // The executable keeps preferences in a file of the data folder; a test keeps them in
  // memory, fresh for every engine, so no run sees another's coins or choices.
  engine_->add_system(engine::Preferences::in_memory(engine_->log()));
}

Probe& WorldTest::add_probe(const std::string& label, engine::SceneObject* parent) {
  engine::SceneObject& o = engine_->create_object(label, parent);
  return o.add_component<Probe>(label);
}

// The environment variable wins over the path compiled in, so a built test can be pointed at
// another content folder.
std::filesystem::path WorldTest::game_assets() {
  const char* env = std::getenv("SB_ASSETS_DIR");
  return env ? std::filesystem::path(env) : std::filesystem::path(SB_ASSETS_DIR);
}

TempAssets::TempAssets() {
  std::random_device rd;
  // Two random numbers in the name keep test processes running side by side out of each other's
  // folders.
  root_ = std::filesystem::temp_directory_path() /
          ("sb_assets_" + std::to_string(rd()) + "_" + std::to_string(rd()));
  std::filesystem::create_directories(root_);
}

TempAssets::~TempAssets() {
  // Taking an error code keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(root_, ec);
}

// Missing parent folders are made first, and writing the same relative path again replaces the
// file. Binary mode keeps line endings as given.
void TempAssets::write(const std::string& relative, const std::string& text) {
  const auto path = root_ / relative;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

}  // namespace testing_support
