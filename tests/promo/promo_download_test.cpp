// The promotion download against a real HTTP server on 127.0.0.1: the sample tree fills the
// slots as a first start would, the text rules (entries, native ids, store links) hold, and a
// hostile server leaves the game running with empty slots and nothing bad stored.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>

#include "engine/online/test_images.h"
#include "engine/platform/preferences.h"
#include "progress/pref_keys.h"
#include "promo/get_data_from_server.h"
#include "promo/promo_fixture.h"

namespace {

using game::Get_Data_From_Server;
using game::GetDataFromServerStatics;

// The colour of the sample's interstitial n (promo-sample-maker), darkened as in its stripes.
uint32_t sample_stripe_colour(int n) {
  // Valid for n from 1 to 8, one colour for each sample image.
  constexpr uint32_t kPalette[] = {0xC82828, 0x288CC8, 0x3CAA50, 0xDC961E,
                                   0x8C3CB4, 0x1EAAA0, 0xD2508C, 0x5A5A64};
  const uint32_t c = kPalette[n - 1];
  // Each channel drops to three quarters: for n = 1, 0xC8 becomes 0x96 and 0x28 becomes 0x1E. The
  // result is packed as red, green, blue and a full alpha, 0x961E1EFF, the order pixel_rgba() is
  // compared in.
  auto darker = [](uint32_t v) { return v * 3 / 4; };
  return (darker(c >> 16 & 0xFF) << 24) | (darker(c >> 8 & 0xFF) << 16) | (darker(c & 0xFF) << 8) |
         0xFF;
}

// The number at the end ties a link to its sample image, which lets the tests check that a slot's
// picture and link belong together.
std::string sample_link(int n) {
  return "https://store.example.com/apps/details?id=com.example.promo" + std::to_string(n);
}

class PromoDownload : public promo_test::PromoWorld {
 protected:
  GetDataFromServerStatics& statics() { return Get_Data_From_Server::Statics(world()); }
  // The fallback text tells a country that was never stored from one stored as an empty string.
  std::string country() {
    return engine::preferences(world()).get_string(game::pref_keys::kWhichCountry, "<unset>");
  }
};

TEST_F(PromoDownload, AFirstStartFetchesTheSampleImagesLinksNativeGamesAndCountry) {
  serve_sample();
  Get_Data_From_Server& d = start_download();
  EXPECT_EQ(d.object().tag(), "ads_obj");
  EXPECT_EQ(d.account_name_is, "SBS");
  EXPECT_EQ(d.native_links_account_string, server_.url("/com.streetbrawl.game/links.html"));
  // The first image is picked at random from 1 to 8, so the expected links below are worked out
  // from this number and not written down.
  const int first = statics().inst_random_no;
  ASSERT_GE(first, 1);
  ASSERT_LE(first, 8);
  run_downloads();

  EXPECT_EQ(country(), "Canada");
  // One interstitial image at start-up, in slot 1, with its own link.
  EXPECT_EQ(statics().inst_counter, 1);
  ASSERT_NE(d.get_inst_image(1), nullptr);
  EXPECT_EQ(d.get_inst_image(1)->width, 320);
  EXPECT_EQ(d.get_inst_image(2), nullptr);
  EXPECT_EQ(d.get_inst_link(1), sample_link(first));
  // The next link is known before its image is fetched. Numbers wrap after 8: first = 3 gives 4,
  // first = 8 gives 8 % 8 + 1 = 1.
  EXPECT_EQ(d.get_inst_link(2), sample_link(first % 8 + 1));
  // The id list has three games; two are fetched at once, the third on a tile's request.
  EXPECT_EQ(d.native_game_id[3], "promo-puzzlebox-native");
  EXPECT_EQ(d.native_names[1], "Road Rush");
  EXPECT_EQ(d.native_names[2], "Sky Hop");
  EXPECT_EQ(d.native_links[2], "https://store.example.com/apps/details?id=com.example.skyhop");
  ASSERT_NE(d.get_native_image(1), nullptr);
  EXPECT_EQ(d.get_native_image(1)->width, 128);
  EXPECT_EQ(d.get_native_image(3), nullptr);
  // Already 3 while the third picture is still missing, so this is not a count of pictures
  // received.
  EXPECT_EQ(d.NativeGamesDownloaded, 3);
  // Stands for a tile asking for more, which fetches the third game's record and picture.
  d.CallToDownloadNativeLinksAndNativeImages(1);
  run_downloads();
  EXPECT_EQ(d.native_names[3], "Enjoy New Game");  // its record holds a link only
  EXPECT_NE(d.get_native_image(3), nullptr);
  // Top new games: the links file, split at commas and line breaks alike.
  for (int i = 1; i <= 8; ++i)
    EXPECT_EQ(d.top_new_games_links[i], sample_link(i)) << i;
}

// Four slots are filled from eight images, beginning at a random one and in whatever order the
// downloads finish. The test therefore checks each slot's picture against its own link, and then
// the four links as a set.
TEST_F(PromoDownload, FurtherImagesFillTheSlotsInTurnAndStopAtFourEvenWhenAskedAtOnce) {
  serve_sample();
  Get_Data_From_Server& d = start_download();
  const int first = statics().inst_random_no;
  // Asked again and again before the first image has arrived: still four at most.
  for (int i = 0; i < 10; ++i)
    d.check_more_inst_images();
  run_downloads();
  EXPECT_EQ(statics().inst_counter, 4);
  // Images 'first' to 'first' + 3, in the order they arrived; each slot's link is its own
  // image's, told by the image's colour.
  std::vector<std::string> links;
  for (int slot = 1; slot <= 4; ++slot) {
    const engine::Image* image = d.get_inst_image(slot);
    ASSERT_NE(image, nullptr) << slot;
    const std::string link = d.get_inst_link(slot);
    // Reads the image number off the end of the link: the text after "promo" in "promo7" gives 7.
    const int n = std::stoi(link.substr(link.rfind("promo") + 5));
    // Compared with a tolerance of 12 instead of exactly, which still tells the sample colours
    // apart.
    EXPECT_TRUE(online_test::close_colour(image->pixel_rgba(0, 0), sample_stripe_colour(n), 12))
        << "slot " << slot << " holds the picture of another link than " << link;
    links.push_back(link);
  }
  // Arrival order is not fixed, so both lists are sorted before they are compared.
  std::sort(links.begin(), links.end());
  std::vector<std::string> expected;
  // With first = 7 the images are 7, 8, 1 and 2: the - 1 and + 1 around the remainder keep the
  // numbers within 1 to 8.
  for (int i = 0; i < 4; ++i)
    expected.push_back(sample_link((first + i - 1) % 8 + 1));
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(links, expected);
  // With all four slots full, asking once more must not even start a request.
  d.check_more_inst_images();
  EXPECT_EQ(web_->in_flight(), 0u);
}

TEST_F(PromoDownload, TheSecondPromotionObjectOfAReloadedSceneRemovesItself) {
  // Nothing listens on this port, so the downloads fail and the test is about the objects alone.
  point_at("http://127.0.0.1:" + std::to_string(online_test::closed_port()) + "/");
  Get_Data_From_Server& kept = start_download();
  engine::SceneObject& copy = world().create_object("Promotion copy");
  // The reference turns false once its object is destroyed, where a plain pointer would dangle.
  const engine::ObjectRef copy_ref = &copy;
  copy.add_component<Get_Data_From_Server>();
  // Find() must name the first object even before the frame in which the copy is removed.
  EXPECT_EQ(Get_Data_From_Server::Find(world()), &kept);
  step();
  EXPECT_FALSE(copy_ref) << "the copy is gone";
  EXPECT_EQ(Get_Data_From_Server::Find(world()), &kept);
  EXPECT_EQ(world().find_all_with_tag("ads_obj").size(), 1u);
}

// The input mixes both separators, a carriage return, spaces and empty entries. " d " comes out as
// "d", and "c" loses its carriage return.
TEST(PromoText, EntriesSplitAtCommasAndLineBreaksTrimmedAndEmptiesDropped) {
  EXPECT_EQ(game::SplitPromoEntries("a,b\nc\r\n,, d ,\n"),
            (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_TRUE(game::SplitPromoEntries("").empty());
  EXPECT_TRUE(game::SplitPromoEntries(",\n,").empty());
}

// An id is cut at its hyphens: the first two pieces form one half, the third, with a fourth if
// there is one, the other. So "a-b-c-d-e" gives "a-b" and "c-d" and drops the "e", and "a--b" has
// an empty second piece and gives "a-" and "b". Ids with dots, slashes or a query that would
// change the address are refused.
TEST(PromoText, NativeIdsSplitIntoTheHalvesTheirFilesAreNamedBy) {
  struct Case {
    const char* id;
    bool ok;
    const char* part1;
    const char* part2;
  };
  const Case cases[] = {
      {"alpha-beta-gamma", true, "alpha-beta", "gamma"},
      {"a-b-c-d-e", true, "a-b", "c-d"},
      {"promo-roadrush-native", true, "promo-roadrush", "native"},
      {"alpha-beta", false, "", ""},  // fewer than two hyphens
      {"alpha", false, "", ""},
      {"", false, "", ""},
      {"a-b-../../etc", false, "", ""},  // would leave the server's folder
      {"a-b-c?x=1", false, "", ""},
      {"a-b-c/d", false, "", ""},
      {"a--b", true, "a-", "b"},
      {"a-b-..", false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Filled beforehand, so the test sees that a refused id empties both halves instead of leaving
    // old text in them.
    std::string part1 = "x", part2 = "y";
    EXPECT_EQ(game::SplitNativeGameId(c.id, part1, part2), c.ok);
    EXPECT_EQ(part1, c.part1);
    EXPECT_EQ(part2, c.part2);
  }
}

// The id ends at a second equals sign, if there is one. A link without an id gives an empty
// string, and PromotesOtherApp() then answers false, just as for the game's own id.
TEST(PromoText, AStoreLinkNamesItsAppAfterTheFirstEqualsSign) {
  EXPECT_EQ(game::PromotedAppId("https://s.example.com/details?id=com.a.b"), "com.a.b");
  EXPECT_EQ(game::PromotedAppId("https://s.example.com/details?id=com.a.b=x"), "com.a.b");
  EXPECT_EQ(game::PromotedAppId("https://s.example.com/details"), "");
  EXPECT_TRUE(game::PromotesOtherApp("https://s.example.com/?id=com.other", "com.me"));
  EXPECT_FALSE(game::PromotesOtherApp("https://s.example.com/?id=com.me", "com.me"));
  EXPECT_FALSE(game::PromotesOtherApp("https://s.example.com/no-id", "com.me"));
}

// What a hostile or broken server does to every address the promotion asks for.
struct Hostile {
  // Also becomes part of the test's name, where GoogleTest accepts letters, digits and
  // underscores, so no spaces.
  const char* name;
  // Registers the answers before the server starts. Slow handlers must watch stopping, or shutting
  // the server down would wait for them. Left empty when refuse is set, and then it is never
  // called.
  std::function<void(httplib::Server&, const std::atomic<bool>& stopping)> routes;
  bool refuse = false;           // no server at all
  bool pictures_arrive = false;  // sound images whose links are refused
};

std::string huge_png_header() {
  // A valid PNG signature and header chunk claiming 60000 x 60000 pixels, then nothing.
  std::string png = online_test::make_png(4, 4, 0xFF0000FF);
  // Writes a number with its highest byte first, as PNG stores it: 60000 is 0xEA60 and becomes the
  // bytes 00 00 EA 60.
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
      png[at + i] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
  };
  // Width and height follow 8 bytes of signature, 4 of chunk length and 4 of chunk type, so they
  // stand at offsets 16 and 20.
  put32(16, 60000);
  put32(20, 60000);
  return png;
}

class PromoHostileServer : public PromoDownload, public ::testing::WithParamInterface<Hostile> {};

// Runs the same start-up against each server in kHostile and expects the same end: empty links, no
// country and no stored file. Pictures may be present just where the case says so.
TEST_P(PromoHostileServer, TheGameRunsOnAndKeepsNothingBad) {
  const Hostile& h = GetParam();
  if (h.refuse) {
    point_at("http://127.0.0.1:" + std::to_string(online_test::closed_port()) + "/");
  } else {
    h.routes(server_.http(), server_.stopping());
    start_server();
  }
  Get_Data_From_Server& d = start_download();
  // Asks for more images at once, so that several requests meet the bad server together.
  for (int i = 0; i < 3; ++i)
    d.check_more_inst_images();
  const uint64_t frames_before = world().time().frame_count();
  run_downloads();
  // A download that blocked the game loop would hold the frame count back, so more than 100 frames
  // must pass while the requests run their course.
  EXPECT_GT(world().time().frame_count(), frames_before + 100) << "frames keep coming";
  // Nothing from this server is shown or stored.
  EXPECT_EQ(country(), "<unset>") << "no country is made up";
  for (int slot = 1; slot <= 4; ++slot) {
    // When sound images arrive they may be kept, but their links are refused all the same, which
    // is why the link check stands outside this condition.
    if (!h.pictures_arrive) {
      EXPECT_EQ(d.get_inst_image(slot), nullptr) << slot;
    }
    EXPECT_EQ(d.get_inst_link(slot), "") << slot;
  }
  for (int slot = 1; slot <= 5; ++slot) {
    if (!h.pictures_arrive) {
      EXPECT_EQ(d.get_native_image(slot), nullptr) << slot;
    }
    EXPECT_EQ(d.native_links[slot], "") << slot;
  }
  for (const std::string& link : d.top_new_games_links)
    EXPECT_EQ(link, "");
  if (!h.pictures_arrive) {
    EXPECT_EQ(statics().inst_counter, 0);
  }
  EXPECT_TRUE(opened().empty());
  EXPECT_FALSE(std::filesystem::exists(data_dir_ / "analytics.jsonl"));
  // A refused link is logged once, however often it comes back.
  EXPECT_LE(log().count("refused 'https://store.example.com.evil.example.org/?id=com.evil'"), 1);
}

// The pattern matches every path, so no request of the promotion gets past the case's handler,
// whatever it asks for.
void on_every_path(httplib::Server& http, httplib::Server::Handler handler) {
  http.Get(".*", std::move(handler));
}

const Hostile kHostile[] = {
    {"Refused", {}, true},
    {"OneByteASecond",
     [](httplib::Server& http, const std::atomic<bool>& stopping) {
       on_every_path(http, [&stopping](const httplib::Request&, httplib::Response& res) {
         // Sends one comma every 250 ms for offsets 0 to 8, nine bytes in a little over two
         // seconds, and then breaks off by returning false. The stopping flag ends it earlier when
         // the test is over.
         res.set_chunked_content_provider(
             "text/plain", [&stopping](size_t offset, httplib::DataSink& sink) {
               if (stopping || offset > 8) return false;
               std::this_thread::sleep_for(std::chrono::milliseconds(250));
               return sink.write(",", 1);
             });
       });
     }},
    {"ServerError",
     [](httplib::Server& http, const std::atomic<bool>&) {
       on_every_path(http, [](const httplib::Request&, httplib::Response& res) {
         // The body names a country in the usual form, so it is the status alone that must keep
         // "Nowhere" from being stored.
         res.status = 500;
         res.set_content("{\"status\":\"fail\",\"country\":\"Nowhere\"}", "text/plain");
       });
     }},
    {"Garbage",
     [](httplib::Server& http, const std::atomic<bool>&) {
       on_every_path(http, [](const httplib::Request&, httplib::Response& res) {
         // The length of 17 is given because the text contains a zero byte, at which the string
         // would otherwise end. It starts like a PNG, goes on like a JPEG and then like JSON, so
         // checking the first bytes is not enough to accept it.
         res.set_content(
             std::string("\x89PNG\r\n\x1a\n\xff\xd8\xff\x00{\"a\":", 17) + std::string(300, '\x07'),
             "application/octet-stream");
       });
     }},
    {"BodyFarOverTheLimit",
     [](httplib::Server& http, const std::atomic<bool>&) {
       on_every_path(http, [](const httplib::Request&, httplib::Response& res) {
         // Four megabytes of commas, which would be split into empty entries if they were ever
         // taken in.
         res.set_content(std::string(4 * 1024 * 1024, ','), "text/plain");
       });
     }},
    {"RedirectLoop",
     [](httplib::Server& http, const std::atomic<bool>&) {
       on_every_path(http, [](const httplib::Request& req, httplib::Response& res) {
         // Sends each request back to its own path, so the client has to give up following by
         // itself.
         res.set_redirect(req.path);
       });
     }},
    {"ImagesClaimHugeDimensions",
     [](httplib::Server& http, const std::atomic<bool>&) {
       // Lists that name games and images whose header claims 60000 x 60000 pixels; the
       // links go to a host nobody listed.
       on_every_path(http, [](const httplib::Request& req, httplib::Response& res) {
         // The order of the tests matters: the native games' list gets ids, so that pictures are
         // asked for at all, and everything else gets the link.
         const std::string& p = req.path;
         if (p.ends_with(".jpg"))
           res.set_content(huge_png_header(), "image/jpeg");
         else if (p.ends_with("links.html") && p.find("inst") == std::string::npos)
           res.set_content("big-game-one,big-game-two", "text/html");
         else
           res.set_content("https://evil.example.org/?id=com.evil", "text/html");
       });
     }},
    {"LinksToAHostNotListed",
     [](httplib::Server& http, const std::atomic<bool>&) {
       on_every_path(http, [](const httplib::Request& req, httplib::Response& res) {
         // The link lists hold three kinds of link to refuse: a host that merely begins with the
         // listed name, a script instead of an address, and the listed host over plain http. The
         // pictures are sound, so pictures_arrive is set, and the country answer is a JSON array
         // where an object is expected.
         const std::string& p = req.path;
         if (p.ends_with(".jpg"))
           res.set_content(online_test::make_png(8, 8, 0x00FF00FF), "image/png");
         else if (p == "/com.streetbrawl.game/links.html")
           res.set_content("evil-game-one", "text/html");
         else if (p.ends_with(".html"))
           res.set_content(
               "https://store.example.com.evil.example.org/?id=com.evil,javascript:"
               "alert(1),http://store.example.com/?id=plain,Evil Game",
               "text/html");
         else
           res.set_content("[\"not\", \"an object\"]", "application/json");
       });
     },
     false, true},
};

// Names each run after its case, so a failure reads "Servers/PromoHostileServer", the test's name
// and then, for example, "RedirectLoop" instead of a bare index.
INSTANTIATE_TEST_SUITE_P(Servers, PromoHostileServer, ::testing::ValuesIn(kHostile),
                         [](const ::testing::TestParamInfo<Hostile>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
