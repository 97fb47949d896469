// The services installed into an engine with the game's own settings files.

#include "engine/platform/online_services.h"

#include <gtest/gtest.h>

#include "support/world_fixture.h"

namespace {

// Installs the online services into an engine running on the game's own assets, then checks that
// they can be looked up and that adverts follow the engine's clock. Files written by the services
// go to a separate temporary directory.
class OnlineServicesTest : public testing_support::WorldTest {
 protected:
  OnlineServicesTest() { make_engine(game_assets()); }
  testing_support::TempAssets data_;
};

TEST_F(OnlineServicesTest, InstallsEveryServiceFindableByItsInterface) {
  // Drops the lines logged while the engine was built, so the loop below judges only the
  // installation, which must log nothing at warning level or above.
  log().clear();
  std::map<std::string, int> prefs;
  engine::IntStore store{[&](std::string_view k, int fallback) {
                           auto it = prefs.find(std::string(k));
                           return it == prefs.end() ? fallback : it->second;
                         },
                         [&](std::string_view k, int v) { prefs[std::string(k)] = v; }};
  engine::OnlineServices services = engine::install_online(world(), {data_.root(), store});
  for (const engine::LogLine& line : log().lines())
    EXPECT_LT(line.level, engine::LogLevel::kWarning) << line.text;

  // Comparing addresses proves the lookup by interface finds the very object that was returned,
  // not a second one.
  EXPECT_EQ(world().system<engine::AdMediation>(), &services.ads);
  EXPECT_EQ(world().system<engine::AnalyticsService>(), &services.analytics);
  EXPECT_EQ(world().system<engine::ShareService>(), &services.share);
  EXPECT_EQ(world().system<engine::WebRequestSystem>(), &services.web);

  services.ads.set_consent(true);
  EXPECT_EQ(prefs["UserConsent"], 1);
  services.analytics.record_event("Installed");
  EXPECT_TRUE(std::filesystem::exists(data_.root() / "analytics.jsonl"));
}

TEST_F(OnlineServicesTest, AdvertsLoadOnTheEnginesRealTimeClock) {
  engine::OnlineServices services = engine::install_online(world(), {data_.root(), {}});
  const double load = services.ads.config().rewarded.load_seconds;
  services.ads.initialise();
  world().time().set_time_scale(0);  // paused game: real time still runs
  // The two steps end 0.1 s before and 0.1 s after the load time, so the test does not depend on
  // hitting it exactly.
  step_seconds(load - 0.1);
  EXPECT_FALSE(services.ads.rewarded_ready());
  step_seconds(0.2);
  EXPECT_TRUE(services.ads.rewarded_ready());
}

}  // namespace
