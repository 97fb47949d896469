#pragma once
// Analytics kept as JSON lines in the data directory, and sent on to a collecting endpoint
// when one is configured (assets/config/analytics.json).
//
//   analytics.jsonl          every event ever recorded, one JSON object a line, appended
//   analytics_pending.jsonl  the events not yet accepted by the endpoint (only with an endpoint)
//
// An event line: {"event": NAME, "time": "YYYY-MM-DDTHH:MM:SSZ", "params": {KEY: VALUE, ...}}.
// Pending events are posted in batches as {"events": [LINE, ...]} (application/json); a 2xx
// answer removes exactly the batch from the pending file, anything else keeps it and tries
// again later, waiting longer after each failure. The pending file is read back at start-up,
// so events recorded offline, or left when the game closed, are sent in a later run. No event
// is ever dropped for being unsent.

#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/data/json.h"
#include "engine/platform/analytics_service.h"

namespace engine {

class WebRequestSystem;

struct AnalyticsConfig {
  std::string endpoint;               // empty: the file only
  size_t batch_size = 50;             // events in one post at most
  double send_interval_seconds = 10;  // between two posts that succeeded
  double retry_seconds = 15;          // after the first failure; doubled after each further one
  double max_retry_seconds = 600;

  static AnalyticsConfig from_json(const Json& json, Logger& log);
};

class FileAnalytics final : public AnalyticsService, public EngineSystem {
 public:
  // Seconds on a steady clock (install_online: the engine's real time).
  using Now = std::function<double()>;

  // `web` may be null (then nothing is sent) and must outlive this service when not.
  FileAnalytics(std::filesystem::path data_dir, AnalyticsConfig config, WebRequestSystem* web,
                Now now);
  ~FileAnalytics() override;

  void record_event(std::string_view name, const AnalyticsParams& params = {}) override;

  // Starts a post when one is due; called from begin_frame.
  void update();
  void begin_frame() override { update(); }

  size_t pending_count() const { return pending_.size(); }
  bool sending() const { return in_flight_ > 0; }
  std::filesystem::path log_path() const { return data_dir_ / "analytics.jsonl"; }
  std::filesystem::path pending_path() const { return data_dir_ / "analytics_pending.jsonl"; }

 private:
  void load_pending();
  void append_line(const std::filesystem::path& path, const std::string& line);
  void rewrite_pending();
  void send_batch();
  void batch_answered(size_t count, bool ok, const std::string& error);

  std::filesystem::path data_dir_;
  AnalyticsConfig config_;
  WebRequestSystem* web_;
  Now now_;
  std::deque<std::string> pending_;
  size_t in_flight_ = 0;  // events of the post under way
  double next_attempt_ = 0;
  double retry_delay_ = 0;
  bool failing_ = false;
  // Lets a late answer find out that this service is gone.
  std::shared_ptr<FileAnalytics*> self_;
};

}  // namespace engine
