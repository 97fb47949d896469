// The analytics pending file is read back at start-up after whatever happened to the last run
// (a crash mid-line, a full disk, a hand edit): any bytes keep the lines that are events, drop
// the rest with a log line, and leave a file the next start reads the same way.

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/platform/file_analytics.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::Logger::current().set_stderr(false);
    return true;
  }();
  (void)quiet;
  engine::AnalyticsConfig config;
  config.endpoint = "http://127.0.0.1:9/collect";  // only its presence matters: nothing is sent
  const std::filesystem::path folder = fuzz::scratch_folder() / "analytics";
  std::filesystem::remove_all(folder);
  fuzz::write_file("analytics/analytics_pending.jsonl", fuzz::as_text(data, size));
  size_t kept = 0;
  {
    engine::FileAnalytics analytics(folder, config, nullptr, {});
    kept = analytics.pending_count();
    analytics.record_event("fuzz_event", {{"level", 3}});
    analytics.update();
  }
  // What the first start kept (and the event it added), the second start reads back whole.
  engine::FileAnalytics again(folder, config, nullptr, {});
  if (again.pending_count() != kept + 1) std::abort();
  return 0;
}
