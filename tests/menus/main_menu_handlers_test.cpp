// The main menu's handlers on a small menu built in code: leaving with the rate-us prompt,
// the answer to the enjoy question, which language button animates, the messages to the
// fighter screen, the links and the share, and a level button that carries no level.

#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/platform/application.h"
#include "engine/platform/preferences.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_call.h"
#include "engine/ui/ui_system.h"
#include "menus/main_menu_controller.h"
#include "menus/music_sound_on_off.h"
#include "menus/set_level_no.h"
#include "progress/game_data.h"
#include "promo/links.h"
#include "support/message_recorder.h"
#include "support/world_fixture.h"

namespace {

using game::main_menu_1;

// The fixture builds the smallest menu the handlers can run on: bare panels in place of the scene,
// and message recorders standing where the menu sends its messages. A test stores its preferences,
// calls Menu(), calls handlers directly, then checks which panels show, what was stored and which
// messages arrived.
class MainMenuHandlersTest : public testing_support::WorldTest {
 protected:
  // A stored language keeps the menu from treating its start as a first visit, which would put the
  // language choice in front of the main panel.
  MainMenuHandlersTest() {
    install_game_systems();
    testing_support::RegisterMessageRecorder();
    prefs().set_int("language_selected", 1);
  }

  // Looked up through world() on each call and not kept, because several tests replace the engine
  // halfway and must then reach the new one's preferences.
  engine::Preferences& prefs() { return engine::preferences(world()); }
  // Reads the request only, so the test carries on after the game has asked to quit.
  bool Quit() { return engine::application(world()).quit_requested(); }

  // Panels start hidden unless asked otherwise, so a later active_self() of true shows that a
  // handler opened them.
  engine::SceneObject& Panel(const std::string& name, bool active = false) {
    engine::SceneObject& o = world().create_object(name);
    o.set_active(active);
    return o;
  }

  // The menu, woken and started after the stored values a test sets.
  main_menu_1& Menu() {
    // The root stays inactive while the component is added and its panels are assigned; otherwise
    // the menu could wake before the references it works with are set.
    engine::SceneObject& root = Panel("menu");
    menu_ = &root.add_component<main_menu_1>();
    menu_->main_menu_panel = &Panel("main", true);
    menu_->rate_us_panel = &Panel("rate us");
    // The enjoy question begins visible, so that a handler hiding it makes a difference a test can
    // see.
    menu_->want_to_rate = &Panel("enjoy?", true);
    menu_->level_selection_panel = &Panel("levels");
    menu_->character_selection = &Panel("fighters");
    // This recorder sits on the hidden fighter panel and hears what the menu sends to that screen,
    // apart from what it sends to its own object.
    fighter_calls_ =
        &menu_->character_selection.get()->add_component<testing_support::MessageRecorder>();
    menu_calls_ = &root.add_component<testing_support::MessageRecorder>();
    // Activation wakes the menu and the step lets it start, so preferences must be stored before
    // this point to be read at start.
    root.set_active(true);
    step();
    return *menu_;
  }

