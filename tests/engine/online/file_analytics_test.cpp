// Analytics: the event log, and delivery to an endpoint on loopback that is up, down, or
// comes up later, without losing an event.

#include "engine/platform/file_analytics.h"

#include <gtest/gtest.h>

#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/online/loopback_server.h"
#include "engine/online/online_test_util.h"
#include "engine/platform/web_request.h"
#include "support/world_fixture.h"

namespace {

using engine::FileAnalytics;
using engine::Json;
using online_test::LoopbackServer;
using online_test::poll_until;

// Records events through the analytics service and checks both what lands on disk and what reaches
// a real HTTP endpoint on loopback. Each event goes to a lasting log, and with an endpoint set
// also to a pending file that is emptied as posts are accepted. Retry waits run on a clock set by
// hand, but the posts take real time, so tests poll the web system until they finish. Reading a
// file back parses every line, so a half-written one throws and fails the test.
std::vector<Json> read_lines(const std::filesystem::path& path) {
  std::vector<Json> out;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);)
    out.push_back(Json::parse(line));
  return out;
}

// An endpoint that keeps what it was sent, and can be told to refuse.
class Collector {
 public:
  // Port 0 takes any free port. A given port lets a test bring the endpoint up at an address that
  // refused connections earlier. The route is added before the server starts, and its handler runs
  // on the server's thread.
  explicit Collector(int port = 0) : server_(port) {
    server_.http().Post("/collect", [this](const httplib::Request& req, httplib::Response& res) {
      // Held for the whole handler, so the test thread sees a batch either fully recorded or not
      // at all, and refuse() cannot take effect halfway through one.
      std::lock_guard lock(mutex_);
      // A refused batch is not recorded, so names() lists accepted events only and a correct retry
      // does not look like a duplicate.
      if (refuse_) {
        res.status = 503;
        return;
      }
      const Json doc = Json::parse(req.body);
      // One entry per accepted post, holding its number of events, so a test can see how the queue
      // was split.
      batches_.push_back(doc["events"].size());
      for (const Json& e : doc["events"])
        names_.push_back(e["event"].get<std::string>());
    });
    server_.start();
  }
  std::string url() const { return server_.url("/collect"); }
  void refuse(bool on) {
    std::lock_guard lock(mutex_);
    refuse_ = on;
  }
  std::vector<std::string> names() {
    std::lock_guard lock(mutex_);
    return names_;
  }
  std::vector<size_t> batches() {
    std::lock_guard lock(mutex_);
    return batches_;
  }

 private:
  LoopbackServer server_;
  std::mutex mutex_;
  bool refuse_ = false;
  std::vector<std::string> names_;
  std::vector<size_t> batches_;
};

class AnalyticsTest : public ::testing::Test {
 protected:
  // Every call opens the same directory, so a second object picks up what an earlier one left,
  // like a later run of the game. The zero send interval lets update() post at once; after a
  // failure the wait starts at 5 s and may grow to 20 s.
  std::unique_ptr<FileAnalytics> make(const std::string& endpoint, size_t batch_size = 50) {
    engine::AnalyticsConfig config;
    config.endpoint = endpoint;
    config.batch_size = batch_size;
    config.send_interval_seconds = 0;
    config.retry_seconds = 5;
    config.max_retry_seconds = 20;
    return std::make_unique<FileAnalytics>(dir_.root(), config, &web_, [this] { return now_; });
  }
  // Updates and polls until nothing is on its way.
  void deliver(FileAnalytics& analytics) {
    analytics.update();
    // A failed ASSERT leaves only this helper, not the test that called it, so the checks after
    // deliver() still run.
    ASSERT_TRUE(poll_until(web_, [&] { return !analytics.sending(); }));
  }
  // Reads the file and not the service's own count, so tests can check that disk and memory agree.
  std::vector<std::string> pending_names(const FileAnalytics& analytics) {
    std::vector<std::string> out;
    for (const Json& j : read_lines(analytics.pending_path()))
      out.push_back(j["event"].get<std::string>());
    return out;
  }

