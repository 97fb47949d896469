// The online services' overlays drawn through the UI: the advert card blocks the screen until
// its close button, pressed through the input layer like any touch, tells the service; the
// banner strip sits where the service put it; each share leaves a short toast.

#include "engine/ui/service_overlay.h"

#include <gmock/gmock.h>

#include "engine/core/type_registry.h"
#include "engine/input/input_system.h"
#include "engine/platform/online_services.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_software_renderer.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text.h"
#include "support/world_fixture.h"

namespace {

using engine::Vec2;

// A game screen with one big button in the middle of a 1280x720 screen.
const char* kGameScreen = R"({"objects": [{"name": "Game", "components": [
    {"type": "Canvas", "fields": {"reference_resolution": [1280, 720]}}, {"type": "UiRect"}],
  "children": [{"name": "Play", "components": [
    {"type": "UiRect", "fields": {"size_delta": [400, 200]}},
    {"type": "UiImage", "fields": {"color": "#2f6fd0"}}, {"type": "UiButton"}]}]}]})";

// Gives each test a fresh world with a simulated advert service, the UI, input and the overlay on
// top. The tests act through ads_ and tap() and then read overlay_, ui_ and game_clicks_ to see
// what followed.
class ServiceOverlayTest : public testing_support::WorldTest {
 protected:
  ServiceOverlayTest() {
    // The constructor runs again for each test while the registry is global, so this registration
    // has to stand being repeated within one process.
    engine::register_service_overlay_types(engine::TypeRegistry::global());
    make_engine(game_assets());
    // Every format loads, whatever the shipped settings say, so each card and strip can show.
    ads_ = &engine::install_online(world(), {data_.root(), {}, engine::LocalAdsConfig{}}).ads;
    engine::UiOptions options;
    // The same size as the canvas's reference resolution, so one canvas unit is one pixel: Play,
    // 400x200 in the middle, covers 440..840 by 260..460 and a tap at (640, 360) hits it.
    options.screen_size = {1280, 720};
    ui_ = &engine::install_ui(world(), options);
    input_ = &engine::install_input(world());
    overlay_ = &engine::install_service_overlay(world());
    EXPECT_TRUE(world().add_scene_from_json(kGameScreen, "game"));
    // Counts clicks that reach the game. A touch swallowed by the overlay leaves the count as it
    // was, which is how the tests tell a blocked tap from a delivered one.
    world().find("Game/Play")->get_component<engine::UiButton>()->clicked.subscribe([this] {
      ++game_clicks_;
    });
  }

  // A touch down and up at `p`, in frames of their own, delivered by the next frames.
  void tap(Vec2 p) {
    // Events are stamped relative to the current frame: at frame 10 the down is due in frame 11
    // and the up in frame 12, and the three steps run past both.
    const auto now = static_cast<long long>(world().time().frame_count());
    engine::InputEvent down;
    down.type = engine::InputEventType::kTouchDown;
    down.finger = 1;
    down.position = p;
    // Copying keeps the finger and the position equal, so the pair reads as one touch that did not
    // move.
    engine::InputEvent up = down;
    up.type = engine::InputEventType::kTouchUp;
    input_->add_event({now + 1, {}, down});
    input_->add_event({now + 2, {}, up});
    step(3);
  }
  // Reads the rectangle of the last layout, so an object put up since the last frame needs a
  // step() first. The object and its UiRect must exist; nothing here checks for null.
  Vec2 centre_of(engine::SceneObject* o) {
    return o->get_component<engine::UiRect>()->screen_rect().center();
  }

  testing_support::TempAssets data_;
  // This and the next three pointers are borrowed from what the install calls returned; the
  // fixture never deletes them.
  engine::LocalAdMediation* ads_ = nullptr;
  engine::UiSystem* ui_ = nullptr;
  engine::InputSystem* input_ = nullptr;
  engine::ServiceOverlay* overlay_ = nullptr;
  int game_clicks_ = 0;
};

