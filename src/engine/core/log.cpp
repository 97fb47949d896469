/*
 * Filters log lines by level, then sends them to standard error and to the registered sinks in the
 * order they were added. A process-wide stack decides which logger is current, with a fallback
 * while it is empty; it holds bare pointers, so a logger must be popped before it is destroyed.
 * LogCapture is a sink that stores lines until its destructor removes it.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {
std::vector<Logger*>& current_stack() {
  static std::vector<Logger*> stack;
  return stack;
}
}  // namespace

const char* log_level_name(LogLevel level) {
  switch (level) {
    case LogLevel::kDebug:
      return "debug";
    case LogLevel::kInfo:
      return "info";
    case LogLevel::kWarning:
      return "warning";
    case LogLevel::kError:
      return "error";
  }
  return "?";
}

Logger::Logger() = default;

void Logger::write(LogLevel level, std::string_view text) {
  if (level < min_level_) return;
  if (level == LogLevel::kDebug && !development_) return;
  const LogLine line{level, std::string(text)};
  if (to_stderr_) {
    std::fprintf(stderr, "[%s] %s\n", log_level_name(level), line.text.c_str());
  }
  // A sink may remove itself while we deliver; iterate over a copy.
  const auto sinks = sinks_;
  for (const auto& [id, sink] : sinks)
    sink(line);
}

void Logger::once(LogLevel level, std::string_view key, std::string_view text) {
  // emplace() tells whether the key was new. The key is spent even if write() then drops the line
  // for its level.
  if (!once_keys_.emplace(key).second) return;
  write(level, text);
}

int Logger::add_sink(Sink sink) {
  const int id = next_sink_id_++;
  sinks_.emplace_back(id, std::move(sink));
  return id;
}

void Logger::remove_sink(int id) {
  std::erase_if(sinks_, [id](const auto& entry) { return entry.first == id; });
}

Logger& Logger::current() {
  static Logger fallback;
  auto& stack = current_stack();
  return stack.empty() ? fallback : *stack.back();
}

void Logger::push_current(Logger* logger) {
  current_stack().push_back(logger);
}

void Logger::pop_current(Logger* logger) {
  auto& stack = current_stack();
  // Searches from the top, so loggers may be popped out of order: with A then B pushed, popping A
  // leaves B current. base() points one past the reverse iterator's element, hence the next().
  auto it = std::find(stack.rbegin(), stack.rend(), logger);
  if (it != stack.rend()) stack.erase(std::next(it).base());
}

LogCapture::LogCapture(Logger& logger)
    : logger_(logger),
      sink_id_(logger.add_sink([this](const LogLine& line) { lines_.push_back(line); })) {}

LogCapture::~LogCapture() {
  logger_.remove_sink(sink_id_);
}

bool LogCapture::contains(std::string_view fragment) const {
  return count(fragment) > 0;
}

int LogCapture::count(std::string_view fragment) const {
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& line) {
    return line.text.find(fragment) != std::string::npos;
  }));
}

}  // namespace engine
