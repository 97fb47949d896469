// Web requests against servers started on loopback by each test.

#include "engine/platform/web_request.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>

#include "engine/data/asset_library.h"
#include "engine/online/loopback_server.h"
#include "engine/online/online_test_util.h"
#include "engine/online/test_images.h"
#include "support/probe.h"
#include "support/world_fixture.h"

namespace {

using engine::ImageResponse;
using engine::Reachability;
using engine::WebRequestSystem;
using engine::WebResponse;
using online_test::LoopbackServer;
using online_test::poll_until;
using online_test::test_web_config;

// These are 0xRRGGBB without alpha, so the decode test shifts them left by eight and adds 0xFF
// before comparing them with RGBA pixels.
constexpr uint32_t kRed = 0xE01010;
constexpr uint32_t kBlue = 0x1030E0;

// One server with every route the cases below need.
class WebRequestTest : public ::testing::Test {
 protected:
  // The routes are all registered before the server starts, so no request can arrive while the
  // table is still being filled.
  WebRequestTest() {
    auto& http = server_.http();
    http.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("hello, street", "text/plain");
    });
    http.Get("/old",
             [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
    http.Get("/loop",
             [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
    // This and the next route redirect out of HTTP; the client must refuse to follow instead of
    // reading a local file or opening an FTP connection.
    http.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("file:///etc/passwd");
    });
    http.Get("/to-ftp", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("ftp://127.0.0.1/x");
    });
    http.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      // 256 KiB is four times the 65536 bytes that the error texts below name as the cap.
      res.set_content(std::string(256 * 1024, 'x'), "text/plain");
    });
    http.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
      // A chunked body announces no length, so the cap can only be enforced by counting what
      // arrives. The provider is called again with the growing offset, and 64 blocks of 16 KiB
      // would make up the full 1 MiB.
      res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
        if (offset >= 1024 * 1024) {
          sink.done();
          return true;
        }
        const std::string block(16 * 1024, 'y');
        return sink.write(block.data(), block.size());
      });
    });
    http.Get("/trickle", [this](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("text/plain",
                                       [this](size_t offset, httplib::DataSink& sink) {
                                         // A byte every 50 ms: far under the low-speed limit, and
                                         // never done.
                                         if (server_.stopping() || offset > 400) return false;
                                         // One byte per 50 ms is about 20 bytes a second. Offsets
                                         // 0 to 400 would take some 20 seconds, after which the
                                         // provider returns false and breaks the body off; it does
                                         // the same as soon as the server is stopping, so shutdown
                                         // need not wait for the rest.
                                         std::this_thread::sleep_for(std::chrono::milliseconds(50));
                                         return sink.write("z", 1);
                                       });
    });
    http.Get("/image.jpg", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(online_test::make_two_colour_jpeg(32, 16, kRed, kBlue), "image/jpeg");
    });
    http.Get("/image.png", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(online_test::make_png(5, 3, 0x20A040FF), "image/png");
    });
    http.Get("/half.jpg", [](const httplib::Request&, httplib::Response& res) {
      const std::string full = online_test::make_two_colour_jpeg(64, 64, kRed, kBlue);
      // The first half still starts with a valid JPEG header, so the failure has to come from the
      // missing data and not from an unknown format.
      res.set_content(full.substr(0, full.size() / 2), "image/jpeg");
    });
    http.Get("/garbage.jpg", [](const httplib::Request&, httplib::Response& res) {
      std::string junk;
      // The bytes run from 0 to 250 and the first is 0, so the data carries neither the JPEG nor
      // the PNG signature, and it is the same on every run.
      for (int i = 0; i < 4000; ++i)
        junk.push_back(static_cast<char>((i * 7919) % 251));
      res.set_content(junk, "image/jpeg");
    });
    http.Get("/huge.png", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(online_test::make_png(300, 200, 0xFFFFFFFF), "image/png");
    });
    http.Get("/counted", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content("counted", "text/plain");
      // Counted on the server's side when the request is handled, which tells a test that the
      // request went out without asking the client.
      ++answered_;
    });
    http.Get("/banner.png", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(online_test::make_png(320, 180, 0x102030FF), "image/png");
    });
    http.Get("/wide.png", [](const httplib::Request&, httplib::Response& res) {
      // 641 x 8 is only 5128 pixels, far fewer than the 57600 of the banner above, so it can be
      // refused for its width but not for its pixel count.
      res.set_content(online_test::make_png(641, 8, 0x102030FF), "image/png");
    });
    http.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
      // Header and body come back in one string, so a single comparison checks both.
      res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
    });
    server_.start();
  }

  // Makes the asynchronous call look synchronous: it starts the request, then polls until the
  // handler has filled `out`. If polling gives up, the expectation fails with the address and an
  // empty response is returned, so the calling test can go on to its own checks.
  WebResponse get(const std::string& url, WebRequestSystem& web) {
    std::optional<WebResponse> out;
    web.get_text(url, [&](const WebResponse& r) { out = r; });
    EXPECT_TRUE(poll_until(web, [&] { return out.has_value(); })) << url;
    return out.value_or(WebResponse{});
  }

  ImageResponse get_image(const std::string& url, WebRequestSystem& web) {
    std::optional<ImageResponse> out;
    web.get_image(url, [&](const ImageResponse& r) { out = r; });
    EXPECT_TRUE(poll_until(web, [&] { return out.has_value(); })) << url;
    return out.value_or(ImageResponse{});
  }

  LoopbackServer server_;
  // Written on a server thread and read on the test's thread, hence atomic.
  std::atomic<int> answered_{0};
};

