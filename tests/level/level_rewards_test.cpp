// What a won level offers in the level scene "1": the doubling of its coins by a rewarded
// video, the share reward, the rank, the rating prompt by the player's answers; and the pieces
// they are made of (the release-date gate, the pop-up scale-in, the rate button).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/application.h"
#include "engine/platform/int_store.h"
#include "engine/platform/local_ad_mediation.h"
#include "engine/platform/preferences.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text.h"
#include "level/ingame_gui.h"
#include "menus/popup_scaling.h"
#include "menus/popup_scaling_half.h"
#include "menus/rate_us_check.h"
#include "progress/game_data.h"
#include "promo/can_enable.h"
#include "promo/links.h"
#include "promo/read_date.h"
#include "promo/read_date_starter.h"
#include "promo/release_date_statics.h"
#include "support/scripted_share.h"
#include "support/world_fixture.h"

namespace {

using testing_support::ScriptedShare;
using testing_support::WorldTest;

// Plays a won level in the real scene "1" and follows its offers by tapping on the screen, then
// tests the separate pieces with small fixtures of their own. Win stores the progress, loads the
// scene, sends "game_ended" and closes an interstitial if one is up; Tap then presses buttons at
// the place where they are drawn. Results are read from the preferences, which outlast a scene
// load, and from the texts and panels of the HUD. Ads and Sharing add platform services, so a test
// that leaves them out runs without them.
class WonLevelTest : public WorldTest {
 protected:
  WonLevelTest() {
    make_engine(game_assets(), 1.0 / 60.0, 5);
    install_game_systems();
  }
  engine::Preferences& prefs() { return engine::preferences(world()); }

  // The advert service as the start-up scene leaves it, loading its videos, past the release.
  engine::LocalAdMediation& Ads(engine::LocalAdsConfig config = {}) {
    // The video offer is hidden before the release, so a test that needs it has to open the gate
    // as well as add the adverts.
    world().statics<game::ReadDateStatics>().dev_release = true;
    // The service takes its time from the world, so stepping the world is what lets a video load.
    // The world owns the service, and the reference is good for as long as that engine is.
    auto& ads = world().add_system(std::make_unique<engine::LocalAdMediation>(
        config, engine::IntStore::in_memory(), [this] { return world().time().real_time(); },
        [] { return true; }));
    ads.set_consent(true);
    ads.initialise();
    return ads;
  }
  // The flag decides how the share will end, so it has to be set before the button is tapped.
  ScriptedShare& Sharing(bool succeeds) {
    auto& share = world().add_system(std::make_unique<ScriptedShare>());
    share.succeeds = succeeds;
    return share;
  }

  // Level `level` won with `coins` in the bank and `unlocked` levels open, its panel in.
  game::IngameGui& Win(int level, int unlocked = 1, int coins = 0) {
    // Progress, balance and level number are written before the scene loads, so the HUD finds them
    // when it starts.
    prefs().set_int("levels_unlocked", unlocked);
    prefs().set_int("total_coins", coins);
    game::game_data::Instance(world()).level_no = level;
    EXPECT_TRUE(world().load_scene("1"));
    step();
    game::IngameGui& hud = *game::IngameGui::Find(world());
    hud.object().send_message("game_ended", true);
    // Half a second is enough for the rank check, which waits before it compares, and for the
    // panel to scale in.
    step_seconds(0.5);
    // The level's end asks for an interstitial; the player closes it.
    if (auto* ads = world().system<engine::LocalAdMediation>();
        ads && ads->overlay().card == engine::AdCard::kInterstitial)
      ads->close();
    step();
    return hud;
  }

