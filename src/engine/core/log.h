#pragma once
// Logging with levels. Each engine instance owns a Logger and makes it current while it lives,
// so "logged once" bookkeeping starts fresh for every engine (and every test).

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace engine {

enum class LogLevel { kDebug = 0, kInfo = 1, kWarning = 2, kError = 3 };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Logger {
 public:
  using Sink = std::function<void(const LogLine&)>;

  Logger();

  void write(LogLevel level, std::string_view text);
  void debug(std::string_view text) { write(LogLevel::kDebug, text); }
  void info(std::string_view text) { write(LogLevel::kInfo, text); }
  void warning(std::string_view text) { write(LogLevel::kWarning, text); }
  void error(std::string_view text) { write(LogLevel::kError, text); }
  // Writes `text` the first time `key` is seen by this logger and never again.
  void once(LogLevel level, std::string_view key, std::string_view text);
  void once(LogLevel level, std::string_view text) { once(level, text, text); }

  // Debug lines are written only in development builds.
  void set_development(bool on) { development_ = on; }
  bool development() const { return development_; }
  void set_min_level(LogLevel level) { min_level_ = level; }
  // Standard error is the default sink; tests switch it off and capture lines instead.
  void set_stderr(bool on) { to_stderr_ = on; }
  int add_sink(Sink sink);
  void remove_sink(int id);

  // The logger of the engine that is running, or a process-wide default one.
  static Logger& current();
  static void push_current(Logger* logger);
  static void pop_current(Logger* logger);

 private:
  bool development_ = false;
  bool to_stderr_ = true;
  LogLevel min_level_ = LogLevel::kDebug;
  std::unordered_set<std::string> once_keys_;
  std::vector<std::pair<int, Sink>> sinks_;
  int next_sink_id_ = 1;
};

// Collects every line written while it lives; for tests.
class LogCapture {
 public:
  explicit LogCapture(Logger& logger = Logger::current());
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& lines() const { return lines_; }
  bool contains(std::string_view fragment) const;
  int count(std::string_view fragment) const;
  void clear() { lines_.clear(); }

 private:
  Logger& logger_;
  int sink_id_;
  std::vector<LogLine> lines_;
};

const char* log_level_name(LogLevel level);

}  // namespace engine
