// The start-up scene: consent, the stored defaults of a first start, and the main menu let in
// only once the loading bar has run its full time.

#include <gtest/gtest.h>

#include "engine/platform/ad_mediation.h"
#include "engine/platform/int_store.h"
#include "engine/platform/local_ad_mediation.h"
#include "engine/platform/preferences.h"
#include "engine/platform/scene_loader.h"
#include "menus/fake_loading.h"
#include "menus/sound_volume_statics.h"
#include "menus/startup_loader.h"
#include "promo/release_date_statics.h"
#include "support/world_fixture.h"

namespace {

using game::preloadingscene;
using testing_support::TempAssets;

// A start-up scene and a main menu of its own, so the test decides how long loading takes.
// `loader_fields` are more fields of the loader.
std::string StartScene(const std::string& loader_fields = "") {
  // The extra fields are pasted in front of "loading_panel", so a caller's text must end with a
  // comma. The loader refers to the panel and the dialog, and the panel's loading bar refers back
  // to the loader. Both start inactive, so whichever is active later was opened by the start-up
  // code.
  return R"({"objects": [
    {"name": "Loader", "id": "loader", "components": [{"type": "preloadingscene", "fields": {)" +
         loader_fields + R"("loading_panel": {"ref": "#panel"}, "dialog": {"ref": "#dialog"}}}]},
    {"name": "Dialog", "id": "dialog", "active": false},
    {"name": "Panel", "id": "panel", "active": false, "components": [{"type": "fake_loading",
       "fields": {"timeToLoad": 5, "preloadingscene_script": {"ref": "#loader"}}}]}]})";
}
constexpr const char* kMainMenu = R"({"objects": [{"name": "Menu"}]})";

// Keeps the scenes in a temporary folder. A test calls Boot first, then changes preferences, scene
// files or the loader's speed as it needs, and calls Start last, because the scene acts on them as
// it starts.
class StartupTest : public testing_support::WorldTest {
 protected:
  StartupTest() {
    assets_.write("scenes/start.json", StartScene());
    assets_.write("scenes/main_menu.json", kMainMenu);
  }

  // A fresh engine on the test's content, with an advert service whose consent is `consent`.
  void Boot(bool development = false, std::optional<engine::Consent> consent = std::nullopt) {
    // The engine comes first because the log setting and the systems below belong to its world.
    // Each call gives empty in-memory preferences, so one test can boot several times without
    // values leaking from one case to the next.
    make_engine(assets_.root());
    world().log().set_development(development);
    world().add_system(engine::Preferences::in_memory(world().log()));
    engine::IntStore store = engine::IntStore::in_memory();
    // Without an answer the key is not written at all, which is how a first start looks to the
    // advert service.
    if (consent) store.set(engine::AdMediation::kUserConsentKey, static_cast<int>(*consent));
    // The world owns the service; the pointer is good until the next engine is made, and Boot then
    // sets it anew.
    ads_ = &world().add_system(std::make_unique<engine::LocalAdMediation>(
        engine::LocalAdsConfig{}, store, [] { return 0.0; }, [] { return false; }));
  }
  bool Start() { return world().load_scene("start"); }

  engine::Preferences& prefs() { return engine::preferences(world()); }
  // An object that does not exist counts as not shown. Looking at the object's own flag is enough,
  // as the dialog and the panel have no parents.
  bool Shown(const char* name) { return world().find(name) && world().find(name)->active_self(); }

