// The player's music and sound settings as every scene hears them: each audio source of the
// menu and the level, the ones the scenes hold and the ones made while they run, follows the
// stored mutes and volumes, across a scene load; the volume controls of the settings and of
// the pause panel; the background voice-overs.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/platform/preferences.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_scrollbar.h"
#include "engine/ui/ui_slider.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text.h"
#include "level/ingame_gui.h"
#include "menus/main_menu_controller.h"
#include "menus/music_sound_on_off.h"
#include "menus/sound_volume_statics.h"
#include "menus/voice_over_player.h"
#include "progress/game_data.h"
#include "support/world_fixture.h"
#include "units/global_audio_player.h"

namespace {

using testing_support::WorldTest;

// Checks that stored mutes and volumes reach the audio sources of the menu and the level,
// whichever way they were changed. Tests either write the preferences directly and then load a
// scene, or tap the real widgets and read back the preferences, the widgets, the shared sound
// volume and the sources. Most steps need a frame to pass before the result is read. The last part
// drives the voice-over player by itself and records the order and number of its clips.
class AudioSettingsTest : public WorldTest {
 protected:
  AudioSettingsTest() {
    make_engine(game_assets());
    install_game_systems();
    prefs().set_int("language_selected", 1);
  }
  engine::Preferences& prefs() { return engine::preferences(world()); }

  // Mutes are stored as the words "yes" and "no", volumes as floats from 0 to 1. The tests call
  // this before load_scene, so the scene starts with these values.
  void Store(bool music_muted, bool sound_muted, float music, float sound) {
    prefs().set_string("Music", music_muted ? "yes" : "no");
    prefs().set_string("Sound", sound_muted ? "yes" : "no");
    prefs().set_float("music_value", music);
    prefs().set_float("sound_value", sound);
  }

  // Every source of the running scene, scene objects and made ones alike: each carries the
  // settings, and each that plays is at the stored state of its kind. Returns the names of the
  // music sources.
  std::set<std::string> ExpectEverySourceFollows() {
    std::set<std::string> music;
    const bool music_muted = prefs().get_string("Music") == "yes";
    const bool sound_muted = prefs().get_string("Sound") == "yes";
    int checked = 0;
    // Passing true brings in inactive objects too, so a source that is still hidden is also
    // required to carry the settings component.
    for (engine::AudioSource* source : world().find_objects_of_type<engine::AudioSource>(true)) {
      engine::SceneObject& o = source->object();
      if (o.is_prototype()) continue;
      SCOPED_TRACE(o.path());
      auto* settings = o.get_component<game::music_sound_on_off>();
      EXPECT_NE(settings, nullptr) << "a source the settings do not reach";
      // A hidden source is checked for the component alone; its mute and volume are compared only
      // while it is active.
      if (!settings || !o.active_in_hierarchy()) continue;
      ++checked;
      if (settings->isMusic) music.insert(o.name());
      EXPECT_EQ(source->mute, settings->isMusic ? music_muted : sound_muted);
      EXPECT_FLOAT_EQ(source->volume,
                      prefs().get_float(settings->isMusic ? "music_value" : "sound_value"));
      // Mute is separate from volume: music stored muted at 0.3 keeps volume 0.3 and still has an
      // effective volume of 0.
      if (source->mute) {
        EXPECT_EQ(source->effective_volume(), 0.0f);
      }
    }
    // Without a lower bound the check would pass on a scene in which no source was found.
    EXPECT_GE(checked, 3);
    return music;
  }

  // The scene's object at `path`, shown or not.
  engine::SceneObject* Find(const std::string& path) {
    // The part before the first slash names a root object and the rest is looked up below it:
    // "HUD/PausePanel" is the child "PausePanel" of the root "HUD".
    const size_t slash = path.find('/');
    for (engine::SceneObject* o : world().root_objects()) {
      // With no slash the position is npos, and substr then gives the whole path as the root's
      // name.
      if (o->is_prototype() || o->name() != path.substr(0, slash)) continue;
      if (slash == std::string::npos) return o;
      // If this root lacks the child, the search goes on, since another root may have the same
      // name.
      if (engine::SceneObject* found = o->find_child(path.substr(slash + 1))) return found;
    }
    return nullptr;
  }