TEST_F(ServiceOverlayTest, TheInterstitialCardBlocksTheScreenUntilItsCloseButtonClosesIt) {
  ads_->initialise();
  // The wait is taken from the service's own config plus a tenth of a second, so the test holds
  // whatever load time is set.
  step_seconds(ads_->config().interstitial.load_seconds + 0.1);
  ASSERT_EQ(overlay_->card(), nullptr) << "no card before an advert is shown";
  // This tap is the control: it proves the button reacts at this point, so the unchanged count
  // under the card can only come from the card.
  tap({640, 360});
  ASSERT_EQ(game_clicks_, 1) << "the game's button works while no advert covers it";

  // A list instead of a bool, so that a second call of the callback would show up as a second
  // entry.
  std::vector<bool> done;
  ads_->show_interstitial({}, [&](bool shown) { done.push_back(shown); });
  ASSERT_EQ(ads_->overlay().card, engine::AdCard::kInterstitial);
  ASSERT_NE(overlay_->card(), nullptr) << "showing an interstitial puts up the card";
  // The card exists as soon as the advert is shown, but it needs a frame of layout before a
  // raycast can find it.
  step();
  EXPECT_EQ(ui_->raycast({640, 360}), overlay_->card());
  EXPECT_THAT(overlay_->card()->find_child("Title")->get_component<engine::UiText>()->text,
              testing::HasSubstr("Advertisement"));

  tap({640, 360});
  EXPECT_EQ(game_clicks_, 1) << "the card takes the touch; the game's button stays untouched";
  EXPECT_EQ(ads_->overlay().card, engine::AdCard::kInterstitial) << "only the button closes it";
  EXPECT_TRUE(done.empty());

  // The close button lies over the card's top-right corner.
  const engine::Rect2D close =
      overlay_->close_button()->get_component<engine::UiRect>()->screen_rect();
  // Screen y grows upwards, so a lower-left corner beyond (640, 360) puts the whole button in the
  // top-right quarter.
  EXPECT_GT(close.min.x, 1280 / 2);
  EXPECT_GT(close.min.y, 720 / 2);
  tap(centre_of(overlay_->close_button()));
  EXPECT_EQ(ads_->overlay().card, engine::AdCard::kNone);
  EXPECT_THAT(done, testing::ElementsAre(true)) << "the service saw close() once";
  EXPECT_EQ(overlay_->card(), nullptr);
  // The closing tap itself must not fall through to the game either, so the count still stands at
  // 1.
  EXPECT_EQ(game_clicks_, 1);

  tap({640, 360});
  EXPECT_EQ(game_clicks_, 2) << "with the card gone the game's button works again";
}

TEST_F(ServiceOverlayTest, ARewardedVideoCardSaysSoAndItsCloseCompletesTheReward) {
  ads_->initialise();
  // Rewarded adverts have a load time of their own, separate from the interstitial's, so the wait
  // reads that entry.
  step_seconds(ads_->config().rewarded.load_seconds + 0.1);
  ASSERT_TRUE(ads_->rewarded_ready());
  std::vector<engine::RewardedResult> results;
  ads_->show_rewarded([&](const engine::RewardedResult& r) { results.push_back(r); });
  ASSERT_NE(overlay_->card(), nullptr);
  EXPECT_EQ(overlay_->card()->find_child("Title")->get_component<engine::UiText>()->text,
            "Rewarded video");
  step();  // laid out, so its button has a place to be touched
  tap(centre_of(overlay_->close_button()));
  // Stops the test here when the callback did not run exactly once; results[0] below would
  // otherwise read an empty list.
  ASSERT_EQ(results.size(), 1u);
  EXPECT_TRUE(results[0].completed);
  EXPECT_EQ(overlay_->card(), nullptr);
}

TEST_F(ServiceOverlayTest, TheBannerStripSitsAtItsPositionWithItsSize) {
  struct Case {
    engine::BannerPosition position;
    engine::BannerSize size;
    engine::Rect2D expected;  // screen pixels from the bottom left
  };
  // Expected edges follow from strip size and screen. A 320x50 banner at the top spans (1280 -
  // 320) / 2 = 480 to 800 and 720 - 50 = 670 to 720; the 300x250 rectangle at the bottom right
  // starts at 1280 - 300 = 980; the 320x100 one in the centre starts at (720 - 100) / 2 = 310.
  const Case cases[] = {
      {engine::BannerPosition::kTop, engine::BannerSize::kBanner, {{480, 670}, {800, 720}}},
      {engine::BannerPosition::kBottom, engine::BannerSize::kSmart, {{0, 0}, {1280, 50}}},
      {engine::BannerPosition::kBottomRight,
       engine::BannerSize::kMediumRectangle,
       {{980, 0}, {1280, 250}}},
      {engine::BannerPosition::kCenter, engine::BannerSize::kLargeBanner, {{480, 310}, {800, 410}}},
  };
  ads_->initialise();
  for (const Case& c : cases) {
    ads_->show_banner(c.position, c.size);
    // The banner is loaded anew for each case, so the wait belongs inside the loop.
    step_seconds(ads_->config().banner.load_seconds + 0.1);
    ASSERT_TRUE(ads_->banner_on_screen());
    ASSERT_NE(overlay_->banner(), nullptr);
    const engine::Rect2D r = overlay_->banner()->get_component<engine::UiRect>()->screen_rect();
    EXPECT_NEAR(r.min.x, c.expected.min.x, 0.01f);
    EXPECT_NEAR(r.min.y, c.expected.min.y, 0.01f);
    EXPECT_NEAR(r.max.x, c.expected.max.x, 0.01f);
    EXPECT_NEAR(r.max.y, c.expected.max.y, 0.01f);
    EXPECT_EQ(ui_->raycast(r.center()), overlay_->banner());
    // Taking the strip down before the next case makes sure that case measures its own strip and
    // not a leftover.
    ads_->hide_banners();
    step();
    EXPECT_EQ(overlay_->banner(), nullptr);
  }
}

