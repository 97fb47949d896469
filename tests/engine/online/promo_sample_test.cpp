// The sample promotion tree (assets/promo-sample), served from loopback as promo-server serves
// it, holds every file the promotion download asks for, and its images decode.

#include <gtest/gtest.h>

#include <optional>
#include <sstream>

#include <filesystem>
#include "engine/online/loopback_server.h"
#include "engine/online/online_test_util.h"
#include "engine/platform/web_request.h"

namespace {

using engine::WebRequestSystem;
using online_test::poll_until;

// Entries split at "," and line breaks, empty ones dropped.
std::vector<std::string> entries(const std::string& text) {
  std::vector<std::string> out;
  std::string item;
  // The added line break flushes the last entry when the text does not end in one. For example
  // a,b, then an empty line, then c gives a, b and c.
  for (char c : text + "\n") {
    if (c == ',' || c == '\n') {
      if (!item.empty()) out.push_back(item);
      item.clear();
    } else if (c != '\r') {
      item.push_back(c);
    }
  }
  return out;
}

// Serves the sample directory over loopback and fetches from it with the game's own web client.
// The helpers wait for the asynchronous answer and hand back a plain value.
class PromoSampleTest : public ::testing::Test {
 protected:
  PromoSampleTest() {
    const auto root = std::filesystem::path(SB_ASSETS_DIR) / "promo-sample";
    // Mounted before the server starts. This fails if the directory does not exist, which points
    // at the cause sooner than a row of missing files.
    EXPECT_TRUE(server_.http().set_mount_point("/", root.string()));
    server_.start();
  }
  std::string text(const std::string& path) {
    std::optional<engine::WebResponse> r;
    web_.get_text(server_.url(path), [&](const engine::WebResponse& x) { r = x; });
    EXPECT_TRUE(poll_until(web_, [&] { return r.has_value(); }));
    EXPECT_TRUE(r && r->ok) << path << ": " << (r ? r->error : "no answer");
    // A failed download is already reported above, so an empty text lets the test go on to its
    // remaining files.
    return r ? r->body : "";
  }
  engine::Image image(const std::string& path) {
    std::optional<engine::ImageResponse> r;
    web_.get_image(server_.url(path), [&](const engine::ImageResponse& x) { r = x; });
    EXPECT_TRUE(poll_until(web_, [&] { return r.has_value(); }));
    EXPECT_TRUE(r && r->ok) << path << ": " << (r ? r->error : "no answer");
    return r ? r->image : engine::Image{};
  }

  online_test::LoopbackServer server_;
  WebRequestSystem web_{online_test::test_web_config()};
};

TEST_F(PromoSampleTest, InterstitialsOfBothOrientationsWithTheirLinks) {
  for (const std::string dir : {"inst/", "potrait/inst/"}) {
    // Eight links for the eight numbered pictures fetched below; a missing or extra entry in
    // either directory's list fails.
    EXPECT_EQ(entries(text("/" + dir + "inst_links.html")).size(), 8u) << dir;
    for (int n = 1; n <= 8; ++n) {
      const engine::Image im = image("/" + dir + std::to_string(n) + ".jpg");
      // Pictures under inst/ must be wider than tall, and those in the other directory must not
      // be.
      EXPECT_EQ(dir == "inst/", im.width > im.height) << dir << n;
    }
  }
}

TEST_F(PromoSampleTest, NativeGamesAreFoundFromTheAppsIdList) {
  const std::vector<std::string> ids = entries(text("/com.streetbrawl.game/links.html"));
  ASSERT_EQ(ids.size(), 3u);
  for (const std::string& id : ids) {
    // PART1-PART2-PART3 is filed as PART3/PART1-PART2.
    const size_t cut = id.rfind('-');
    // Splits at the last dash, so earlier dashes stay in the file name: com-game-7 has its cut at
    // 8 and becomes /7/com-game.
    const std::string base = "/" + id.substr(cut + 1) + "/" + id.substr(0, cut);
    const std::vector<std::string> record = entries(text(base + ".html"));
    // Stops the test on an empty record, because the next line reads its first entry.
    ASSERT_GE(record.size(), 1u) << id;
    EXPECT_NE(record[0].find("id="), std::string::npos) << id << ": a store link";
    EXPECT_EQ(image(base + ".jpg").width, 128) << id;
  }
}

TEST_F(PromoSampleTest, GeoIpAnswerNamesACountry) {
  EXPECT_NE(text("/geoip.json").find("\"country\""), std::string::npos);
}

}  // namespace
