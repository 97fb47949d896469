// The local advert service: consent, load timing, the interstitial decision, rewarded videos,
// banners and the overlay the UI will draw.

#include "engine/platform/local_ad_mediation.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/log.h"

namespace {

using engine::AdCard;
using engine::AdFormat;
using engine::BannerPosition;
using engine::BannerSize;
using engine::Consent;
using engine::IntStore;
using engine::LocalAdMediation;
using engine::LocalAdsConfig;

// Drives the advert service with a clock and a connection flag set by hand, so load times pass
// without waiting. Tests that use the service build it with make(), start loading with
// initialise() and move time with advance(), then read the overlay, the callbacks and the counters
// fed by the service's events. The three formats get different load times here (interstitial 2 s,
// rewarded 3 s, banner 1 s), and the tests' time steps are chosen to match. The last test only
// parses settings.
LocalAdsConfig quick_config() {
  LocalAdsConfig c;
  c.interstitial.load_seconds = 2;
  c.rewarded.load_seconds = 3;
  c.banner.load_seconds = 1;
  c.network_name = "testnet";
  return c;
}

// A service on a clock and a connection the test sets by hand.
class AdsTest : public ::testing::Test {
 protected:
  // Calling this again replaces the service but keeps store_, which is how a test plays a later
  // run. The subscriptions belong to the new object and so are made afresh, while the counters
  // carry on from their old values. The lambdas read now_ and online_ through this, so changes
  // made after make() are still seen.
  void make(LocalAdsConfig config = quick_config()) {
    ads_ = std::make_unique<LocalAdMediation>(
        std::move(config), store_, [this] { return now_; }, [this] { return online_; });
    ads_->on_custom_interstitial.subscribe([this] { ++fallbacks_; });
    ads_->on_overlay_changed.subscribe([this] { ++overlay_changes_; });
    ads_->on_ad_shown.subscribe(
        [this](AdFormat f, const std::string& network) { shown_.emplace_back(f, network); });
  }
  // The clock jumps first and the service is updated once, so it sees a single step however long
  // the jump is.
  void advance(double seconds) {
    now_ += seconds;
    ads_->update();
  }

