#pragma once
// The executable's command line.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct CommandLine {
  bool headless = false;
  std::optional<int> frames;
  std::optional<double> seconds;
  std::optional<std::string> scene;
  std::optional<int> level;  // the level a level scene plays, numbered from 1
  std::optional<uint64_t> seed;
  std::optional<std::string> data_dir;
  std::optional<std::string> assets_dir;
  std::optional<std::string> screenshot;
  // Windowed runs: the window's size in pixels (screenshots of phone and tablet shapes).
  std::optional<int> window_width;
  std::optional<int> window_height;
  std::optional<std::string> input_script;
  std::optional<std::string> record;  // write every input event of the run as a script
  std::optional<std::string> report;  // write the run's result as JSON when it stops
  bool bot = false;                   // the level bot plays
  bool fixed_steps = false;           // a window's game clock steps as a headless run's does
  bool development = false;
  bool help = false;
  bool version = false;
};

struct ParseResult {
  CommandLine options;
  std::string error;  // empty when the line was understood
};

ParseResult parse_command_line(const std::vector<std::string>& args);
std::string usage_text();

}  // namespace app
