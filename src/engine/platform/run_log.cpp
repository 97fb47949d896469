#include "engine/platform/run_log.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <string>
#include <system_error>
#include <vector>

namespace engine {

namespace {

// "streetbrawl-20261225T101500Z-4242": names of one length up to the process number sort by
// start time.
std::string run_file_stem() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
  return std::string(RunLog::kFilePrefix) + stamp + "-" + std::to_string(::getpid());
}

// Creates this run's file, never opening one that exists: a second engine of the same process
// in the same second (tests, tools) gets "-2", so no run writes over another's log.
std::FILE* create_run_file(const std::filesystem::path& folder, std::filesystem::path& path) {
  const std::string stem = run_file_stem();
  for (int n = 1; n < 100; ++n) {
    path = folder /
           (stem + (n == 1 ? "" : "-" + std::to_string(n)) + std::string(RunLog::kFileSuffix));
    if (std::FILE* file = std::fopen(path.c_str(), "wx")) return file;
    if (errno != EEXIST) return nullptr;
  }
  return nullptr;
}

bool is_run_log(const std::filesystem::path& file) {
  const std::string name = file.filename().string();
  return name.starts_with(RunLog::kFilePrefix) && name.ends_with(RunLog::kFileSuffix);
}

// Removes the oldest run logs so that `keep` remain, the one just opened among them. Only
// files named like run logs are touched; whatever else a player put in the folder stays.
void remove_old_logs(const std::filesystem::path& folder, const std::filesystem::path& current,
                     int keep, Logger& log) {
  std::error_code ec;
  std::vector<std::filesystem::path> logs;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (entry.is_regular_file(ec) && is_run_log(entry.path()) && entry.path() != current) {
      logs.push_back(entry.path());
    }
  }
  std::sort(logs.begin(), logs.end());  // oldest first
  const std::size_t earlier_kept = static_cast<std::size_t>(std::max(keep - 1, 0));
  for (std::size_t i = 0; i + earlier_kept < logs.size(); ++i) {
    if (!std::filesystem::remove(logs[i], ec) && ec) {
      log.warning("log file: cannot remove the old log " + logs[i].string() + ": " + ec.message());
    }
  }
}

}  // namespace

std::unique_ptr<RunLog> RunLog::open(Logger& log, const std::filesystem::path& data_dir) {
  if (data_dir.empty()) {
    log.warning(
        "log file: no data folder (neither --data-dir, XDG_DATA_HOME nor HOME); "
        "this run's log goes to standard error only");
    return nullptr;
  }
  const std::filesystem::path folder = data_dir / kFolderName;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  std::filesystem::path path = folder;
  std::FILE* file = ec ? nullptr : create_run_file(folder, path);
  if (!file) {
    const std::string why = ec ? ec.message() : std::strerror(errno);
    log.error("log file: cannot write " + path.string() + ": " + why +
              "; this run's log goes to standard error only");
    return nullptr;
  }
  std::unique_ptr<RunLog> run_log(new RunLog(log, path, file));
  remove_old_logs(folder, path, kKeptFiles, log);
  log.info("log file: " + path.string());
  return run_log;
}

RunLog::RunLog(Logger& log, std::filesystem::path path, std::FILE* file)
    : log_(log), path_(std::move(path)), file_(file) {
  sink_id_ = log_.add_sink([this](const LogLine& line) { write(line); });
}

RunLog::~RunLog() {
  log_.remove_sink(sink_id_);
  std::fclose(file_);
}

void RunLog::write(const LogLine& line) {
  std::fprintf(file_, "[%s] %s\n", log_level_name(line.level), line.text.c_str());
  // Each line reaches the file at once, so the log of a run that crashes ends where it did.
  std::fflush(file_);
}

}  // namespace engine