  testing_support::TempAssets dir_;
  // Belongs to the fixture, so it outlives the services made inside a test and can still hold a
  // request whose sender is gone.
  engine::WebRequestSystem web_{online_test::test_web_config()};
  double now_ = 1000;
};

TEST_F(AnalyticsTest, EachEventIsOneJsonLineWithItsTypedValues) {
  auto analytics = make("");
  analytics->record_event("X_Level_Start", {{"level_number", 3}});
  analytics->record_event("X_Mixed", {{"f", 2.5f}, {"s", std::string("street")}, {"i", -4}});
  analytics->record_event("X_Bare");
  const std::vector<Json> lines = read_lines(analytics->log_path());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["event"], "X_Level_Start");
  EXPECT_EQ(lines[0]["params"]["level_number"], 3);
  EXPECT_TRUE(lines[1]["params"]["i"].is_number_integer());
  EXPECT_EQ(lines[1]["params"]["i"], -4);
  // 2.5 has an exact binary form, so the float survives the trip through text and can be compared
  // for equality.
  EXPECT_EQ(lines[1]["params"]["f"].get<double>(), 2.5);
  EXPECT_EQ(lines[1]["params"]["s"], "street");
  EXPECT_TRUE(lines[2]["params"].empty());
  EXPECT_EQ(lines[0]["time"].get<std::string>().size(), 20u);  // 2024-01-02T03:04:05Z
  EXPECT_FALSE(std::filesystem::exists(analytics->pending_path())) << "no endpoint, no queue";
}

TEST_F(AnalyticsTest, AReachableEndpointGetsEveryEventInBatches) {
  Collector collector;
  auto analytics = make(collector.url(), 2);
  for (const char* name : {"a", "b", "c"})
    analytics->record_event(name);
  EXPECT_EQ(analytics->pending_count(), 3u);
  deliver(*analytics);
  deliver(*analytics);
  EXPECT_EQ(collector.names(), (std::vector<std::string>{"a", "b", "c"}));
  // With a batch size of 2, three events need two posts: a and b together, then c alone.
  EXPECT_EQ(collector.batches(), (std::vector<size_t>{2, 1}));
  EXPECT_EQ(analytics->pending_count(), 0u);
  EXPECT_TRUE(pending_names(*analytics).empty());
  EXPECT_EQ(read_lines(analytics->log_path()).size(), 3u) << "the log keeps sent events";
}

TEST_F(AnalyticsTest, EventsWaitOnDiskWhileTheEndpointIsDownThenGo) {
  engine::LogCapture log;
  const int port = online_test::closed_port();
  auto analytics = make("http://127.0.0.1:" + std::to_string(port) + "/collect");
  analytics->record_event("first");
  analytics->record_event("second");
  deliver(*analytics);
  // The refused connection ends the post but takes nothing off the queue: both events are still
  // counted and still in the file.
  EXPECT_EQ(analytics->pending_count(), 2u);
  EXPECT_EQ(pending_names(*analytics), (std::vector<std::string>{"first", "second"}));
  EXPECT_TRUE(log.contains("2 events kept to send later"));

  Collector collector(port);  // the endpoint comes up on the same address
  analytics->record_event("third");
  // The failure at 1000 put the next try at 1005. At 1004 nothing is sent, even though a new event
  // has just been recorded; one second later the wait is over.
  now_ += 4;  // not yet time to try again
  analytics->update();
  EXPECT_FALSE(analytics->sending());
  now_ += 1;
  deliver(*analytics);
  // The queue keeps its order across the failure, with the newer event behind the ones that
  // waited.
  EXPECT_EQ(collector.names(), (std::vector<std::string>{"first", "second", "third"}));
  EXPECT_EQ(analytics->pending_count(), 0u);
  EXPECT_TRUE(log.contains("sending works again"));
}