  // A tap in the middle of the widget at `path`, a frame down and a frame up.
  void Tap(const std::string& path) {
    engine::SceneObject* widget = Find(path);
    // A failed ASSERT leaves only this helper, so the test that called it carries on after the
    // missing widget is reported.
    ASSERT_NE(widget, nullptr) << path;
    const engine::Vec2 at = widget->get_component<engine::UiRect>()->screen_rect().center();
    auto* ui = world().system<engine::UiSystem>();
    // The frame between down and up lets the interface see a press and then a release, not both at
    // once.
    ui->pointer_down(0, at);
    step();
    ui->pointer_up(0, at);
    step();
  }
  std::string TextAt(const std::string& path) {
    return world().find(path)->get_component<engine::UiText>()->get_text();
  }
};

TEST_F(AudioSettingsTest, EverySourceOfTheMenuAndTheLevelFollowsTheStoredSettingsAcrossALoad) {
  // In the first three cases the music and sound volumes differ, and in the middle two the mutes
  // differ as well, so a source that follows the wrong kind is caught.
  const struct {
    bool music_muted;
    bool sound_muted;
    float music;
    float sound;
  } cases[] = {{false, false, 0.3f, 0.7f},
               {true, false, 0.3f, 0.7f},
               {false, true, 0.9f, 0.2f},
               {true, true, 1.0f, 1.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.music_muted) + " " + std::to_string(c.sound_muted));
    Store(c.music_muted, c.sound_muted, c.music, c.sound);
    ASSERT_TRUE(world().load_scene("main_menu"));
    step_seconds(1.2);  // the menu's music starts after a second
    engine::SceneObject* camera = world().find("Main Camera");
    // The camera carries an audio source of its own, so the click puts a menu sound among the
    // sources under test.
    camera->send_message("Click");
    EXPECT_EQ(ExpectEverySourceFollows(), (std::set<std::string>{"Music"}));

    // The level, loaded after the menu, with the sounds a fight makes at a point and flat.
    game::game_data::Instance(world()).level_no = 2;
    ASSERT_TRUE(world().load_scene("1"));
    step();
    // The music object is switched on by hand because the check below compares values on active
    // sources only.
    Find("LevelMusic")->set_active(true);
    // This sound gets an object of its own while the level runs, so it shows that sources made
    // later take the settings as well.
    game::GlobalAudioPlayer::PlaySFXAtPosition(world(), "Punch", {0, 1, 0});
    game::GlobalAudioPlayer::PlaySFX(world(), "Kick");
    step();
    // The set holds the active music sources alone, so the effects must not appear in it, and
    // neither may the menu's "Music".
    EXPECT_EQ(ExpectEverySourceFollows(), (std::set<std::string>{"LevelMusic"}));
  }
}

