/*
 * Checks which addresses the application agrees to open, how refusals and failed launches are
 * reported, and how quitting and the settings in config/app.json behave. The fixture writes a
 * config with two listed hosts and builds the engine on it; install() then puts the platform into
 * that world with an opener that only records. Tests that need another config call make_engine
 * again first, because both install() and the application lookup work on the current world.
 */
#include "engine/platform/application.h"

#include <gtest/gtest.h>

#include "engine/platform/platform.h"
#include "support/world_fixture.h"

namespace {

using engine::Application;
using engine::PlatformKind;

class PlatformApplication : public testing_support::WorldTest {
 protected:
  PlatformApplication() {
    // Example.com is listed in mixed case, and the tests open it as example.com and as
    // EXAMPLE.COM, so host comparison has to ignore case.
    assets_.write("config/app.json", R"({ "open_url_hosts": ["play.google.com", "Example.com"] })");
    make_engine(assets_.root());
  }

  // Installs the platform with an opener that records instead of launching a browser.
  Application& install(engine::PlatformOptions options = {}) {
    options.preferences_in_memory = true;
    // The opener reads opener_succeeds_ when it is called, so a test may change the flag after
    // install(). The address is recorded even when the launch is made to fail.
    options.url_opener = [this](const std::string& url) {
      launched_.push_back(url);
      return opener_succeeds_;
    };
    engine::install_platform(world(), std::move(options));
    return engine::application(world());
  }