  // Starts away from zero, so a service that compared the clock itself with a load time, instead
  // of the time elapsed, would be ready at once and fail.
  double now_ = 50;
  bool online_ = true;
  IntStore store_ = IntStore::in_memory();
  // Declared after the clock, the connection flag and the store it is given, and so destroyed
  // before them.
  std::unique_ptr<LocalAdMediation> ads_;
  int fallbacks_ = 0;
  int overlay_changes_ = 0;
  std::vector<std::pair<AdFormat, std::string>> shown_;
};

TEST_F(AdsTest, ConsentIsStoredUnderItsKeysAndSurvivesTheService) {
  make();
  EXPECT_EQ(ads_->consent(), Consent::kUnset);
  EXPECT_FALSE(ads_->consent_recorded());
  ads_->set_consent(true);
  ads_->set_ccpa_consent(false);
  // Accept is stored as 1 and deny as 2. The fallback of -1 matches neither, so a key that was not
  // written fails the check.
  EXPECT_EQ(store_.get("UserConsent", -1), 1);
  EXPECT_EQ(store_.get("CcpaConsent", -1), 2);

  make();  // a later run, same preferences
  EXPECT_EQ(ads_->consent(), Consent::kAccept);
  EXPECT_EQ(ads_->ccpa_consent(), Consent::kDeny);
  EXPECT_TRUE(ads_->consent_recorded());
  // A recorded answer is not final: the player's later choice replaces the one loaded from the
  // store.
  ads_->set_consent(false);
  EXPECT_EQ(ads_->consent(), Consent::kDeny);
}

TEST_F(AdsTest, AStoredValueThatIsNoConsentReadsAsUnset) {
  engine::LogCapture log;
  store_.set("UserConsent", 7);
  make();
  EXPECT_EQ(ads_->consent(), Consent::kUnset);
  EXPECT_EQ(ads_->consent(), Consent::kUnset);
  // Two reads give one warning, so a bad stored value is reported once and not on each call to
  // consent().
  EXPECT_EQ(log.count("UserConsent = 7 is not a consent value"), 1);
}

TEST_F(AdsTest, NothingLoadsOrShowsBeforeInitialise) {
  engine::LogCapture log;
  make();
  advance(100);
  std::optional<bool> shown;
  ads_->show_interstitial({}, [&](bool s) { shown = s; });
  ads_->show_banner(BannerPosition::kBottom, BannerSize::kSmart);
  advance(100);
  // An empty optional is not equal to false, so this holds only if the callback ran and was given
  // false.
  EXPECT_EQ(shown, false);
  EXPECT_FALSE(ads_->rewarded_ready());
  EXPECT_FALSE(ads_->banner_on_screen());
  EXPECT_FALSE(ads_->banner_loading());
  // The connection is up, which would call for the publisher's own advert if an interstitial were
  // merely not loaded. Before initialise() the request is refused without it.
  EXPECT_EQ(fallbacks_, 0);
  EXPECT_TRUE(log.contains("before initialise"));
}

TEST_F(AdsTest, FormatsBecomeReadyAfterTheirLoadTime) {
  make();
  ads_->initialise();
  // The clock goes from 50 to 52.9, just short of the 3 s load, then to 53. Reaching the load time
  // exactly counts as ready.
  advance(2.9);
  EXPECT_FALSE(ads_->rewarded_ready());
  advance(0.1);
  EXPECT_TRUE(ads_->rewarded_ready());
}

// A card needs a loaded advert and either no network named or this service's own name; once
// loaded, it shows even offline. When no card can be shown, the fallback event fires only with a
// connection. The table covers each outcome with the connection both up and down, except for the
// named networks, which are tried online only.
TEST_F(AdsTest, InterstitialDecisionFollowsReadinessAndConnection) {
  const struct {
    const char* name;
    bool wait_for_load;
    bool network_fails;
    bool online;
    const char* network;
    bool expect_card;
    bool expect_fallback;
  } cases[] = {
      {"ready, online", true, false, true, "", true, false},
      {"ready, offline", true, false, false, "", true, false},
      {"ready, this network named", true, false, true, "testnet", true, false},
      {"not loaded yet, online", false, false, true, "", false, true},
      {"not loaded yet, offline", false, false, false, "", false, false},
      {"network fails, online", true, true, true, "", false, true},
      {"network fails, offline", true, true, false, "", false, false},
      {"another network named, online", true, false, true, "othernet", false, true},
  };
  for (const auto& c : cases) {
    LocalAdsConfig config = quick_config();
    config.network_fails = c.network_fails;
    // The counters live in the fixture and outlast each service, so they are cleared by hand or
    // one case would count the events of the last.
    fallbacks_ = 0;
    shown_.clear();
    online_ = c.online;
    make(config);
    ads_->initialise();
    // Two seconds is the interstitial load time from quick_config(). Cases that skip this ask with
    // no time elapsed since initialise().
    if (c.wait_for_load) advance(2);
    std::optional<bool> done;
    ads_->show_interstitial(c.network, [&](bool s) { done = s; });
    EXPECT_EQ(ads_->overlay().card == AdCard::kInterstitial, c.expect_card) << c.name;
    EXPECT_EQ(fallbacks_, c.expect_fallback ? 1 : 0) << c.name;
    if (c.expect_card) {
      EXPECT_FALSE(done.has_value()) << c.name << ": done only when closed";
      EXPECT_EQ(shown_.size(), 1u) << c.name;
      ads_->close();
      EXPECT_EQ(done, true) << c.name;
    } else {
      // The caller hears false even when the fallback fired, since the answer speaks only for this
      // service's own card.
      EXPECT_EQ(done, false) << c.name;
      EXPECT_TRUE(shown_.empty()) << c.name;
    }
  }
}

TEST_F(AdsTest, ClosingAnInterstitialLoadsTheNext) {
  make();
  ads_->initialise();
  advance(2);
  int done_calls = 0;
  ads_->show_interstitial({}, [&](bool) { ++done_calls; });
  EXPECT_EQ(ads_->overlay().network, "testnet");
  // While the card is up, another request shows nothing and does not fall back.
  std::optional<bool> second;
  ads_->show_interstitial({}, [&](bool s) { second = s; });
  EXPECT_EQ(second, false);
  EXPECT_EQ(fallbacks_, 0);
  ads_->close();
  ads_->close();  // a second click does nothing
  EXPECT_EQ(done_calls, 1);
  EXPECT_EQ(ads_->overlay().card, AdCard::kNone);

  ads_->show_interstitial();  // the next one is still loading: the publisher's own instead
  EXPECT_EQ(fallbacks_, 1);
  // The clock has stood still since the first card opened, so the next advert still needs its full
  // 2 s. The request turned down in between does not cancel that load.
  advance(2);
  ads_->show_interstitial();
  EXPECT_EQ(ads_->overlay().card, AdCard::kInterstitial);
}

TEST_F(AdsTest, RewardedVideoReportsCompletionWhenClosed) {
  for (bool completes : {true, false}) {
    LocalAdsConfig config = quick_config();
    // This setting alone decides what close() reports; both rounds otherwise take the same steps.
    config.rewarded_completes = completes;
    make(config);
    ads_->initialise();
    advance(3);
    ASSERT_TRUE(ads_->rewarded_ready());
    std::optional<engine::RewardedResult> result;
    ads_->show_rewarded([&](const engine::RewardedResult& r) { result = r; });
    // Readiness ends as soon as the video opens, so the same video cannot be offered twice.
    EXPECT_FALSE(ads_->rewarded_ready());
    EXPECT_EQ(ads_->overlay().card, AdCard::kRewardedVideo);
    EXPECT_FALSE(result.has_value());
    ads_->close();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->completed, completes);
    EXPECT_EQ(result->network, "testnet");
    advance(3);
    EXPECT_TRUE(ads_->rewarded_ready()) << "the next video loads after the last closes";
  }
}