TEST_F(AnalyticsTest, RefusedBatchesAreKeptAndRetriedLaterEachTime) {
  Collector collector;
  collector.refuse(true);
  auto analytics = make(collector.url());
  analytics->record_event("kept");
  deliver(*analytics);  // refused: retry in 5 s
  now_ += 5;
  deliver(*analytics);  // refused again: retry in 10 s
  // The refusals came at 1000 and 1005, so the next try is due at 1015. The clock now reads 1014,
  // where a wait that had stayed at 5 s would already have sent.
  now_ += 9;
  analytics->update();
  EXPECT_FALSE(analytics->sending()) << "the wait doubles after each failure";
  collector.refuse(false);
  now_ += 1;
  deliver(*analytics);
  EXPECT_EQ(collector.names(), (std::vector<std::string>{"kept"}));
}

TEST_F(AnalyticsTest, EventsRecordedWhileAPostIsOnItsWayAreNotLost) {
  Collector collector;
  auto analytics = make(collector.url());
  analytics->record_event("one");
  analytics->update();
  ASSERT_TRUE(analytics->sending());
  // This event joins the queue after the post was made up. When the answer arrives only the events
  // that were sent may be removed; clearing the whole queue would lose this one.
  analytics->record_event("two");
  ASSERT_TRUE(poll_until(web_, [&] { return !analytics->sending(); }));
  EXPECT_EQ(pending_names(*analytics), (std::vector<std::string>{"two"}));
  deliver(*analytics);
  EXPECT_EQ(collector.names(), (std::vector<std::string>{"one", "two"}));
}

TEST_F(AnalyticsTest, ALaterRunSendsWhatAnEarlierRunLeft) {
  const std::string down = "http://127.0.0.1:" + std::to_string(online_test::closed_port()) + "/c";
  {
    auto first_run = make(down);
    first_run->record_event("left_1");
    first_run->record_event("left_2");
    first_run->update();  // closes while the post is on its way
  }
  // A crash while appending left half a line at the end.
  std::ofstream(dir_.root() / "analytics_pending.jsonl", std::ios::app) << R"({"event":"cut)";

  engine::LogCapture log;
  Collector collector;
  auto second_run = make(collector.url());
  EXPECT_EQ(second_run->pending_count(), 2u);
  EXPECT_TRUE(log.contains("analytics_pending.jsonl:3: not an event"));
  deliver(*second_run);
  EXPECT_EQ(collector.names(), (std::vector<std::string>{"left_1", "left_2"}));
  poll_until(web_, [&] { return web_.in_flight() == 0; });  // the first run's late answer
  // The first run's failed post may be answered only now, after its sender was destroyed. That
  // answer must not put events back into the second run's queue.
  EXPECT_EQ(second_run->pending_count(), 0u);
}

TEST_F(AnalyticsTest, AWholeEventWhoseNewlineWasCutOffKeepsTheNextEventApart) {
  const std::string down = "http://127.0.0.1:" + std::to_string(online_test::closed_port()) + "/c";
  // A crash after the closing brace of the last line, before its newline.
  std::ofstream(dir_.root() / "analytics_pending.jsonl", std::ios::binary)
      << R"({"event":"whole","time":"2026-01-01T00:00:00Z","params":{}})";
  {
    auto run = make(down);
    // A last line without its newline still counts as an event if it parses.
    EXPECT_EQ(run->pending_count(), 1u);
    // Appending straight after the closing brace would put two objects on one line, which no
    // longer parses, and both events would be lost. The line break has to be supplied first.
    run->record_event("next");
  }
  auto later = make(down);
  EXPECT_EQ(pending_names(*later), (std::vector<std::string>{"whole", "next"}));
}

TEST_F(AnalyticsTest, ConfigFileOverridesTheDefaults) {
  engine::LogCapture log;
  const auto c = engine::AnalyticsConfig::from_json(
      Json::parse(R"({"endpoint": "http://127.0.0.1:9/x", "batch_size": 0, "retry_seconds": "x"})"),
      engine::Logger::current());
  EXPECT_EQ(c.endpoint, "http://127.0.0.1:9/x");
  // Zero is raised to 1, because a batch of no events could never empty the queue.
  EXPECT_EQ(c.batch_size, 1u);
  EXPECT_EQ(c.retry_seconds, engine::AnalyticsConfig{}.retry_seconds);
  EXPECT_TRUE(log.contains("config/analytics.json:/retry_seconds: expected a number"));
}

}  // namespace
