// The banner and the interstitials as the menus and the HUD ask for them.

#include <gtest/gtest.h>

#include "engine/platform/int_store.h"
#include "engine/platform/local_ad_mediation.h"
#include "level/ingame_gui.h"
#include "promo/banner_manager.h"
#include "promo/release_date_statics.h"
#include "support/world_fixture.h"

namespace {

using game::BannerManager;

// Gives each test a consenting, started advert service with a settable connection, and counts the
// events by which our own banner and interstitials are asked to show or hide.
class BannerTest : public testing_support::WorldTest {
 protected:
  BannerTest() {
    install_game_systems();
    // The service reads the world's real time and not its game time, and asks online_ anew at each
    // check, so a test can change the connection while it runs.
    ads_ = &world().add_system(std::make_unique<engine::LocalAdMediation>(
        engine::LocalAdsConfig{}, engine::IntStore::in_memory(),
        [this] { return world().time().real_time(); }, [this] { return online_; }));
    ads_->set_consent(true);
    ads_->initialise();
    // The events live in this world's statics. A test that makes a new engine loses these
    // subscriptions, and its counters stay as they were.
    auto& statics = BannerManager::Statics(world());
    statics.On_Show_Custom_Banner.subscribe([this] { ++custom_shown_; });
    statics.On_Hide_Custom_Banner.subscribe([this] { ++custom_hidden_; });
    ads_->on_custom_interstitial.subscribe([this] { ++own_interstitials_; });
  }

  engine::LocalAdMediation* ads_ = nullptr;
  bool online_ = true;
  int custom_shown_ = 0;
  int custom_hidden_ = 0;
  int own_interstitials_ = 0;
};

TEST_F(BannerTest, OurBannerShowsUntilTheNetworkBannerArrivesAndOneRequestIsMade) {
  BannerManager& banners = BannerManager::Instance(world());
  EXPECT_EQ(&BannerManager::Instance(world()), &banners);
  EXPECT_EQ(banners.object().name(), "Banner Manager");
  banners.Show_Banner();
  banners.Show_Banner();  // the first request is still loading
  EXPECT_EQ(custom_shown_, 1);
  EXPECT_TRUE(ads_->banner_loading());
  // The loading banner arrives between this half second and the 1.2 seconds reached below, so ours
  // must still be up here.
  step_seconds(0.5);
  EXPECT_EQ(custom_hidden_, 0);
  step_seconds(0.7);  // the network banner is on screen: ours goes
  EXPECT_TRUE(ads_->banner_on_screen());
  EXPECT_EQ(custom_hidden_, 1);
  banners.Show_Banner();  // already showing
  EXPECT_EQ(custom_shown_, 1);
  // Hiding fires the event again although our banner has already gone, hence 2.
  banners.Hide_Banner();
  EXPECT_FALSE(ads_->banner_on_screen());
  EXPECT_EQ(custom_hidden_, 2);
}

TEST_F(BannerTest, AskingAgainAfterAHiddenRequestKeepsOneWatcher) {
  BannerManager& banners = BannerManager::Instance(world());
  banners.Show_Banner();
  banners.Hide_Banner();  // the request is dropped; its watcher still waits
  // Events so far: shown, hidden, shown. The arriving banner adds one more hide and makes 2, where
  // a second watcher would make 3.
  banners.Show_Banner();
  EXPECT_EQ(custom_shown_, 2);
  EXPECT_EQ(custom_hidden_, 1);
  step_seconds(1.2);
  ASSERT_TRUE(ads_->banner_on_screen());
  EXPECT_EQ(custom_hidden_, 2) << "one watcher saw the network banner, not one per request";
}

TEST_F(BannerTest, TheManagerOutlivesTheScene) {
  // The sandbox scene comes from the game's assets, so the fixture's engine is replaced, and ads_
  // must not be used from here on.
  make_engine(game_assets());
  install_game_systems();
  BannerManager& banners = BannerManager::Instance(world());
  ASSERT_TRUE(world().load_scene("sandbox"));
  EXPECT_EQ(&BannerManager::Instance(world()), &banners);
}

TEST_F(BannerTest, DateGatedInterstitialsWaitForTheReleaseDate) {
  game::ShowInterstitial(world(), "", /*date_gated=*/true);
  EXPECT_EQ(own_interstitials_, 0);
  game::ShowInterstitial(world(), "", /*date_gated=*/false);
  EXPECT_EQ(own_interstitials_, 1);  // online, no network advert ready: our own promotion
  // Opens the date gate by hand, so the outcome does not depend on the day the test runs.
  world().statics<game::ReadDateStatics>().dev_release = true;
  game::ShowInterstitial(world(), "", /*date_gated=*/true);
  EXPECT_EQ(own_interstitials_, 2);
}

TEST_F(BannerTest, PausingALevelShowsTheBannerAndAnInterstitialResumingHidesTheBanner) {
  engine::SceneObject& hud = world().create_object("hud");
  // The HUD is set up by hand with its tag, no level scene is needed for pausing.
  hud.set_tag("ingamegui");
  auto& gui = hud.add_component<game::IngameGui>();
  step();
  gui.game_pause();
  EXPECT_EQ(custom_shown_, 1);
  EXPECT_EQ(own_interstitials_, 1);
  gui.resume_pressed();
  EXPECT_EQ(custom_hidden_, 1);
  // Longer than the 1.2 seconds in which the other tests see a banner arrive, so a request that
  // survived the hiding would show by now.
  step_seconds(1.5);
  EXPECT_FALSE(ads_->banner_on_screen()) << "a banner still loading when hidden stays hidden";
}

TEST_F(BannerTest, WithoutAStartedAdvertServiceNothingIsAskedOfIt) {
  make_engine(game_assets());
  install_game_systems();
  // Added but given neither consent nor initialise(), unlike the service in the fixture.
  engine::LocalAdMediation& idle = world().add_system(std::make_unique<engine::LocalAdMediation>(
      engine::LocalAdsConfig{}, engine::IntStore::in_memory(), [] { return 0.0; },
      [] { return true; }));
  BannerManager::Instance(world()).Show_Banner();
  game::ShowInterstitial(world(), "", false);
  EXPECT_FALSE(idle.banner_loading());
  for (const auto& line : log().lines())
    EXPECT_LT(line.level, engine::LogLevel::kWarning) << line.text;
}

}  // namespace