TEST_F(ServiceOverlayTest, AFailedShareLeavesAShortToastThatLetsTouchesThrough) {
  world().system<engine::ShareService>()->share({"Streetbrawl", "A fight", "Try it"});
  ASSERT_NE(overlay_->toast(), nullptr);
  EXPECT_EQ(overlay_->toast_text(), "Sharing is not available here") << "headless: no clipboard";
  step();
  // Unlike the card and the banner, the toast must not be what a raycast finds, or it would
  // swallow touches meant for the game.
  EXPECT_NE(ui_->raycast(centre_of(overlay_->toast())), overlay_->toast());
  // Two waits bracket the end of the toast: 0.2 seconds before it the toast still shows, and 0.3
  // seconds later, 0.1 past the end, it is gone.
  step_seconds(overlay_->toast_seconds - 0.2);
  EXPECT_NE(overlay_->toast(), nullptr);
  step_seconds(0.3);
  EXPECT_EQ(overlay_->toast(), nullptr);
  EXPECT_EQ(overlay_->toast_text(), "");
}

// A platform whose share always goes through.
class AcceptingShare final : public engine::ShareService, public engine::EngineSystem {
 protected:
  // Ignores the request and reports success with a fixed text, so the test can recognise that very
  // text in the toast.
  engine::ShareOutcome deliver(const engine::ShareRequest&) override {
    engine::ShareOutcome out;
    out.ok = true;
    out.confirmation = "Sent to your friends";
    return out;
  }
};

// A bare world without the online services, to show that the overlay does not depend on them.
class ServiceOverlayAlone : public testing_support::WorldTest {};

TEST_F(ServiceOverlayAlone, ShowsTheSharesConfirmationAndNeedsNoAdvertService) {
  engine::register_service_overlay_types(engine::TypeRegistry::global());
  make_engine(game_assets());
  auto& share = world().add_system(std::make_unique<AcceptingShare>());
  engine::install_ui(world(), {});
  engine::ServiceOverlay& overlay = engine::install_service_overlay(world());
  // Running frames is part of the check: the overlay has to get through its updates with no advert
  // service to ask.
  step(2);
  EXPECT_EQ(overlay.card(), nullptr);
  EXPECT_EQ(overlay.banner(), nullptr);
  share.share({"Streetbrawl", "", "Try it"});
  EXPECT_EQ(overlay.toast_text(), "Sent to your friends");
}

TEST_F(ServiceOverlayTest, TheOverlaySurvivesSceneLoadsAndDrawsOverTheGame) {
  ads_->initialise();
  step_seconds(ads_->config().interstitial.load_seconds + 0.1);
  // The scene is loaded after the overlay was installed, so a card that still appears below proves
  // the overlay outlived the load.
  ASSERT_TRUE(world().load_scene("ui_demo"));
  step();
  ads_->show_interstitial();
  ads_->show_banner(engine::BannerPosition::kBottom, engine::BannerSize::kSmart);
  // Waits for the banner only; the interstitial was loaded before the scene change and is already
  // up.
  step_seconds(ads_->config().banner.load_seconds + 0.1);
  ASSERT_NE(overlay_->card(), nullptr);
  const engine::UiDrawList& list = ui_->draw_list();
  // At least the demo's canvas and the overlay's. The list is in drawing order, so its last entry
  // is what ends up on top.
  ASSERT_GE(list.canvases.size(), 2u);
  EXPECT_EQ(list.canvases.back().sort_order, engine::ServiceOverlay::kSortOrder)
      << "drawn last, over the game's canvases";
  const auto shot = engine::rasterize_draw_list(list, ui_->atlas(), ui_->textures(), game_assets(),
                                                engine::Color::black());
  EXPECT_TRUE(engine::write_png(shot, std::string(SB_UI_TEST_OUTPUT) + "/service_overlay.png"));
  // The dark card covers the demo's blue PLAY button.
  const engine::Color middle = shot.pixel(150, 592);
  // Blue and red both have to be low: the same pixel reads above 0.7 in blue once the card is
  // gone.
  EXPECT_LT(middle.b, 0.15f);
  EXPECT_LT(middle.r, 0.15f);

  // Closed: the demo shows again, with the banner strip along the bottom and a share's toast.
  ads_->close();
  // The card was closed straight through the service, so no tap is involved here; the share then
  // adds a toast to the second picture.
  world().system<engine::ShareService>()->share({"Streetbrawl", "", "Try it"});
  step();
  const auto after = engine::rasterize_draw_list(ui_->draw_list(), ui_->atlas(), ui_->textures(),
                                                 game_assets(), engine::Color::black());
  EXPECT_TRUE(engine::write_png(after, std::string(SB_UI_TEST_OUTPUT) + "/service_banner.png"));
  EXPECT_GT(after.pixel(150, 592).b, 0.7f) << "PLAY is blue again";
  // Pixel y counts from the bottom, so 25 is halfway up the 50-pixel strip.
  EXPECT_GT(after.pixel(20, 25).r, 0.85f) << "the light banner strip at the bottom";
}

}  // namespace