TEST_F(WebRequestTest, GetsTextAndFollowsRedirects) {
  WebRequestSystem web(test_web_config());
  for (const char* path : {"/hello", "/old"}) {
    const WebResponse r = get(server_.url(path), web);
    EXPECT_TRUE(r.ok) << path << ": " << r.error;
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "hello, street");
    // The response reports the address that finally answered, so a request for /old must come back
    // naming /hello.
    EXPECT_EQ(r.url, server_.url("/hello"));
    EXPECT_EQ(r.error, "");
  }
  EXPECT_EQ(web.in_flight(), 0u);
}

struct FailingGet {
  const char* name;
  std::string (*url)(const LoopbackServer&);
  const char* error_fragment;
};

TEST_F(WebRequestTest, BadServersEndInAnErrorText) {
  const std::string closed_url =
      "http://127.0.0.1:" + std::to_string(online_test::closed_port()) + "/x";
  // A fragment may leave out its first letter so that it matches either capitalisation: "onnect"
  // is found in both "Connect" and "connect". A bar separates alternatives, of which one is
  // enough.
  const struct {
    const char* name;
    std::string url;
    const char* error_fragment;
  } cases[] = {
      {"not found", server_.url("/nothing-here"), "HTTP 404"},
      {"refused", closed_url, "onnect"},
      {"body over the cap", server_.url("/big"), "larger than 65536 bytes"},
      {"chunked body over the cap", server_.url("/big-chunked"), "larger than 65536 bytes"},
      // A loaded machine may let the whole-request timeout strike before the low-speed check:
      // either way the trickle is given up.
      {"slow trickle", server_.url("/trickle"), "ransfer|timed out"},
      {"redirect loop", server_.url("/loop"), "edirect"},
      {"redirect to a file", server_.url("/to-file"), "rotocol"},
      {"redirect to ftp", server_.url("/to-ftp"), "rotocol"},
      {"file address", "file:///etc/hostname", "rotocol"},
      {"not an address", "::not a url::", "GET ::not a url::"},
  };
  // One system serves the whole table, so a case also fails if an earlier error left the system
  // unable to carry the next request.
  WebRequestSystem web(test_web_config());
  for (const auto& c : cases) {
    const WebResponse r = get(c.url, web);
    EXPECT_FALSE(r.ok) << c.name;
    // Tries the fragments between the bars one after another. For "ransfer|timed out" the bar is
    // at 7, so it looks for "ransfer", then from 8 for "timed out"; start then becomes 18, past
    // the length of 17, and the loop ends.
    const auto names_the_cause = [&](std::string_view fragments) {
      for (size_t start = 0; start <= fragments.size();) {
        // Without a further bar find returns npos; clamping it to the length makes the last
        // fragment run to the end of the text.
        const size_t bar = std::min(fragments.find('|', start), fragments.size());
        if (r.error.find(fragments.substr(start, bar - start)) != std::string::npos) return true;
        start = bar + 1;
      }
      return false;
    };
    EXPECT_TRUE(names_the_cause(c.error_fragment)) << c.name << ": " << r.error;
    // The error has to name the address that was asked for, also when a redirect led somewhere
    // else.
    EXPECT_NE(r.error.find(c.url), std::string::npos) << c.name << ": the address is named";
  }
  // An HTTP error keeps its status beside the error text, unlike a request that got no answer,
  // which reports 0.
  EXPECT_EQ(get(server_.url("/nothing-here"), web).status, 404);
}

