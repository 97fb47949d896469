#pragma once
// The report of one run (--report FILE): what was played and how it ended, as a JSON document
// that tools compare and tabulate (tools/level-report). It holds only what a replay of the run
// reproduces: game time and frames, never the wall clock.
//
//   { "scene": "1", "level": 3, "seed": 7, "result": "won", "game_seconds": 92.4,
//     "level_seconds": 88.1, "frames": 5544, "layout": "Street Docks", "waves": 4,
//     "enemies": 17, "kills": 17, "coins_paid": 550, "fighter_hp": 64, "fighter_max_hp": 150,
//     "items_used": {"medic_kits": 0, "power_strikes": 0, "butt_kicks": 0},
//     "warnings": 0, "errors": 0 }
//
// "result" is "won" or "lost" once the level announced its end, else "running" (also for a
// scene that is not a level).

#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {
class Engine;
class Logger;
}  // namespace engine

namespace app {

// Counts the warnings and errors a run logs, from the moment it is made.
class LogTally {
 public:
  explicit LogTally(engine::Logger& logger);
  ~LogTally();
  LogTally(const LogTally&) = delete;
  LogTally& operator=(const LogTally&) = delete;

  int warnings() const { return warnings_; }
  int errors() const { return errors_; }

 private:
  engine::Logger& logger_;
  int sink_id_;
  int warnings_ = 0;
  int errors_ = 0;
};

struct RunIdentity {
  std::string scene;
  uint64_t seed = 1;
};

// The report's text for the run as it stands.
std::string run_report_json(engine::Engine& engine, const RunIdentity& run, const LogTally& log);

// Writes `text` to `path`; false with the reason in `error` when it cannot.
bool write_text_file(const std::filesystem::path& path, const std::string& text,
                     std::string& error);

}  // namespace app