  // These point into the current world, which owns the objects. A test that makes a new engine has
  // to call Menu() again before using them.
  main_menu_1* menu_ = nullptr;
  testing_support::MessageRecorder* menu_calls_ = nullptr;
  testing_support::MessageRecorder* fighter_calls_ = nullptr;
};

// Takes each stored answer through two presses of exit. With -1 the first press shows the prompt
// and the second, finding it already asked on this visit, quits.
TEST_F(MainMenuHandlersTest, ExitFollowsTheRateUsAnswer) {
  // Per press of the exit button: whether the rate-us panel shows and whether the game quits.
  const struct {
    // The value kept under "yes_no_rate_us": 0 for declined, 1 for agreed, -1 for no answer yet.
    int answer;
    bool first_shows, first_quits, second_shows, second_quits;
  } cases[] = {
      {0, false, true, false, true},   // declined: leaves at once
      {-1, true, false, false, true},  // never answered: asked once per visit
      {1, true, false, true, false},   // agreed: asked on every exit
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    // A new engine for each row, so that neither a quit request nor a message count carries over
    // from the row before.
    make_engine({});
    install_game_systems();
    prefs().set_int("yes_no_rate_us", c.answer);
    main_menu_1& menu = Menu();
    menu.exit_rate();
    EXPECT_FALSE(menu.main_menu_panel.get()->active_self());
    EXPECT_EQ(menu.rate_us_panel.get()->active_self(), c.first_shows);
    EXPECT_EQ(Quit(), c.first_quits);
    // The ad message goes out with each press, whether that press shows the prompt or quits; hence
    // 1 here and 2 after the second press.
    EXPECT_EQ(menu_calls_->count("show_ad_with_date_checker"), 1);
    // Hidden by hand between the presses, so that the panel showing afterwards can only come from
    // the second one.
    menu.rate_us_panel.get()->set_active(false);
    menu.exit_rate();
    EXPECT_EQ(menu.rate_us_panel.get()->active_self(), c.second_shows);
    // Nothing here clears a quit request, so the declined row, which quit on its first press,
    // still reads true.
    EXPECT_EQ(Quit(), c.second_quits);
    EXPECT_EQ(menu_calls_->count("show_ad_with_date_checker"), 2);
  }
}

// Only 1 and 0 count as answers: 1 opens the rate panel, 0 quits, and both are stored and close
// the question. Other numbers, here 2 and -1, leave everything as it was.
TEST_F(MainMenuHandlersTest, TheEnjoyAnswerIsStoredAndActedOn) {
  const struct {
    int answer;
    int stored;
    bool question_hidden, rate_us_shown, quits;
  } cases[] = {{1, 1, true, true, false},
               {0, 0, true, false, true},
               {2, -1, false, false, false},
               {-1, -1, false, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    make_engine({});
    install_game_systems();
    // Starting from -1 makes an ignored answer visible: after yes_or_no(2) the stored value must
    // still be -1.
    prefs().set_int("yes_no_rate_us", -1);
    main_menu_1& menu = Menu();
    menu.yes_or_no(c.answer);
    EXPECT_EQ(prefs().get_int("yes_no_rate_us"), c.stored);
    // For the answer -1 the stored value looks the same whether it was written or ignored, so the
    // question staying open is what tells the two apart.
    EXPECT_EQ(!menu.want_to_rate.get()->active_self(), c.question_hidden);
    EXPECT_EQ(menu.rate_us_panel.get()->active_self(), c.rate_us_shown);
    EXPECT_EQ(Quit(), c.quits);
  }
}

// Joins the two handlers: the answer is given through yes_or_no and exit_rate has to act on it,
// instead of the test storing the value itself.
TEST_F(MainMenuHandlersTest, AgreeingToRateKeepsTheRatePanelOnEveryExit) {
  prefs().set_int("yes_no_rate_us", -1);
  main_menu_1& menu = Menu();
  menu.yes_or_no(1);
  for (int press = 0; press < 3; ++press) {
    // Without hiding the panel, one showing would satisfy all three presses.
    menu.rate_us_panel.get()->set_active(false);
    menu.exit_rate();
    EXPECT_TRUE(menu.rate_us_panel.get()->active_self());
  }
  EXPECT_FALSE(Quit());
}

// The handler takes no argument; it learns which button was pressed from the UI system's selected
// object and searches that button's children for the animator.
TEST_F(MainMenuHandlersTest, OnlyThePressedLanguageButtonAnimates) {
  main_menu_1& menu = Menu();
  engine::SceneObject& group = world().create_object("languages");
  menu.languages_panel = &group;
  std::vector<engine::Animator*> animators;
  std::vector<engine::SceneObject*> buttons;
  for (int i = 1; i <= 4; ++i) {
    engine::SceneObject& b = world().create_object("language " + std::to_string(i), &group);
    // The animated part sits below the button, as a glow would.
    engine::SceneObject& glow = world().create_object("glow", &b);
    animators.push_back(&glow.add_component<engine::Animator>());
    buttons.push_back(&b);
  }
  auto* ui = world().system<engine::UiSystem>();
  // The choice jumps from the third button to the first and then the last, so each later press
  // must also switch off the animator left on by the one before.
  for (int pressed : {2, 0, 3}) {
    SCOPED_TRACE(pressed);
    // Selection is set directly, standing in for the click that would normally do it.
    ui->set_selected_object(buttons[static_cast<size_t>(pressed)]);
    menu.language_has_been_changed();
    for (size_t i = 0; i < animators.size(); ++i)
      EXPECT_EQ(animators[i]->enabled(), static_cast<int>(i) == pressed);
  }
  EXPECT_FALSE(group.active_self());
  EXPECT_TRUE(menu.main_menu_panel.get()->active_self());
  // At least one message for each of the three presses; a lower bound leaves room for others sent
  // along the way.
  EXPECT_GE(menu_calls_->count("Hide_Banner"), 3);
}

// Covers the order inside press(): the button must become the selected object before its on_click
// calls run, because level_btn_pressed_2 reads the level from the selection. Here it finds
// LevelNum 4, stores 4 and freezes time.
TEST_F(MainMenuHandlersTest, AClickedButtonIsTheSelectedObject) {
  main_menu_1& menu = Menu();
  engine::SceneObject& button = world().create_object("level 4");
  button.add_component<game::SetLevelNo>().LevelNum = 4;
  auto& ui_button = button.add_component<engine::UiButton>();
  engine::UiCall call;
  // The call names its target object and the operation as text, the way a button in a scene is
  // wired to the menu.
  call.target = menu.object();
  call.operation = "level_btn_pressed_2";
  ui_button.on_click.push_back(call);
  ui_button.press();
  EXPECT_EQ(world().system<engine::UiSystem>()->selected_object(), &button);
  EXPECT_EQ(game::game_data::Instance(world()).level_no, 4);
  EXPECT_EQ(world().time().time_scale(), 0);
}

// A selection without a SetLevelNo and no selection at all must both be refused before anything
// changes: time keeps running and the loading panel stays hidden.
TEST_F(MainMenuHandlersTest, AButtonWithoutALevelStartsNothing) {
  main_menu_1& menu = Menu();
  menu.loading_panel = &Panel("loading");
  auto& loading_calls = menu.loading_panel.get()->add_component<testing_support::MessageRecorder>();
  world().system<engine::UiSystem>()->set_selected_object(&world().create_object("plain"));
  menu.level_btn_pressed_2();
  world().system<engine::UiSystem>()->set_selected_object(nullptr);
  menu.level_btn_pressed_2();
  // One log line for each refused press, so the null selection is reported just like the plain
  // object.
  EXPECT_EQ(log().count("has no SetLevelNo"), 2);
  EXPECT_EQ(world().time().time_scale(), 1);
  EXPECT_FALSE(menu.loading_panel.get()->active_self());
  EXPECT_EQ(loading_calls.count("start_loading 1"), 0);
}

// The same three openers run twice, first with the fighter screen hidden and then with it showing.
TEST_F(MainMenuHandlersTest, TheFighterScreenIsToldOnlyWhileItShows) {
  main_menu_1& menu = Menu();
  menu.store_panel = &Panel("store");
  menu.nec_panel = &Panel("no coins");
  menu.Weapon_Selection = &Panel("weapons");
  menu.open_store();
  menu.nec_open();
  menu.open_weapon_selection();
  EXPECT_TRUE(fighter_calls_->calls.empty());  // hidden: nobody to tell
  menu.character_selection.get()->set_active(true);
  menu.open_store();
  menu.nec_open();
  menu.open_weapon_selection();
  // The first round recorded nothing, so these counts belong to the second round alone: three
  // openers, three messages.
  EXPECT_EQ(fighter_calls_->count("make_character_disable"), 2);
  EXPECT_EQ(fighter_calls_->count("Disable_EveryThing"), 1);
  EXPECT_TRUE(menu.store_panel.get()->active_self());
  EXPECT_TRUE(menu.nec_panel.get()->active_self());
  EXPECT_TRUE(menu.Weapon_Selection.get()->active_self());
}

// The opened addresses are compared as one list, so the handlers must be called in the same order
// as the links are listed below.
TEST_F(MainMenuHandlersTest, LinksOpenTheConfiguredPagesAndTheRateButtonIsRemembered) {
  make_engine(game_assets());  // the game's own links and the hosts it may open
  install_game_systems();
  main_menu_1& menu = Menu();
  menu.rate_us_main_menu();
  menu.more_game_pressed();
  menu.more_game_pressed_1();
  menu.fb_link();
  menu.privacy_link();
  const game::LinksStatics& links = game::links::Statics(world());
  EXPECT_EQ(engine::application(world()).opened_urls(),
            (std::vector<std::string>{links.rate_us_link, links.more_games_link,
                                      links.more_games_link1, links.fb_link, links.privacy_link}));
  // Comparing with the configured links would also pass if both sides were empty, so two of them
  // are checked for content.
  EXPECT_FALSE(links.rate_us_link.empty());
  EXPECT_FALSE(links.privacy_link.empty());
  EXPECT_EQ(prefs().get_int("rate_us_pressed"), 1);
}

// The explicit on and off handlers do nothing when the state already matches; only a real change
// stores, relabels and clicks. The stored word tells whether the sound is muted, so "no" means it
// plays.
TEST_F(MainMenuHandlersTest, TheMuteHandlersChangeOnlyWhatIsNotSoAlready) {
  main_menu_1& menu = Menu();
  engine::SceneObject& button = world().create_object("toggle");
  // The handlers receive the pressed button and send their label messages to it, which is why this
  // recorder sits there.
  auto& labels = button.add_component<testing_support::MessageRecorder>();
  engine::SceneObject& camera_object = world().create_object("camera");
  // The click message is expected on the main camera, so the object carries that tag and a Camera
  // component.
  camera_object.set_tag("MainCamera");
  camera_object.add_component<engine::Camera>();
  auto& clicks = camera_object.add_component<testing_support::MessageRecorder>();
  menu.music_clicked_on(&button);  // playing already
  menu.sound_clicked_on(&button);
  EXPECT_TRUE(labels.calls.empty());
  EXPECT_EQ(clicks.count("Click"), 0);
  EXPECT_EQ(prefs().get_string("Music"), "no");
  menu.music_clicked_off(&button);
  menu.music_clicked_off(&button);  // muted already
  menu.sound_clicked_off(&button);
  menu.sound_clicked_off(&button);
  EXPECT_TRUE(menu.isMusicMute);
  EXPECT_TRUE(menu.isSoundMute);
  EXPECT_EQ(prefs().get_string("Music"), "yes");
  EXPECT_EQ(prefs().get_string("Sound"), "yes");
  // Each kind was switched off twice but swapped its label once, and the two kinds use different
  // message names.
  EXPECT_EQ(labels.count("sprite_swap"), 1);
  EXPECT_EQ(labels.count("sprite_swap2"), 1);
  EXPECT_EQ(clicks.count("Click"), 1);  // the sound toggles make no click
  // These handlers take no direction: they flip the current state, so from muted both return to
  // "no".
  menu.music_clicked(&button);
  menu.sound_clicked(&button);
  EXPECT_EQ(prefs().get_string("Music"), "no");
  EXPECT_EQ(prefs().get_string("Sound"), "no");
}

// The values are stored before Menu() because the flags are filled in as the menu starts.
TEST_F(MainMenuHandlersTest, TheMuteStateIsReadWhenTheMenuStarts) {
  prefs().set_string("Music", "yes");
  prefs().set_string("Sound", "YES");  // only exactly "yes" mutes
  main_menu_1& menu = Menu();
  EXPECT_TRUE(menu.isMusicMute);
  EXPECT_FALSE(menu.isSoundMute);
}

}  // namespace

namespace {

// Sources are tested without a menu: the component beside each one reads the preferences and
// applies them to it.
class MusicSoundOnOffTest : public testing_support::WorldTest {
 protected:
  // The game's assets are needed here because one test plays a real sound file.
  MusicSoundOnOffTest() {
    make_engine(game_assets());
    install_game_systems();
  }
  engine::Preferences& prefs() { return engine::preferences(world()); }
  engine::AudioSource& Source(bool is_music) {
    engine::SceneObject& o = world().create_object(is_music ? "music" : "effects");
    o.set_active(false);  // set up as a scene holds it, then created
    auto& source = o.add_component<engine::AudioSource>();
    // isMusic decides which pair of keys the source follows, so it is set before activation.
    o.add_component<game::music_sound_on_off>().isMusic = is_music;
    o.set_active(true);
    return source;
  }
};

// Music and effects have separate keys: muting "Music" silences the first source while the second
// keeps its volume of 0.8.
TEST_F(MusicSoundOnOffTest, EachSourceFollowsItsOwnStoredVolumeAndMute) {
  prefs().set_float("music_value", 0.3f);
  prefs().set_float("sound_value", 0.8f);
  prefs().set_string("Music", "yes");
  engine::AudioSource& music = Source(true);
  engine::AudioSource& effects = Source(false);
  // No step has run yet, so these values must have been applied on activation and not by the first
  // frame's update.
  EXPECT_FLOAT_EQ(music.volume, 0.3f);  // from its creation on
  EXPECT_TRUE(music.mute);
  EXPECT_FLOAT_EQ(effects.volume, 0.8f);
  EXPECT_FALSE(effects.mute);
  // A change in the settings is heard on the next frame.
  prefs().set_string("Music", "no");
  prefs().set_string("Sound", "yes");
  prefs().set_float("sound_value", 0.0f);
  step();
  EXPECT_FALSE(music.mute);
  EXPECT_TRUE(effects.mute);
  EXPECT_FLOAT_EQ(effects.effective_volume(), 0.0f);
  // The music was unmuted above, so the silence that follows comes from the volume and not from
  // the mute.
  prefs().delete_key("music_value");
  step();
  EXPECT_FLOAT_EQ(music.volume, 0.0f);  // never stored: silent
}

// Both kinds get the same call and the same file; isMusic alone decides whether it plays.
TEST_F(MusicSoundOnOffTest, OnlyAMusicSourcePlaysTheVictorySound) {
  // Both volumes are set to full, so the two sources differ only in their kind.
  prefs().set_float("music_value", 1.0f);
  prefs().set_float("sound_value", 1.0f);
  for (bool is_music : {false, true}) {
    SCOPED_TRACE(is_music);
    engine::AudioSource& source = Source(is_music);
    auto* vic = source.object().get_component<game::music_sound_on_off>();
    vic->victory_sound = "audio/coin.wav";
    vic->stop_ingame_play_vic();
    EXPECT_EQ(source.is_playing(), is_music);
  }
}

}  // namespace
