#pragma once
// The log file of one run: every line the engine's logger writes also goes to a new file in
// the data folder's logs/ subfolder, so a player's report can come with what the game said.
// Each run writes its own file (named by its start time and process, so two games running at
// once never write into one file) and only the newest few are kept.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/core/engine.h"

namespace engine {

class RunLog : public EngineSystem {
 public:
  static constexpr std::string_view kFolderName = "logs";
  static constexpr std::string_view kFilePrefix = "streetbrawl-";
  static constexpr std::string_view kFileSuffix = ".log";
  // This run's file and the newest ones before it.
  static constexpr int kKeptFiles = 5;

  // Opens this run's file in `data_dir`/logs, removes the oldest run logs beyond kKeptFiles
  // and says on the log where the file is. Null, after logging why, when the file cannot be
  // made: the game then runs with its log on standard error only.
  static std::unique_ptr<RunLog> open(Logger& log, const std::filesystem::path& data_dir);

  ~RunLog() override;
  RunLog(const RunLog&) = delete;
  RunLog& operator=(const RunLog&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  RunLog(Logger& log, std::filesystem::path path, std::FILE* file);
  void write(const LogLine& line);

  Logger& log_;
  std::filesystem::path path_;
  std::FILE* file_;
  int sink_id_ = 0;
};

}  // namespace engine