TEST_F(AdsTest, RewardedVideoThatIsNotReadyAnswersAtOnce) {
  LocalAdsConfig config = quick_config();
  // An unavailable format stays unready however long the wait: 10 s is well past its 3 s load
  // time.
  config.rewarded.available = false;
  make(config);
  ads_->initialise();
  advance(10);
  std::optional<engine::RewardedResult> result;
  ads_->show_rewarded([&](const engine::RewardedResult& r) { result = r; });
  // Nothing advances the clock or closes a card after the request, so the callback must have run
  // inside show_rewarded().
  ASSERT_TRUE(result.has_value());
  EXPECT_FALSE(result->completed);
  EXPECT_EQ(ads_->overlay().card, AdCard::kNone);
  EXPECT_TRUE(shown_.empty());
}

TEST_F(AdsTest, BannerLoadsThenShowsWhereAskedAndHides) {
  make();
  ads_->initialise();
  ads_->show_banner(BannerPosition::kBottom, BannerSize::kSmart);
  EXPECT_TRUE(ads_->banner_loading());
  EXPECT_FALSE(ads_->banner_on_screen());
  advance(0.5);
  ads_->show_banner(BannerPosition::kTop, BannerSize::kBanner);  // one request in flight, moved
  // The clock is now 1 s past the first request, which is the banner load time. Had the second
  // request restarted the load, half a second would still be left and the banner would not be up.
  advance(0.5);
  EXPECT_FALSE(ads_->banner_loading());
  ASSERT_TRUE(ads_->banner_on_screen());
  const engine::AdBannerStrip& strip = ads_->overlay().banner;
  EXPECT_EQ(strip.position, BannerPosition::kTop);
  EXPECT_EQ(strip.size, BannerSize::kBanner);
  EXPECT_EQ(strip.dimensions.width_dp, 320);
  EXPECT_EQ(strip.dimensions.height_dp, 50);
  // Two requests lead to one banner, so one shown event is reported.
  EXPECT_EQ(shown_.size(), 1u);

  // Earlier steps have already changed the overlay, so the test compares against the count so far
  // and expects hiding to add exactly one.
  const int changes = overlay_changes_;
  ads_->hide_banners();
  EXPECT_FALSE(ads_->banner_on_screen());
  EXPECT_EQ(overlay_changes_, changes + 1);

  ads_->show_banner(BannerPosition::kBottom, BannerSize::kSmart);
  ads_->hide_banners();  // a request still loading is dropped too
  EXPECT_FALSE(ads_->banner_loading());
  // Well past the 1 s load time, so a dropped request that still finished would put the banner
  // back and be caught here.
  advance(5);
  EXPECT_FALSE(ads_->banner_on_screen());
}

TEST_F(AdsTest, BannerThatCannotLoadEndsItsRequest) {
  // The first round has an available banner on a failing network; the second has a working network
  // but no banner format.
  for (bool unavailable : {false, true}) {
    LocalAdsConfig config = quick_config();
    config.network_fails = !unavailable;
    config.banner.available = !unavailable;
    make(config);
    ads_->initialise();
    ads_->show_banner(BannerPosition::kBottom, BannerSize::kSmart);
    advance(1);
    EXPECT_FALSE(ads_->banner_loading());
    EXPECT_FALSE(ads_->banner_on_screen());
    // A later request may try again.
    ads_->show_banner(BannerPosition::kBottom, BannerSize::kSmart);
    // After a network failure a new request starts loading again. An unavailable format does not
    // start loading at all, so the two rounds expect opposite answers.
    EXPECT_EQ(ads_->banner_loading(), !unavailable);
  }
}

TEST_F(AdsTest, ConfigFileOverridesTheDefaults) {
  engine::LogCapture log;
  const engine::Json json = engine::Json::parse(R"({
    "network_name": "house", "network_fails": true,
    "interstitial": {"available": false, "load_seconds": 4},
    "rewarded": {"load_seconds": 0.5, "completes": false},
    "banner": {"load_seconds": "soon"}
  })");
  const LocalAdsConfig c = LocalAdsConfig::from_json(json, engine::Logger::current());
  EXPECT_EQ(c.network_name, "house");
  EXPECT_TRUE(c.network_fails);
  EXPECT_FALSE(c.interstitial.available);
  EXPECT_EQ(c.interstitial.load_seconds, 4);
  EXPECT_EQ(c.rewarded.load_seconds, 0.5);
  EXPECT_FALSE(c.rewarded_completes);
  // A value of the wrong type leaves the default in place. Comparing with a default-built config
  // keeps this right if the default changes.
  EXPECT_EQ(c.banner.load_seconds, LocalAdsConfig{}.banner.load_seconds);
  // The warning gives the file and the path of the bad value inside it, so whoever edits the
  // settings can find it.
  EXPECT_TRUE(log.contains("config/ads.json:/banner/load_seconds: expected a number"));
}

}  // namespace