  // Splits the path at its first slash: "HUD/SuccessPanel/Card" looks for a root called "HUD" and
  // then for "SuccessPanel/Card" below it. A path needs a slash; without one the same name would
  // be looked for both as the root and below it.
  engine::SceneObject& Find(const std::string& path) {
    const size_t slash = path.find('/');
    for (engine::SceneObject* o : world().root_objects()) {
      // Prototypes are passed over, so a template with the same name is not mistaken for the
      // object in the scene.
      if (o->is_prototype() || o->name() != path.substr(0, slash)) continue;
      if (engine::SceneObject* found = o->find_child(path.substr(slash + 1))) return *found;
    }
    // Records the failure and lets the test go on; the new object just gives the returned
    // reference something to refer to.
    ADD_FAILURE() << "no object " << path;
    return world().create_object("missing");
  }
  // Looks at the whole chain of parents, so a button that is active inside a hidden panel counts
  // as not shown.
  bool Shown(const std::string& path) { return Find(path).active_in_hierarchy(); }
  std::string TextAt(const std::string& path) {
    return Find(path).get_component<engine::UiText>()->get_text();
  }
  // Goes through the UI system at the centre of the object's rectangle instead of calling the
  // handler. The rectangle has to be at its final place by then, hence Settle before taps in a
  // pop-up. The step between press and release lets the UI see them in separate frames.
  void Tap(const std::string& path) {
    const engine::Vec2 at = Find(path).get_component<engine::UiRect>()->screen_rect().center();
    auto* ui = world().system<engine::UiSystem>();
    ui->pointer_down(0, at);
    step();
    ui->pointer_up(0, at);
    step();
  }
  // Lets a pop-up scale in fully, so its buttons sit where they are drawn.
  void Settle() { step_seconds(0.5); }

  static constexpr const char* kDouble = "HUD/SuccessPanel/Card/Inside/DoubleButton";
  static constexpr const char* kShareOffer = "HUD/SuccessPanel/Card/Inside/ShareButton";
  static constexpr const char* kCoins = "HUD/SuccessPanel/Card/Inside/CoinsRow/Value";
};

TEST_F(WonLevelTest, AWatchedVideoDoublesTheCoinsOnceAndASkippedOrFailedOneGivesNothing) {
  const struct {
    const char* name;
    bool completes;
    bool fails;
    int balance;  // after a first completion of level 1 (250) from 40
    const char* shown;
  } cases[] = {{"watched", true, false, 40 + 500, "500"},
               {"skipped", false, false, 40 + 250, "250"},
               {"failed to load", true, true, 40 + 250, "250"}};
  // Each case starts with a new engine, so balance, advert state and scene do not carry over from
  // the case before.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    make_engine(game_assets(), 1.0 / 60.0, 5);
    install_game_systems();
    engine::LocalAdsConfig config;
    config.rewarded_completes = c.completes;
    config.network_fails = c.fails;
    engine::LocalAdMediation& ads = Ads(config);
    step_seconds(3.5);  // the video has loaded (unless the network fails)
    Win(1, 1, 40);
    // The offer is shown in the failing case as well: whether a video can be played is found out
    // by pressing it.
    ASSERT_TRUE(Shown(kDouble));
    EXPECT_EQ(prefs().get_int("total_coins"), 40 + 250);
    Tap(kDouble);
    EXPECT_FALSE(Shown(kDouble)) << "pressed once, gone";
    // With a failed network no video comes up, so there is nothing to close and the balance must
    // stay at 40 + 250 = 290.
    if (ads.overlay().card == engine::AdCard::kRewardedVideo) ads.close();
    step();
    EXPECT_EQ(prefs().get_int("total_coins"), c.balance);
    EXPECT_EQ(TextAt(kCoins), c.shown);
    EXPECT_EQ(Shown("HUD/DoubledPanel"), c.completes && !c.fails);
  }
}

TEST_F(WonLevelTest, BeforeTheReleaseDateTheVideoOfferIsHidden) {
  // Ads is not called, so nothing here opens the release gate. The share offer does not depend on
  // it and stays visible.
  Win(1, 1, 0);
  EXPECT_FALSE(Shown(kDouble));
  EXPECT_TRUE(Shown(kShareOffer));
}

TEST_F(WonLevelTest, TheDoubledConfirmationShowsTheNewAmountAndClosesWithOk) {
  engine::LocalAdMediation& ads = Ads();
  step_seconds(3.5);
  Win(1, 1, 0);
  Tap(kDouble);
  ads.close();
  step();
  Settle();
  // The first completion of level 1 pays 250 and the video pays it again, so the pop-up shows the
  // sum, not the added part.
  EXPECT_EQ(TextAt("HUD/DoubledPanel/Card/Inside/Coins"), "500");
  Tap("HUD/DoubledPanel/Card/Inside/OkButton");
  EXPECT_FALSE(Shown("HUD/DoubledPanel"));
  EXPECT_TRUE(Shown("HUD/SuccessPanel"));
}