  TempAssets assets_;
  engine::LocalAdMediation* ads_ = nullptr;
};

TEST_F(StartupTest, AFirstStartCreatesTheStoredDefaults) {
  // The field that holds coins down matters only in a development build: it turns 999999 into 20
  // there, while a release build gets 10 with or without it.
  const struct {
    bool development;
    bool few_coins;
    int coins;
  } cases[] = {{false, false, 10}, {true, false, 999999}, {true, true, 20}, {false, true, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.coins);
    Boot(c.development, engine::Consent::kAccept);
    // Rewritten for every case, since the file would otherwise keep the field from the case
    // before. It must happen before Start, which reads the file.
    assets_.write("scenes/start.json",
                  StartScene(c.few_coins ? R"("doNotIncreaseCoins": true, )" : ""));
    ASSERT_TRUE(Start());
    step();
    EXPECT_EQ(prefs().get_int("total_coins"), c.coins);
    EXPECT_EQ(prefs().get_int("level_no_5_fail_count"), 1);
    // The fail counts end at level 5; a key for level 6 must not appear.
    EXPECT_FALSE(prefs().has_key("level_no_6_fail_count"));
    EXPECT_EQ(prefs().get_int("Reward_ad_count"), 1);
    EXPECT_EQ(prefs().get_int("yes_no_rate_us"), -1);
    EXPECT_FLOAT_EQ(prefs().get_float("music_value"), 0.5f);
    EXPECT_TRUE(prefs().has_key("which_country"));
    EXPECT_EQ(world().statics<game::PreloadingSceneStatics>().ignore_country, c.development);
  }
}

TEST_F(StartupTest, StoredValuesAreNotOverwritten) {
  Boot(false, engine::Consent::kAccept);
  // Stored before the scene starts, as if by an earlier visit. The coins must stay 432 instead of
  // falling back to 10, and the sound value must also reach the shared volume that the game plays
  // at.
  prefs().set_int("total_coins", 432);
  prefs().set_float("sound_value", 0.2f);
  ASSERT_TRUE(Start());
  step();
  EXPECT_EQ(prefs().get_int("total_coins"), 432);
  EXPECT_FLOAT_EQ(world().statics<game::GameManager1Statics>().sound_volume, 0.2f);
}

TEST_F(StartupTest, AFirstStartAsksForConsentAndGoesOnWithTheAnswer) {
  Boot();
  ASSERT_TRUE(Start());
  step();
  EXPECT_TRUE(Shown("Dialog"));
  EXPECT_FALSE(Shown("Panel"));
  EXPECT_FALSE(ads_->consent_recorded());  // nothing is assumed for the player
  EXPECT_FALSE(ads_->initialised());
  // A refusal is an answer too: it is recorded as a denial, and loading goes on just as it would
  // after a yes. There is no step before the checks, so the message itself must close the dialog,
  // open the panel and initialise the adverts.
  world().find("Loader")->send_message("yes_consent", false);
  EXPECT_EQ(ads_->consent(), engine::Consent::kDeny);
  EXPECT_FALSE(Shown("Dialog"));
  EXPECT_TRUE(Shown("Panel"));
  EXPECT_TRUE(ads_->initialised());
}

TEST_F(StartupTest, AnAnswerGivenBeforeIsNotAskedAgain) {
  Boot(false, engine::Consent::kAccept);
  ASSERT_TRUE(Start());
  step();
  EXPECT_FALSE(Shown("Dialog"));
  EXPECT_TRUE(Shown("Panel"));
  EXPECT_EQ(ads_->consent(), engine::Consent::kAccept);
}

TEST_F(StartupTest, TheMenuComesOnlyOnceTheBarIsFull) {
  Boot(false, engine::Consent::kAccept);
  ASSERT_TRUE(Start());
  // The bar takes 5 seconds: 4.9 is just short of that, and 4.9 + 0.3 = 5.2 is just past it.
  step_seconds(4.9);
  EXPECT_EQ(world().active_scene_name(), "start");  // loaded long ago, but held back
  step_seconds(0.3);
  EXPECT_EQ(world().active_scene_name(), "main_menu");
}

TEST_F(StartupTest, ASlowLoadIsWaitedFor) {
  Boot(false, engine::Consent::kAccept);
  // The padding sits in a field beside the objects, so the file grows by 64 KiB while the scene
  // stays a single object.
  assets_.write("scenes/main_menu.json", std::string(R"({"comment": ")") +
                                             std::string(64 * 1024, 'x') +
                                             R"(", "objects": [{"name": "Menu"}]})");
  // 65536 / 128 gives the 512 frames, about 8.5 seconds at 60 frames a second. That is longer than
  // the bar's 5 seconds, so at 6 seconds the bar is full and only the load holds the menu back; by
  // 10 seconds both are done.
  engine::scene_loader(world()).set_bytes_per_frame(128);  // 512 frames to read it
  ASSERT_TRUE(Start());
  step_seconds(6);
  EXPECT_EQ(world().active_scene_name(), "start");
  step_seconds(4);
  EXPECT_EQ(world().active_scene_name(), "main_menu");
}

// The shipped start-up scene: a testing build opens the release-date gate at once, so every
// advert path can be tried before the release; a release build waits for the date.
TEST_F(StartupTest, ATestingBuildOpensTheReleaseDateGateAtOnce) {
  const struct {
    const char* name;
    bool development;
    game::CalendarDate today;
    bool open;
  } cases[] = {{"release build, before the date", false, {1, 1, 2015}, false},
               {"testing build, before the date", true, {1, 1, 2015}, true},
               {"release build, after the date", false, {1, 6, 2016}, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Boot is not used here, because this test needs the shipped content and the full set of game
    // systems.
    make_engine(game_assets());
    world().log().set_development(c.development);
    install_game_systems();
    // Fixed before the load, so the result does not depend on the day the test is run.
    world().statics<game::ReadDateStatics>().today = c.today;
    ASSERT_TRUE(world().load_scene("preloading"));
    step();
    EXPECT_EQ(world().statics<game::ReadDateStatics>().dev_release, c.open);
    // The gate's state is also stored as 1 or 0 and must agree with the one in memory.
    EXPECT_EQ(prefs().get_int("dev_rel"), c.open ? 1 : 0);
  }
}

}  // namespace
