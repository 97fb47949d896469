#pragma once
// A test fixture with a fresh engine on a simulated clock (60 frames a second, seed 1), its log
// captured instead of printed, and helpers to step it and to look at what happened.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "game_types.h"
#include "support/probe.h"

namespace testing_support {

class WorldTest : public ::testing::Test {
 protected:
  WorldTest() { make_engine({}); }

  // Replaces the engine; `assets` empty means no content folder.
  void make_engine(const std::filesystem::path& assets, double frame_seconds = 1.0 / 60.0,
                   uint64_t seed = 1);

  // Plugs in the services the game runs on (physics, animation, preferences in memory), as
  // the executable does; headless unless `options` ask for a window.
  void install_game_systems(const game::GameSystemsOptions& options = {});

  engine::Engine& world() { return *engine_; }
  Journal& journal() { return engine_->statics<Journal>(); }
  engine::LogCapture& log() { return *capture_; }
  void step(int frames = 1) { engine_->run_frames(frames); }
  void step_seconds(double seconds) { engine_->run_seconds(seconds); }

  // An object with a Probe labelled `label`.
  Probe& add_probe(const std::string& label, engine::SceneObject* parent = nullptr);

  // The game's own content folder.
  static std::filesystem::path game_assets();

 private:
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::LogCapture> capture_;
};

// A content folder made for one test, removed afterwards.
class TempAssets {
 public:
  TempAssets();
  ~TempAssets();
  TempAssets(const TempAssets&) = delete;
  TempAssets& operator=(const TempAssets&) = delete;
  void write(const std::string& relative, const std::string& text);
  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
};

}  // namespace testing_support