TEST_F(WonLevelTest, TheShareRewardIsPaidOnlyForAShareThatHappened) {
  for (bool shared : {true, false}) {
    SCOPED_TRACE(shared);
    make_engine(game_assets(), 1.0 / 60.0, 5);
    install_game_systems();
    ScriptedShare& share = Sharing(shared);
    Win(1, 1, 0);
    Tap(kShareOffer);
    Settle();
    ASSERT_TRUE(Shown("HUD/SharePanel"));
    Tap("HUD/SharePanel/Card/Inside/ShareButton");
    EXPECT_EQ(share.asked, 1);
    EXPECT_EQ(share.last_share().request.title, "Gorvatra");
    EXPECT_EQ(share.last_share().request.message,
              "Try this game as a challenge " + game::links::Statics(world()).rate_us_link);
    // Stored for a failed share too: the key records that the player pressed share, not that the
    // reward was paid.
    EXPECT_EQ(prefs().get_int("share_us_propmt"), 1);
    // 250 for the level plus 100 for the share, or the 250 alone.
    EXPECT_EQ(prefs().get_int("total_coins"), shared ? 350 : 250);
    EXPECT_EQ(TextAt(kCoins), shared ? "350" : "250");
    EXPECT_EQ(Shown("HUD/ShareAddedPanel"), shared);
    EXPECT_EQ(Shown("HUD/SharePanel"), !shared) << "a failed share leaves the offer open";
    EXPECT_EQ(Shown(kShareOffer), !shared) << "one paid share per win";
  }
}

TEST_F(WonLevelTest, WithoutAPlatformShareNothingIsPaidAndTheOfferCloses) {
  // Sharing is not called, so the world has no ScriptedShare to answer the button.
  Win(1, 1, 0);
  Tap(kShareOffer);
  Settle();
  Tap("HUD/SharePanel/Card/Inside/ShareButton");
  EXPECT_EQ(prefs().get_int("total_coins"), 250);
  Tap("HUD/SharePanel/Card/Inside/CloseButton");
  EXPECT_FALSE(Shown("HUD/SharePanel"));
}

TEST_F(WonLevelTest, EnoughWinsRaiseTheRankOnTheWinPanelAndTheMenuHeaderShowsIt) {
  prefs().set_int("current_rank", 1);
  prefs().set_int("rank_value", 0);
  // Level 1 then level 2 as first completions: 4 then 4 + 6 = 10 points, past the first 8.
  Win(1, 1, 0);
  EXPECT_FALSE(Shown("HUD/RankPanel"));
  EXPECT_EQ(prefs().get_int("current_rank"), 1);
  // The scene is loaded again in the same world, and the 4 points from the first win are still in
  // the preferences.
  Win(2, 2, 0);
  EXPECT_EQ(prefs().get_int("rank_value"), 10);
  EXPECT_EQ(prefs().get_int("current_rank"), 2);
  ASSERT_TRUE(Shown("HUD/RankPanel"));
  EXPECT_EQ(TextAt("HUD/RankPanel/Card/Inside/Number"), "2");
  EXPECT_FLOAT_EQ(prefs().get_float("percentage"), 0.25f);  // |10 - 8| / 8
  Settle();
  Tap("HUD/RankPanel/Card/Inside/OkButton");
  EXPECT_FALSE(Shown("HUD/RankPanel"));
  prefs().set_int("language_selected", 1);
  ASSERT_TRUE(world().load_scene("main_menu"));
  step();
  // The menu is a different scene, so the rank and the bar's fill reach it through the stored
  // values.
  EXPECT_EQ(TextAt("Menu/TopBar/Rank/Badge/Number"), "2");
  EXPECT_FLOAT_EQ(Find("Menu/TopBar/Rank/Bar/Fill").get_component<engine::UiImage>()->fill_amount,
                  0.25f);
}