TEST_F(AudioSettingsTest,
       MutingTheMusicInTheMenuSilencesTheLevelMusicAndOnePressInTheLevelUnmutes) {
  ASSERT_TRUE(world().load_scene("main_menu"));
  step();
  auto* menu = world().find_object_of_type<game::main_menu_1>();
  menu->setting_btn_pressed();
  step();
  Tap("Menu/SettingsPanel/Music/Toggle");
  EXPECT_EQ(prefs().get_string("Music"), "yes");
  // Nothing is set again for the level: the mute can reach its music only through what the menu
  // left behind.
  ASSERT_TRUE(world().load_scene("1"));
  step();
  engine::SceneObject& music = *Find("LevelMusic");
  music.set_active(true);
  step();
  EXPECT_TRUE(music.get_component<engine::AudioSource>()->mute) << "from its first frame";
  game::IngameGui& hud = *game::IngameGui::Find(world());
  EXPECT_TRUE(hud.isMusicMute);
  hud.game_pause();
  step();
  // The pause panel's music toggle shows "off" in force and one press brings the music back.
  const engine::Color green{0, 1, 0, 1};
  const std::string toggle = "HUD/PausePanel/Card/Inside/MusicVolume/Toggle";
  // Green marks the choice in force, so with the music muted it is the "Off" text that has to be
  // green.
  EXPECT_EQ(world().find(toggle + "/Off/Text")->get_component<engine::UiText>()->color, green);
  Tap(toggle);
  EXPECT_EQ(prefs().get_string("Music"), "no");
  EXPECT_EQ(world().find(toggle + "/On/Text")->get_component<engine::UiText>()->color, green);
  hud.resume_pressed();  // the music, off while paused, comes back unmuted
  step();
  EXPECT_TRUE(music.active_in_hierarchy());
  EXPECT_FALSE(music.get_component<engine::AudioSource>()->mute);
}

TEST_F(AudioSettingsTest, TheSettingsVolumeRowsStepSlideAndStopAtTheirEnds) {
  ASSERT_TRUE(world().load_scene("main_menu"));
  step();
  world().find_object_of_type<game::main_menu_1>()->setting_btn_pressed();
  step();
  const std::string row = "Menu/SettingsPanel/MusicVolume";
  // The slider works from 0 to 1, while the number beside it shows ten times that: 0.6 is shown as
  // "6".
  auto* slider = world().find(row + "/Slider")->get_component<engine::UiSlider>();
  EXPECT_FLOAT_EQ(prefs().get_float("music_value"), 0.5f) << "a first start stores half";
  EXPECT_FLOAT_EQ(slider->value, 0.5f);
  Tap(row + "/Plus");
  EXPECT_FLOAT_EQ(prefs().get_float("music_value"), 0.6f);
  EXPECT_EQ(TextAt(row + "/Number"), "6");
  EXPECT_FLOAT_EQ(slider->value, 0.6f) << "the slider follows the buttons";
  // Four of the six presses take 6 to 10 and the last two must change nothing.
  for (int i = 0; i < 6; ++i)
    Tap(row + "/Plus");
  EXPECT_EQ(TextAt(row + "/Number"), "10") << "plus at 10 leaves 10";
  EXPECT_FLOAT_EQ(prefs().get_float("music_value"), 1.0f);
  // Setting the value runs the same update as a drag, so the preference and the number follow
  // without a tap.
  slider->set_value(0.2f);  // the player drags it
  EXPECT_FLOAT_EQ(prefs().get_float("music_value"), 0.2f);
  EXPECT_EQ(TextAt(row + "/Number"), "2") << "the number follows the slider";
  // From 2, two presses reach 0 and the other two must neither go below it nor wrap.
  for (int i = 0; i < 4; ++i)
    Tap(row + "/Minus");
  EXPECT_EQ(TextAt(row + "/Number"), "0") << "minus at 0 leaves 0";
  EXPECT_FLOAT_EQ(prefs().get_float("music_value"), 0.0f);
  // A number display that shows no number: the buttons change nothing.
  world().find(row + "/Number")->get_component<engine::UiText>()->set_text("loud");
  // Plus is used here because the stored value is 0, where Minus would change nothing even with a
  // readable number.
  Tap(row + "/Plus");
  EXPECT_EQ(TextAt(row + "/Number"), "loud");
  EXPECT_FLOAT_EQ(prefs().get_float("music_value"), 0.0f);
}