// There are two limits that can end a silent connection. Each config leaves only one of them able
// to strike in time, so neither can hide a failure of the other.
TEST_F(WebRequestTest, AServerThatNeverAnswersIsGivenUp) {
  online_test::SilentServer silent;
  engine::WebConfig only_total = test_web_config();
  only_total.low_speed_bytes_per_second = 0;  // no low-speed limit: the total timeout ends it
  engine::WebConfig only_low_speed = test_web_config();
  // A minute puts the total timeout out of the way, so the low-speed check has to end the request.
  only_low_speed.total_timeout_seconds = 60;
  for (const auto& [config, fragment] :
       {std::pair{only_total, "timed out"}, std::pair{only_low_speed, "too slow"}}) {
    WebRequestSystem web(config);
    const WebResponse r = get(silent.url("/never"), web);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.error.find(fragment), std::string::npos) << r.error;
  }
}

TEST_F(WebRequestTest, DecodesADownloadedJpegToItsSizeAndColours) {
  WebRequestSystem web(test_web_config());
  const ImageResponse r = get_image(server_.url("/image.jpg"), web);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.image.width, 32);
  EXPECT_EQ(r.image.height, 16);
  // The samples at x = 4 and x = 27 lie well inside their halves of the 32 pixels. JPEG is lossy
  // and smears colour across the edge at 16, so the comparison needs both the distance and the
  // tolerance.
  EXPECT_TRUE(online_test::close_colour(r.image.pixel_rgba(4, 8), kRed << 8 | 0xFF, 24))
      << std::hex << r.image.pixel_rgba(4, 8);
  EXPECT_TRUE(online_test::close_colour(r.image.pixel_rgba(27, 8), kBlue << 8 | 0xFF, 24))
      << std::hex << r.image.pixel_rgba(27, 8);

  const ImageResponse png = get_image(server_.url("/image.png"), web);
  ASSERT_TRUE(png.ok) << png.error;
  EXPECT_EQ(png.image.width, 5);
  // PNG is lossless, so the last pixel of the 5 x 3 image must match exactly, alpha included.
  EXPECT_EQ(png.image.pixel_rgba(4, 2), 0x20A040FFu);
}

TEST_F(WebRequestTest, BadImagesAreErrorsNotPictures) {
  engine::WebConfig config = test_web_config();
  // 256 lies between the 64 pixels of /half.jpg and the 300 of /huge.png, so the cut-off JPEG is
  // not turned away for its size first.
  config.image_limits.max_width = 256;
  WebRequestSystem web(config);
  // The first three cases arrive intact and fail as images. The last two fail as transfers, and
  // their HTTP or size error must reach the image handler instead of a complaint about the format.
  const struct {
    const char* path;
    const char* error_fragment;
  } cases[] = {
      {"/half.jpg", "cut short"},
      {"/garbage.jpg", "not a JPEG or PNG"},
      {"/huge.png", "300x200 pixels is larger than allowed"},
      {"/nothing.jpg", "HTTP 404"},
      {"/big", "larger than 65536 bytes"},
  };
  for (const auto& c : cases) {
    const ImageResponse r = get_image(server_.url(c.path), web);
    EXPECT_FALSE(r.ok) << c.path;
    // A failed response carries no picture at all, not even the part of /half.jpg that did arrive.
    EXPECT_TRUE(r.image.empty()) << c.path;
    EXPECT_NE(r.error.find(c.error_fragment), std::string::npos) << c.path << ": " << r.error;
  }
}

TEST_F(WebRequestTest, PostsABodyWithItsContentType) {
  WebRequestSystem web(test_web_config());
  std::optional<WebResponse> out;
  web.post(server_.url("/echo"), R"({"a":1})", "application/json",
           [&](const WebResponse& r) { out = r; });
  ASSERT_TRUE(poll_until(web, [&] { return out.has_value(); }));
  EXPECT_TRUE(out->ok) << out->error;
  EXPECT_EQ(out->body, R"(application/json|{"a":1})");
}

TEST_F(WebRequestTest, PollingNeverWaitsForTheServer) {
  online_test::SilentServer silent;
  WebRequestSystem web(test_web_config());
  bool called = false;
  web.get_text(silent.url("/x"), [&](const WebResponse&) { called = true; });
  for (int i = 0; i < 5; ++i)
    web.poll();
  // Five polls returned while the server has said nothing: none of them waited for it.
  EXPECT_FALSE(called);
  // The request is still open after the polls, so the handler was silent because no answer came
  // and not because the request had been dropped.
  EXPECT_EQ(web.in_flight(), 1u);
}