  testing_support::TempAssets assets_;
  std::vector<std::string> launched_;
  bool opener_succeeds_ = true;
};

TEST_F(PlatformApplication, OpensHttpsToListedHostsAndRefusesEverythingElse) {
  Application& app = install();
  struct Case {
    const char* url;
    bool opened;
  };
  // The accepted rows show that a port, path or query may follow a listed host. The host must
  // match as a whole: example.com.evil.example.org begins with a listed name and is still refused.
  const Case cases[] = {
      {"https://play.google.com/store/apps/details?id=com.streetbrawl.game", true},
      {"HTTPS://EXAMPLE.COM", true},
      {"https://example.com:8443/privacy", true},
      {"https://example.com?x=1", true},
      {"http://example.com/privacy", false},  // not encrypted
      {"https://evil.example.org/", false},   // not listed
      {"https://example.com.evil.example.org/", false},
      {"https://example.com@evil.example.org/", false},  // a user name hides the real host
      {"https://evil.example.org\\@example.com/", false},
      {"market://details?id=com.streetbrawl.game", false},  // no store on a desktop
      {"itms-apps://itunes.apple.com/app/id123456789", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"mailto:someone@example.com", false},
      {"ftp://example.com/", false},
      {"https://", false},
      {"https:///path-without-host", false},
      {"https:example.com", false},
      {"market:", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n--new-window", false},
      {"://example.com", false},
      {"example.com", false},
      {"", false},
  };
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    // Clearing the log for each row ties the refusal message checked below to this address rather
    // than to an earlier row.
    log().clear();
    EXPECT_EQ(app.open_url(c.url), c.opened);
    EXPECT_EQ(app.allows_url(c.url), c.opened);
    if (c.opened) {
      expected.emplace_back(c.url);
    } else {
      EXPECT_TRUE(log().contains("open_url: refused"));
    }
  }
  // Both lists must hold exactly the accepted rows, in table order and with their spelling
  // unchanged. This also shows that allows_url, called on the same addresses, neither launches nor
  // records anything.
  EXPECT_EQ(launched_, expected);
  EXPECT_EQ(app.opened_urls(), expected);
}

TEST_F(PlatformApplication, PhonesAlsoOpenTheStoresOwnSchemes) {
  engine::PlatformOptions options;
  options.kind = PlatformKind::kPhone;
  Application& app = install(options);
  EXPECT_TRUE(app.open_url("market://details?id=com.streetbrawl.game"));
  EXPECT_TRUE(app.open_url("itms-apps://itunes.apple.com/app/id123456789"));
  // A store scheme with nothing after the colon is refused even where the scheme itself is
  // accepted.
  EXPECT_FALSE(app.open_url("market:"));
  EXPECT_FALSE(app.open_url("https://evil.example.org/"));
}

TEST_F(PlatformApplication, ARefusedAddressIsLoggedOnce) {
  Application& app = install();
  EXPECT_FALSE(app.open_url("https://evil.example.org/"));
  EXPECT_FALSE(app.open_url("https://evil.example.org/"));
  // This report comes from a different source, yet the count below stays at 1, so repeats are
  // recognised by address and not by who asked.
  app.note_refused_url("download", "https://evil.example.org/");
  EXPECT_EQ(log().count("refused 'https://evil.example.org/'"), 1);
  EXPECT_TRUE(launched_.empty());
}

TEST_F(PlatformApplication, WithoutListedHostsNothingWebIsOpened) {
  // Rebuilding the engine without assets drops the fixture's config, so an address accepted in the
  // table above is now refused.
  make_engine({});
  EXPECT_FALSE(engine::application(world()).open_url("https://play.google.com/"));
}

TEST_F(PlatformApplication, AFailingSystemOpenerIsReportedAndLogged) {
  Application& app = install();
  // The host is listed, so the address passes the check and the failure comes from the opener's
  // result alone.
  opener_succeeds_ = false;
  EXPECT_FALSE(app.open_url("https://example.com/"));
  EXPECT_TRUE(log().contains("open_url: the system could not open https://example.com/"));
}

TEST_F(PlatformApplication, HeadlessRunsRecordAddressesWithoutLaunchingAnything) {
  engine::PlatformOptions options;
  options.preferences_in_memory = true;
  options.headless = true;
  // Installs directly instead of through install(), so no opener is supplied. A headless open
  // still returns true and records the address.
  engine::install_platform(world(), options);
  Application& app = engine::application(world());
  EXPECT_TRUE(app.open_url("https://example.com/more-games"));
  EXPECT_EQ(app.opened_urls(), std::vector<std::string>{"https://example.com/more-games"});
  EXPECT_TRUE(log().contains("not launched"));
}

TEST_F(PlatformApplication, QuitSetsTheFlagTheAppLoopReads) {
  Application& app = install();
  EXPECT_FALSE(app.quit_requested());
  app.quit();
  // The second call changes nothing: the flag stays set and the request is logged once.
  app.quit();
  EXPECT_TRUE(app.quit_requested());
  EXPECT_EQ(log().count("quit requested"), 1);
}

TEST_F(PlatformApplication, SettingsComeFromAppConfigAndTheDevelopmentFlag) {
  testing_support::TempAssets assets;
  assets.write("config/app.json",
               R"({ "application_id": "com.example.brawl", "run_in_background": true })");
  struct Case {
    bool development;
    std::optional<PlatformKind> chosen;
    PlatformKind expected;
  };
  const Case cases[] = {{false, std::nullopt, PlatformKind::kDesktop},
                        {true, std::nullopt, PlatformKind::kDevelopment},
                        {false, PlatformKind::kPhone, PlatformKind::kPhone}};
  for (const Case& c : cases) {
    // Each pass needs a fresh engine, because the previous one ends by switching run_in_background
    // off and this one expects the configured true again.
    make_engine(assets.root());
    // With no kind chosen, this flag decides the result: true gives kDevelopment and false gives
    // kDesktop. A chosen kind replaces that default.
    world().log().set_development(c.development);
    engine::PlatformOptions options;
    options.kind = c.chosen;
    Application& app = install(options);
    EXPECT_EQ(app.platform_kind(), c.expected);
    EXPECT_EQ(app.is_development_build(), c.development);
    EXPECT_EQ(app.application_id(), "com.example.brawl");
    EXPECT_TRUE(app.run_in_background());
    app.set_run_in_background(false);
    EXPECT_FALSE(app.run_in_background());
  }
}

TEST_F(PlatformApplication, ABrokenOrMissingAppConfigKeepsTheDefaults) {
  testing_support::TempAssets broken;
  // The JSON stops after the colon, so parsing fails and the log must name the file.
  broken.write("config/app.json", R"({ "application_id": )");
  make_engine(broken.root());
  Application& app = engine::application(world());  // not installed: added on first use
  EXPECT_EQ(app.application_id(), "");
  EXPECT_FALSE(app.run_in_background());
  EXPECT_TRUE(log().contains("config/app.json"));
  EXPECT_EQ(app.platform_kind(), PlatformKind::kDesktop);
  EXPECT_TRUE(app.open_url_hosts().empty());
  EXPECT_FALSE(app.open_url("https://example.com/"));
}

TEST_F(PlatformApplication, TheGamesOwnConfigNamesTheApplicationAndTheHostsItOpens) {
  // Uses the game's real config and checks only that the values are filled in, so editing them
  // does not break the test.
  make_engine(game_assets());
  EXPECT_FALSE(engine::application(world()).application_id().empty());
  EXPECT_FALSE(engine::application(world()).open_url_hosts().empty());
}

}  // namespace