TEST_F(AudioSettingsTest, SoundAtZeroSilencesEveryEffectAndRaisingItBringsThemBack) {
  ASSERT_TRUE(world().load_scene("main_menu"));
  step();
  world().find_object_of_type<game::main_menu_1>()->setting_btn_pressed();
  step();
  const std::string row = "Menu/SettingsPanel/SoundVolume";
  // The first start stores 0.5, so five steps of 0.1 end at 0.
  for (int i = 0; i < 5; ++i)
    Tap(row + "/Minus");
  EXPECT_FLOAT_EQ(prefs().get_float("sound_value"), 0.0f);
  // The volume is kept in two places, the preference and this shared value, and a press has to
  // update both.
  EXPECT_EQ(world().statics<game::GameManager1Statics>().sound_volume, 0.0f);
  // A sound played at a point gets an object named after it, so counting sources on objects named
  // "Punch" tells how many were made.
  const auto positional = [this] {
    int n = 0;
    for (engine::AudioSource* s : world().find_objects_of_type<engine::AudioSource>())
      n += s->object().name() == "Punch";
    return n;
  };
  game::GlobalAudioPlayer::PlaySFXAtPosition(world(), "Punch", {0, 0, 0});
  EXPECT_EQ(positional(), 0) << "no effect plays at volume 0";
  // The camera's source was there before the change, so this shows that existing sources are
  // updated without a scene load.
  EXPECT_EQ(world().find("Main Camera")->get_component<engine::AudioSource>()->volume, 0.0f);
  Tap(row + "/Plus");
  EXPECT_FLOAT_EQ(world().statics<game::GameManager1Statics>().sound_volume, 0.1f);
  game::GlobalAudioPlayer::PlaySFXAtPosition(world(), "Punch", {0, 0, 0});
  // Exactly one: the call made at volume 0 was dropped, not kept back until the volume rose.
  EXPECT_EQ(positional(), 1);
  EXPECT_FLOAT_EQ(world().find("Main Camera")->get_component<engine::AudioSource>()->volume, 0.1f);
}

TEST_F(AudioSettingsTest, ThePausePanelsPlusAndMinusStepTheBarAndStoreIt) {
  game::game_data::Instance(world()).level_no = 2;
  ASSERT_TRUE(world().load_scene("1"));
  step();
  game::IngameGui::Find(world())->game_pause();
  step();
  const std::string row = "HUD/PausePanel/Card/Inside/SoundVolume";
  // The pause panel shows the volume on a scrollbar, whose value is the stored volume itself.
  auto* bar = world().find(row + "/Bar")->get_component<engine::UiScrollbar>();
  EXPECT_FLOAT_EQ(bar->value, 0.5f);
  Tap(row + "/Minus");
  EXPECT_FLOAT_EQ(bar->value, 0.4f);
  EXPECT_FLOAT_EQ(prefs().get_float("sound_value"), 0.4f);
  // From 0.4, six presses reach 1.0 and two more test the stop.
  for (int i = 0; i < 8; ++i)
    Tap(row + "/Plus");
  EXPECT_FLOAT_EQ(bar->value, 1.0f) << "no further than the end";
  EXPECT_FLOAT_EQ(prefs().get_float("sound_value"), 1.0f);
  EXPECT_FLOAT_EQ(world().statics<game::GameManager1Statics>().sound_volume, 1.0f);
}

TEST_F(AudioSettingsTest, TheLevelsCrowdShoutsFromTheMiddleOfItsListAtTheSoundSettings) {
  // Music is left on at 0.5 and sound is muted at 0.6, so the values read below can have come from
  // the sound settings alone.
  Store(false, true, 0.5f, 0.6f);
  game::game_data::Instance(world()).level_no = 2;
  ASSERT_TRUE(world().load_scene("1"));
  step();
  engine::SceneObject* crowd = Find("Crowd");
  ASSERT_NE(crowd, nullptr);
  auto* source = crowd->get_component<engine::AudioSource>();
  // Asserted because the next line reads the clip's name through this pointer.
  ASSERT_NE(source->current_clip(), nullptr);
  const std::string first = source->current_clip()->name;
  // The opening clip is picked from the middle of the list, so any of these three is right.
  EXPECT_TRUE(first == "audio/crowd_2.wav" || first == "audio/crowd_3.wav" ||
              first == "audio/crowd_4.wav")
      << first;
  EXPECT_TRUE(source->mute) << "the crowd is a sound, muted with the sounds";
  EXPECT_FLOAT_EQ(source->volume, 0.6f);
}