TEST_F(WonLevelTest, TheRatingPromptFollowsThePlayersAnswers) {
  // The answer is -1 when never asked, 0 for no and 1 for yes. A player never asked gets the
  // question at level 3 but not at 2; one who said yes is prompted after level 4 but not after 5,
  // and no longer once rate_us_pressed is set.
  const struct {
    const char* name;
    int answer;     // stored before the win
    int level;      // the level won
    bool rated;     // the store page was opened before
    bool prompt;    // the rate-us pop-up shows
    bool question;  // with the enjoy question in front
  } cases[] = {{"never asked, level 3", -1, 3, false, true, true},
               {"never asked, level 2 (too early)", -1, 2, false, false, false},
               {"said no", 0, 4, false, false, false},
               {"said yes, level 4", 1, 4, false, true, false},
               {"said yes, level 5", 1, 5, false, false, false},
               {"said yes and rated", 1, 8, true, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The engine is kept between cases, so both keys are written again each time; an answer left
    // from the row before would decide the next one.
    prefs().set_int("yes_no_rate_us", c.answer);
    prefs().set_int("rate_us_pressed", c.rated ? 1 : 0);
    Win(c.level, c.level, 0);
    EXPECT_EQ(Shown("HUD/RateUsPanel"), c.prompt);
    EXPECT_EQ(Shown("HUD/RateUsPanel/Card/Inside/Question"), c.question);
  }
}

TEST_F(WonLevelTest, AnsweringYesOnLevelFourThenRatingOpensTheStorePage) {
  prefs().set_int("yes_no_rate_us", -1);
  Win(4, 4, 0);
  Settle();
  Tap("HUD/RateUsPanel/Card/Inside/Question/YesButton");
  // Yes removes just the question. The panel stays because a stored yes at level 4 is one of the
  // cases that prompt, as in the table above.
  EXPECT_EQ(prefs().get_int("yes_no_rate_us"), 1);
  EXPECT_FALSE(Shown("HUD/RateUsPanel/Card/Inside/Question"));
  ASSERT_TRUE(Shown("HUD/RateUsPanel")) << "level 4 asks for the rating";
  Tap("HUD/RateUsPanel/Card/Inside/RateButton");
  EXPECT_EQ(prefs().get_int("rate_us_pressed"), 1);
  // Comparing the whole list shows that the store page was opened exactly once and nothing else
  // with it.
  EXPECT_EQ(engine::application(world()).opened_urls(),
            std::vector<std::string>{game::links::Statics(world()).rate_us_link});
  EXPECT_FALSE(Shown("HUD/RateUsPanel"));
}

TEST_F(WonLevelTest, AnsweringNoClosesThePromptAndTurnsRateButtonsIntoMoreGames) {
  prefs().set_int("yes_no_rate_us", -1);
  Win(3, 3, 0);
  // A rate button on screen, as the menu has one.
  engine::SceneObject& button = world().create_object("rate");
  button.add_component<engine::UiButton>();
  auto& rate = button.add_component<game::rate_us_check>();
  rate.text = &world().create_object("label", &button).add_component<engine::UiText>();
  // The label is assigned after the component was added, so a step passes before its text is read.
  step();
  EXPECT_EQ(rate.text->get_text(), "RATE US");
  Settle();
  Tap("HUD/RateUsPanel/Card/Inside/Question/NoButton");
  EXPECT_EQ(prefs().get_int("yes_no_rate_us"), 0);
  EXPECT_FALSE(Shown("HUD/RateUsPanel"));
  EXPECT_EQ(rate.text->get_text(), "MORE GAMES") << "at once, without an icon";
  // Called directly instead of tapped: what matters is that the stored no now decides which link
  // is opened.
  rate.call_listner();
  EXPECT_EQ(engine::application(world()).opened_urls(),
            std::vector<std::string>{game::links::Statics(world()).more_games_link})
      << "more games, not the store";
}

TEST(ReleaseDate, TheGateOpensOnTheExpectedDayInCalendarOrder) {
  using game::CalendarDate;
  // The rows separate the order of comparison, year before month before day. 31 January has a
  // later day but an earlier month and stays closed; 1 April has an earlier day but a later month
  // and opens; 20 March 2023 fails on the year alone.
  const CalendarDate expected{15, 3, 2024};
  const struct {
    CalendarDate today;
    bool released;
  } cases[] = {{{14, 3, 2024}, false}, {{15, 3, 2024}, true},  {{16, 3, 2024}, true},
               {{1, 4, 2024}, true},   {{31, 1, 2024}, false}, {{20, 3, 2023}, false},
               {{1, 1, 2025}, true}};
  for (const auto& c : cases)
    EXPECT_EQ(game::read_date::Released(c.today, expected), c.released)
        << c.today.day << "." << c.today.month << "." << c.today.year;
  // Day and month are both smaller than expected here, yet the later year decides.
  EXPECT_TRUE(game::read_date::Released({1, 1, 2024}, {20, 12, 2023})) << "a later year";
}

class ReleaseGateTest : public WorldTest {
 protected:
  // Each call adds another gate to the same world. The preferences are shared, so a later gate
  // sees what an earlier one stored.
  game::read_date& Gate(game::CalendarDate today) {
    world().statics<game::ReadDateStatics>().today = today;
    // Set up as a scene holds it: the fields are in place when it wakes and checks.
    engine::SceneObject& o = world().create_object("date");
    o.set_active(false);
    auto& gate = o.add_component<game::read_date>();
    gate.expected_date = 15;
    gate.expected_month = 3;
    gate.expected_year = 2024;
    o.set_active(true);
    return gate;
  }
  bool Open() { return world().statics<game::ReadDateStatics>().dev_release; }
  engine::Preferences& prefs() { return engine::preferences(world()); }
};

TEST_F(ReleaseGateTest, OnceTheDateIsSeenItStaysOpenWhateverTheClockSays) {
  Gate({14, 3, 2024});
  EXPECT_FALSE(Open());
  EXPECT_EQ(prefs().get_int("dev_rel"), 0);
  // A closed gate writes its 0 as well, so the key alone does not mean that the release was seen.
  EXPECT_TRUE(prefs().has_key("dev_rel"));
  Gate({15, 3, 2024});
  EXPECT_TRUE(Open());
  EXPECT_EQ(prefs().get_int("dev_rel"), 1);
  // 2020 lies before the expected date, so only the stored 1 can keep the gate open. The year left
  // at 0 shows that the date was not even read.
  game::read_date& back = Gate({1, 1, 2020});  // the device's clock set back
  EXPECT_TRUE(Open());
  EXPECT_EQ(back.year, 0) << "a stored opening needs no date";
}

TEST_F(ReleaseGateTest, TheStarterRecordsTheDateExceptForAPlayerInPakistan) {
  world().statics<game::ReadDateStatics>().today = game::CalendarDate{1, 6, 2024};
  for (const char* country : {"Pakistan", "Spain"}) {
    SCOPED_TRACE(country);
    // The preferences are cleared for each country, so an opening stored in one pass cannot answer
    // for the next.
    prefs().delete_all();
    prefs().set_string("which_country", country);
    world().create_object("starter").add_component<game::read_date_starter>();
    // The conversion to std::string makes this a comparison of the text and not of two pointers.
    EXPECT_EQ(prefs().get_int("dev_rel"), std::string(country) == "Pakistan" ? 0 : 1);
  }
}

TEST_F(ReleaseGateTest, AdvertButtonsWaitForTheReleaseUnlessTheyMayShowBefore) {
  // Any one of the three flags is enough to show the button; it is hidden when none is set.
  const struct {
    bool released;
    bool language_button;
    bool without_date;
    bool shown;
  } cases[] = {{false, false, false, false},
               {false, true, false, true},
               {false, false, true, true},
               {true, false, false, true}};
  for (const auto& c : cases) {
    world().statics<game::ReadDateStatics>().dev_release = c.released;
    engine::SceneObject& o = world().create_object("advert button");
    // Kept inactive until both flags are set, so the rule does not decide on their default values.
    o.set_active(false);
    auto& rule = o.add_component<game::can_enable>();
    rule.is_language_changer_button = c.language_button;
    rule.can_show_without_date = c.without_date;
    o.set_active(true);
    step();
    EXPECT_EQ(o.active_self(), c.shown) << c.released << c.language_button << c.without_date;
  }
}

class PopupTest : public WorldTest {
 protected:
  PopupTest() {
    make_engine(game_assets());
    install_game_systems();
  }
  // The component is configured right after it is added and before the first step, which is when
  // the tests first look at its progress.
  game::popup_scaling& Popup(engine::SceneObject& o, bool sound) {
    return Configure(o.add_component<game::popup_scaling>(), sound);
  }
  // Takes the base type, so the half-way variant can be set up with the same values. The curve is
  // 1 from start to end, so the scale reaches its final value in the first frame and the tests can
  // follow incrementStep by itself.
  static game::popup_scaling& Configure(game::popup_scaling& popup, bool sound) {
    game::popup_scaling* scaling = &popup;
    scaling->curve = engine::AnimationCurve::linear(0, 1, 1, 1);
    scaling->initial_scale_factor = 0.5f;
    scaling->final_scale_factor = 1;
    scaling->speed = 2;
    scaling->is_sound_depended = sound;
    scaling->hit_sound = "audio/hit.wav";
    return popup;
  }
};

TEST_F(PopupTest, APopupShownWhileTimeStandsStillStillScalesInByFrames) {
  world().time().set_time_scale(0);
  engine::SceneObject& o = world().create_object("popup");
  engine::SceneObject& next = world().create_object("next");
  game::popup_scaling& popup = Popup(o, false);
  popup.next_obj = {&next};
  step();
  EXPECT_FALSE(next.active_self()) << "follow-ups wait for the pop-up";
  // With time standing still each frame adds a fixed 0.03. The speed of 2 plays no part, as 2 / 60
  // would give about 0.033.
  EXPECT_NEAR(popup.incrementStep, 0.03f, 1e-5f);
  EXPECT_FLOAT_EQ(o.local_scale().x, 1.0f) << "a curve of 1 lands at once";
  // 1 + 33 frames of 0.03 make 1.02, the first value past 1; one more step is allowed for the
  // follow-ups to appear.
  step(33);
  EXPECT_NEAR(popup.incrementStep, 1.02f, 1e-4f);
  step();
  EXPECT_TRUE(next.active_self());
}

TEST_F(PopupTest, ASoundDrivenPopupSoundsAtItsStartAndItsMarkThenGoesSilentBySpeed) {
  engine::SceneObject& o = world().create_object("popup");
  auto& source = o.add_component<engine::AudioSource>();
  game::popup_scaling& popup = Popup(o, true);
  step();
  // The id changes with each playback, so comparing ids tells whether a sound was started without
  // listening for it.
  const auto at_start = source.playback_id();
  EXPECT_NE(at_start, 0u) << "the impact sound plays as it opens";
  // Asserted, so the test stops here instead of entering the open-ended loop below with a sound
  // time of 0.
  ASSERT_GT(popup.sound_time, 0.0f);
  while (popup.incrementStep < game::popup_scaling::kSoundMark)
    step();
  EXPECT_GT(source.playback_id(), at_start) << "and again at the mark";
  // The flag is cleared once the mark has been reached, which is why the second showing is silent
  // and advances by speed.
  EXPECT_FALSE(popup.is_sound_depended);
  o.set_active(false);
  o.set_active(true);
  const auto second = source.playback_id();
  EXPECT_FLOAT_EQ(o.local_scale().x, 0.5f) << "shown again, it starts small";
  step(10);
  EXPECT_EQ(source.playback_id(), second) << "silent the second time";
  // Ten frames of 1/60 second at speed 2 give 10 x 2 / 60, about 0.33.
  EXPECT_NEAR(popup.incrementStep, 10 * 2.0f / 60, 1e-3f) << "by speed";
}

TEST_F(PopupTest, TheHalfWayVariantShowsItsFollowUpsAtHalfUnlessSoundDriven) {
  for (bool sound : {false, true}) {
    SCOPED_TRACE(sound);
    engine::SceneObject& o = world().create_object("half");
    o.add_component<engine::AudioSource>();
    auto& half = o.add_component<game::popup_scaling_disable>();
    engine::SceneObject& next = world().create_object("next");
    Configure(half, sound).next_obj = {&next};
    // Runs until just past the half-way point; the limit of 120 steps ends the loop even if the
    // progress stalls.
    for (int i = 0; i < 120 && half.incrementStep < 0.55f; ++i)
      step();
    step();
    EXPECT_EQ(next.active_self(), !sound);
    // Unlike popup_scaling, which clears this flag at its mark, the variant leaves it as
    // configured.
    EXPECT_EQ(half.is_sound_depended, sound) << "the variant stays sound-driven";
  }
}

}  // namespace
