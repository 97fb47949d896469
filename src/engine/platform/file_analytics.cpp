#include "engine/platform/file_analytics.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/platform/online_config.h"
#include "engine/platform/web_request.h"

namespace engine {

namespace {

std::string utc_timestamp() {
  const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  gmtime_r(&t, &tm);
  char text[32];
  std::strftime(text, sizeof(text), "%Y-%m-%dT%H:%M:%SZ", &tm);
  return text;
}

Json value_json(const AnalyticsValue& v) {
  return std::visit([](const auto& x) { return Json(x); }, v);
}

}  // namespace

AnalyticsConfig AnalyticsConfig::from_json(const Json& json, Logger& log) {
  AnalyticsConfig c;
  const ConfigReader r(json, "config/analytics.json", log);
  r.read("endpoint", c.endpoint);
  r.read("batch_size", c.batch_size);
  r.read("send_interval_seconds", c.send_interval_seconds);
  r.read("retry_seconds", c.retry_seconds);
  r.read("max_retry_seconds", c.max_retry_seconds);
  c.batch_size = std::max<size_t>(1, c.batch_size);
  return c;
}

FileAnalytics::FileAnalytics(std::filesystem::path data_dir, AnalyticsConfig config,
                             WebRequestSystem* web, Now now)
    : data_dir_(std::move(data_dir)),
      config_(std::move(config)),
      web_(web),
      now_(std::move(now)),
      self_(std::make_shared<FileAnalytics*>(this)) {
  if (!now_) now_ = [] { return 0.0; };
  std::error_code ec;
  std::filesystem::create_directories(data_dir_, ec);
  if (ec) {
    Logger::current().error("analytics: cannot create " + data_dir_.string() + ": " + ec.message() +
                            "; events are kept in memory only");
  }
  retry_delay_ = config_.retry_seconds;
  if (!config_.endpoint.empty()) load_pending();
}

FileAnalytics::~FileAnalytics() {
  *self_ = nullptr;  // a post still under way stays pending on disk for the next run
}

void FileAnalytics::record_event(std::string_view name, const AnalyticsParams& params) {
  Json event = Json::object();
  event["event"] = std::string(name);
  event["time"] = utc_timestamp();
  Json fields = Json::object();
  for (const AnalyticsParam& p : params)
    fields[p.key] = value_json(p.value);
  event["params"] = std::move(fields);
  // Replacement of invalid UTF-8 keeps a badly encoded name from throwing or losing the event.
  const std::string line = event.dump(-1, ' ', false, Json::error_handler_t::replace);
  append_line(log_path(), line);
  if (config_.endpoint.empty()) return;
  pending_.push_back(line);
  append_line(pending_path(), line);
}

void FileAnalytics::append_line(const std::filesystem::path& path, const std::string& line) {
  std::ofstream out(path, std::ios::app | std::ios::binary);
  out << line << '\n';
  out.flush();
  if (!out) {
    Logger::current().once(LogLevel::kError, "analytics:" + path.string(),
                           "analytics: cannot write " + path.string());
  }
}

void FileAnalytics::load_pending() {
  std::ifstream in(pending_path(), std::ios::binary);
  if (!in) return;
  std::string line;
  int number = 0;
  size_t skipped = 0;
  bool unterminated = false;
  while (std::getline(in, line)) {
    ++number;
    // A last line without its newline (a write cut short) would swallow the next event
    // appended to the file; the rewrite below ends it.
    unterminated = in.eof();
    if (line.empty()) continue;
    const Json j = Json::parse(line, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded() || !j.is_object()) {
      // A line cut short by a crash: it cannot be sent, and analytics.jsonl still has it.
      Logger::current().warning("analytics: " + pending_path().string() + ":" +
                                std::to_string(number) + ": not an event; left out");
      ++skipped;
      continue;
    }
    pending_.push_back(line);
  }
  if (skipped > 0 || unterminated) rewrite_pending();
  if (!pending_.empty()) {
    Logger::current().info("analytics: " + std::to_string(pending_.size()) +
                           " events from an earlier run are waiting to be sent");
  }
}

void FileAnalytics::rewrite_pending() {
  // Written aside and renamed over, so that a crash leaves the old or the new list, whole.
  const std::filesystem::path tmp = pending_path().string() + ".tmp";
  {
    std::ofstream out(tmp, std::ios::trunc | std::ios::binary);
    for (const std::string& line : pending_)
      out << line << '\n';
    out.flush();
    if (!out) {
      Logger::current().error("analytics: cannot write " + tmp.string());
      return;
    }
  }
  std::error_code ec;
  std::filesystem::rename(tmp, pending_path(), ec);
  if (ec) Logger::current().error("analytics: cannot replace " + pending_path().string());
}

void FileAnalytics::update() {
  if (config_.endpoint.empty() || !web_ || in_flight_ > 0 || pending_.empty()) return;
  if (now_() < next_attempt_) return;
  send_batch();
}

void FileAnalytics::send_batch() {
  const size_t count = std::min(pending_.size(), config_.batch_size);
  std::string body = R"({"events":[)";
  for (size_t i = 0; i < count; ++i) {
    if (i > 0) body += ',';
    body += pending_[i];
  }
  body += "]}";
  in_flight_ = count;
  std::weak_ptr<FileAnalytics*> self = self_;
  web_->post(config_.endpoint, std::move(body), "application/json",
             [self, count](const WebResponse& r) {
               if (auto alive = self.lock(); alive && *alive) {
                 (*alive)->batch_answered(count, r.ok, r.error);
               }
             });
}

void FileAnalytics::batch_answered(size_t count, bool ok, const std::string& error) {
  in_flight_ = 0;
  if (!ok) {
    if (!failing_) {
      Logger::current().warning("analytics: sending failed (" + error + "); " +
                                std::to_string(pending_.size()) + " events kept to send later");
    }
    failing_ = true;
    next_attempt_ = now_() + retry_delay_;
    retry_delay_ = std::min(retry_delay_ * 2, config_.max_retry_seconds);
    return;
  }
  if (failing_) Logger::current().info("analytics: sending works again");
  failing_ = false;
  retry_delay_ = config_.retry_seconds;
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(count));
  rewrite_pending();
  next_attempt_ = now_() + config_.send_interval_seconds;
}

}  // namespace engine