TEST(VoiceOvers, TheFirstClipComesFromTheMiddleOfTheListAndShortListsStayInRange) {
  // With five clips the pick lands on index 1, 2 or 3, leaving out the first and the last, and a
  // pick of exactly 1.0 still gives 3. Three clips leave index 1, lists of one or two fall back to
  // index 0, and an empty list gives -1 because there is nothing to play.
  const struct {
    int count;
    float pick;
    int first;
  } cases[] = {{5, 0.0f, 1}, {5, 0.5f, 2}, {5, 0.999f, 3}, {5, 1.0f, 3},
               {3, 0.7f, 1}, {2, 0.5f, 0}, {1, 0.9f, 0},   {0, 0.5f, -1}};
  for (const auto& c : cases)
    EXPECT_EQ(game::Sounds_Manager_NEW::FirstClip(c.count, c.pick), c.first)
        << c.count << " clips, pick " << c.pick;
}

class VoiceOverTest : public WorldTest {
 protected:
  VoiceOverTest() {
    make_engine(game_assets());
    install_game_systems();
  }
  // The clips the player plays over `seconds`, one every ten seconds after the first.
  std::vector<std::string> Played(int count, double seconds) {
    const std::vector<std::string> clips = {"audio/punch.wav", "audio/kick.wav", "audio/hit.wav",
                                            "audio/block.wav", "audio/fall.wav"};
    engine::SceneObject& o = world().create_object("Voices");
    auto& source = o.add_component<engine::AudioSource>();
    auto& voices = o.add_component<game::Sounds_Manager_NEW>();
    // The count must not exceed the five names above, or the range would run past their end.
    voices.BG_VoiceOvers.assign(clips.begin(), clips.begin() + count);
    std::vector<std::string> played;
    unsigned long long last = 0;
    for (double t = 0; t < seconds; t += 1.0 / 60.0) {
      step();
      // The playback id changes with each new start, so a clip that plays twice in a row is
      // recorded twice; comparing names would miss that.
      if (source.playback_id() != last && source.current_clip()) {
        last = source.playback_id();
        played.push_back(source.current_clip()->name);
      }
    }
    return played;
  }
};

TEST_F(VoiceOverTest, FiveClipsPlayInTurnEveryTenSecondsAndNeverTheLast) {
  const std::vector<std::string> played = Played(5, 75);
  // One clip at the start and one after each of the seven full ten-second waits make eight in 75
  // seconds.
  ASSERT_EQ(played.size(), 8u);
  // The first clip is picked by chance, so it is only ruled out at both ends, while the later ones
  // have a fixed order.
  EXPECT_NE(played[0], "audio/punch.wav");
  EXPECT_NE(played[0], "audio/fall.wav");
  // After the first clip the order is index 1, 2, 3, 0 and round again; index 4 does not come up.
  EXPECT_EQ(std::vector<std::string>(played.begin() + 1, played.end()),
            (std::vector<std::string>{"audio/kick.wav", "audio/hit.wav", "audio/block.wav",
                                      "audio/punch.wav", "audio/kick.wav", "audio/hit.wav",
                                      "audio/block.wav"}));
}

TEST_F(VoiceOverTest, ListsOfOneOrTwoClipsPlayTheFirstAndNothingIsNoError) {
  for (int count : {1, 2}) {
    SCOPED_TRACE(count);
    // Each call adds another "Voices" object and watches its own source, so earlier ones do not
    // disturb the record. In 35 seconds that gives four plays, at the start and after 10, 20 and
    // 30 seconds.
    const std::vector<std::string> played = Played(count, 35);
    EXPECT_EQ(played, std::vector<std::string>(4, "audio/punch.wav"));
  }
  // Twelve seconds reach past the first ten-second wait, so the repeat is tried with an empty list
  // too.
  EXPECT_TRUE(Played(0, 12).empty());
}

}  // namespace