// The transfer goes on between frames, off the main loop: the server has answered before the
// game polled even once, and the poll that hands the answer out only calls the handler.
TEST_F(WebRequestTest, TransfersRunWithoutTheMainLoop) {
  WebRequestSystem web(test_web_config());
  std::optional<WebResponse> out;
  web.get_text(server_.url("/counted"), [&](const WebResponse& r) { out = r; });
  // Waits up to 5 seconds (500 times 10 ms) on the server's own counter. Calling poll here would
  // defeat the test, since it could be what moves the transfer on.
  for (int i = 0; i < 500 && answered_ == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(answered_, 1) << "nothing moved the transfer on without a poll";
  EXPECT_FALSE(out) << "handlers run only inside poll";
  ASSERT_TRUE(poll_until(web, [&] { return out.has_value(); }));
  EXPECT_TRUE(out->ok) << out->error;
  EXPECT_EQ(out->body, "counted");
}

TEST_F(WebRequestTest, ImagesAreLimitedToWhatThePromotionsShowWithAMargin) {
  engine::Logger quiet;
  quiet.set_stderr(false);
  const auto shipped =
      engine::read_file_text(std::filesystem::path(SB_ASSETS_DIR) / "config/web.json");
  ASSERT_TRUE(shipped);
  const engine::WebConfig from_file =
      engine::WebConfig::from_json(nlohmann::json::parse(*shipped), quiet);
  // The built-in defaults and the shipped file must agree on the image limits, so a change to one
  // has to be made in the other too.
  EXPECT_EQ(from_file.image_limits.max_width, engine::WebConfig().image_limits.max_width);
  EXPECT_EQ(from_file.image_limits.max_pixels, engine::WebConfig().image_limits.max_pixels);

  engine::WebConfig config = test_web_config();
  // Only the image limits come from the shipped file; timeouts and the body cap stay those of the
  // test config.
  config.image_limits = from_file.image_limits;
  WebRequestSystem web(config);
  const ImageResponse banner = get_image(server_.url("/banner.png"), web);
  EXPECT_TRUE(banner.ok) << banner.error;
  const ImageResponse wide = get_image(server_.url("/wide.png"), web);
  EXPECT_FALSE(wide.ok);
  EXPECT_NE(wide.error.find("641x8 pixels is larger than allowed"), std::string::npos)
      << wide.error;
}

TEST_F(WebRequestTest, CancelledRequestsNeverCallBack) {
  WebRequestSystem web(test_web_config());
  int calls = 0;
  const auto slow = web.get_text(server_.url("/trickle"), [&](const WebResponse&) { ++calls; });
  const auto quick = web.get_text(server_.url("/hello"), [&](const WebResponse&) { ++calls; });
  web.cancel(slow);
  web.cancel(quick);
  web.cancel(12345);  // unknown ids are ignored
  // Cancelling takes effect at once: the count is zero before any poll has run.
  EXPECT_EQ(web.in_flight(), 0u);
  bool later = false;
  // This later request serves as a time mark. When its answer is handed out, the cancelled /hello,
  // sent earlier to the same route, has had at least as long to finish, so a stray callback would
  // have shown up.
  web.get_text(server_.url("/hello"), [&](const WebResponse&) { later = true; });
  ASSERT_TRUE(poll_until(web, [&] { return later; }));
  EXPECT_EQ(calls, 0);
}

TEST_F(WebRequestTest, HandlersMayStartAndCancelRequests) {
  WebRequestSystem web(test_web_config());
  // Two racing requests: whichever answers first cancels the other (finished in the same poll
  // or not, it must stay silent) and starts a follow-up.
  std::vector<std::string> heard;
  // Both ids are filled in before either handler reads them, because handlers run only inside poll
  // and the first poll comes after the loop.
  engine::WebRequestId ids[2] = {};
  for (int i = 0; i < 2; ++i) {
    // The index is captured by value because each handler outlives its turn of the loop; the rest
    // is captured by reference and lives until the test ends.
    ids[i] = web.get_text(server_.url("/hello"), [&, i](const WebResponse& r) {
      heard.push_back(r.body);
      // 1 - i picks the other request: 0 cancels 1, and 1 cancels 0.
      web.cancel(ids[1 - i]);
      web.get_text(server_.url("/old"),
                   [&](const WebResponse& again) { heard.push_back("again: " + again.body); });
    });
  }
  // The follow-up is started inside the handler, so it is already counted when that poll returns
  // and the wait covers it as well.
  ASSERT_TRUE(poll_until(web, [&] { return web.in_flight() == 0; }));
  // Exactly one first answer and one follow-up: a second pair would mean that the cancelled
  // request still called back.
  EXPECT_EQ(heard, (std::vector<std::string>{"hello, street", "again: hello, street"}));
}

TEST_F(WebRequestTest, ProbeDecidesReachabilityAndIsCached) {
  double now = 100;
  engine::WebConfig config = test_web_config();
  config.reachability_url = server_.url("/hello");
  config.reachability_cache_seconds = 30;
  // The system reads its time from this lambda, so changing `now` ages the cached answer without
  // any real waiting.
  WebRequestSystem web(config, [&] { return now; });

  EXPECT_EQ(web.reachability(), Reachability::kUnknown);  // the probe has only started
  ASSERT_TRUE(poll_until(web, [&] { return web.reachability() != Reachability::kUnknown; }));
  EXPECT_TRUE(web.internet_reachable());

  server_.stop();
  // With a cache time of 30 seconds and a probe answered at 100, the answer still holds at 129 and
  // has expired at 131.
  now += 29;  // still fresh: no new probe, the answer stands
  EXPECT_EQ(web.reachability(), Reachability::kReachable);
  // Nothing in flight proves that the answer came from the cache; with the server stopped, a new
  // probe would soon contradict it.
  EXPECT_EQ(web.in_flight(), 0u);

  now += 2;  // stale: probed again, and the server is gone
  // Called for its effect only: asking with an expired answer is what starts the new probe.
  web.reachability();
  EXPECT_EQ(web.in_flight(), 1u);
  ASSERT_TRUE(poll_until(web, [&] { return web.in_flight() == 0; }));
  EXPECT_EQ(web.reachability(), Reachability::kUnreachable);
}

// With no probe address set, the outcome of ordinary requests decides. Three requests follow, but
// the last only confirms what the 404 had already shown, so just two changes are announced.
TEST_F(WebRequestTest, WithoutAProbeReachabilityIsLearntFromRequests) {
  WebRequestSystem web(test_web_config());
  std::vector<Reachability> changes;
  web.on_reachability_changed.subscribe([&](Reachability r) { changes.push_back(r); });
  EXPECT_EQ(web.reachability(), Reachability::kUnknown);
  get("http://127.0.0.1:" + std::to_string(online_test::closed_port()) + "/", web);
  EXPECT_EQ(web.reachability(), Reachability::kUnreachable);
  get(server_.url("/nothing-here"), web);  // a 404 is still an answer
  EXPECT_EQ(web.reachability(), Reachability::kReachable);
  get(server_.url("/hello"), web);
  EXPECT_EQ(changes,
            (std::vector<Reachability>{Reachability::kUnreachable, Reachability::kReachable}))
      << "told of each change, once";
}

// Here the system is part of a running world, whose frames do the polling that the tests above do
// by hand.
class WebRequestInEngineTest : public testing_support::WorldTest {};

TEST_F(WebRequestInEngineTest, FramesCompleteRequestsAndDropDeadOwners) {
  LoopbackServer server;
  std::atomic<bool> answer{false};  // held back until the owner is surely gone
  server.http().Get("/hi", [&](const httplib::Request&, httplib::Response& res) {
    // The wait also ends when the server is stopping; otherwise a test that failed early would
    // leave this handler blocking the shutdown.
    while (!answer && !server.stopping())
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    res.set_content("hi", "text/plain");
  });
  server.start();
  auto& web = world().add_system(std::make_unique<WebRequestSystem>(test_web_config()));
  testing_support::Probe& keeper = add_probe("keeper");
  testing_support::Probe& goner = add_probe("goner");
  std::string kept;
  bool gone_called = false;
  // The last argument names the owner of the request. Both requests are alike except for the
  // owner, so any difference in the outcome comes from its destruction.
  web.get_text(
      server.url("/hi"), [&](const WebResponse& r) { kept = r.body; }, &keeper);
  web.get_text(
      server.url("/hi"), [&](const WebResponse&) { gone_called = true; }, &goner);
  world().destroy(goner.object());
  step();
  answer = true;
  // Bounded at 500 frames so that a lost request fails the checks below instead of hanging; the 5
  // ms sleep gives the server real time to answer.
  for (int frame = 0; frame < 500 && web.in_flight() > 0; ++frame) {
    step();  // begin_frame polls
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // The keeper's answer shows that the server did reply, so the silence of the other handler is
  // due to its dead owner.
  EXPECT_EQ(kept, "hi");
  EXPECT_FALSE(gone_called);
}

}  // namespace
