// Sounds by name through the scene's audio player, the button sounds on the camera, and the
// camera shake: played headless on the game's own clips.

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_spatial.h"
#include "engine/platform/preferences.h"
#include "menus/sound_volume_statics.h"
#include "support/world_fixture.h"
#include "units/audio_player.h"
#include "units/button_sounds.h"
#include "units/cam_shake.h"
#include "units/global_audio_player.h"

namespace {

using engine::AudioSource;
using engine::SceneObject;
using engine::Vec3;
using game::AudioPlayer;
using game::GlobalAudioPlayer;
using testing_support::TempAssets;
using testing_support::WorldTest;

// A street with a sound player on a rig, a throttled footstep, two items under one name and a
// looping hum; the game's clips and settings asset.
constexpr const char* kScene = R"({"objects": [
  {"name": "Rig", "children": [
    {"name": "Sounds", "components": [
      {"type": "AudioSource"},
      {"type": "AudioPlayer", "fields": {"AudioList": [
        {"name": "Punch", "clip": ["audio/punch.wav", "audio/punch_2.wav", "audio/hit.wav"]},
        {"name": "FootStep", "MinTimeBetweenCall": 0.2, "clip": ["audio/fall.wav"]},
        {"name": "Twice", "clip": ["audio/kick.wav"]},
        {"name": "Twice", "MinTimeBetweenCall": 0.2, "loop": true, "clip": ["audio/block.wav"]},
        {"name": "Hum", "loop": true, "clip": ["audio/coin.wav"]},
        {"name": "Empty"},
        {"name": "Music", "clip": ["audio/music_loop.wav", "audio/click.wav"]}]}}]}]},
  {"name": "Crate", "position": [3, 0, 1]}]})";

class SoundTest : public WorldTest {
 protected:
  // The stored volumes differ from the 0.9 and 0.7 of the settings asset and from the starting
  // sound_volume of 0.5, so a test can tell which setting a source followed.
  static constexpr float kStoredSound = 0.8f;
  static constexpr float kStoredMusic = 0.6f;
  SoundTest() { reset(game_assets()); }
  // Builds a new engine and world, so references taken before a call are no longer valid. The
  // volumes are stored before the scene is added, so they are in place when its sources are made.
  // The same seed gives the same random picks.
  void reset(const std::filesystem::path& assets, uint64_t seed = 1) {
    make_engine(assets, 1.0 / 60.0, seed);
    install_game_systems();
    // The player's volumes, which every source made here follows.
    engine::preferences(world()).set_float("sound_value", kStoredSound);
    engine::preferences(world()).set_float("music_value", kStoredMusic);
    EXPECT_TRUE(world().add_scene_from_json(kScene));
    step();
  }
  // Looked up on each call instead of being kept, because reset() replaces the world.
  AudioPlayer& player() { return *world().find("Rig/Sounds")->get_component<AudioPlayer>(); }
  // The source next to the AudioPlayer. PlaySFX plays through this single source, while positional
  // sounds get objects of their own.
  AudioSource& flat() { return *world().find("Rig/Sounds")->get_component<AudioSource>(); }
  std::string flat_clip() {
    return flat().current_clip() ? flat().current_clip()->name : std::string("none");
  }
  // Returns a reference into the world's statics, so a test can assign to it to switch sounds off
  // and on.
  float& sound_volume() { return world().statics<game::GameManager1Statics>().sound_volume; }
  void play(const std::string& name) { GlobalAudioPlayer::PlaySFX(world(), name); }
  void play_at(const std::string& name, Vec3 at) {
    GlobalAudioPlayer::PlaySFXAtPosition(world(), name, at);
  }
  // The positional sound objects named `name` that are still alive.
  std::vector<SceneObject*> sounds(const std::string& name) {
    // A positional sound's object carries the name of its item, so counting objects by name counts
    // the sounds still alive.
    std::vector<SceneObject*> out;
    for (AudioSource* s : world().find_objects_of_type<AudioSource>()) {
      if (s->object().name() == name) out.push_back(&s->object());
    }
    return out;
  }
};

TEST_F(SoundTest, AudioPlayerTakesItsVolumesFromTheSettingsAssetAndRegistersItself) {
  EXPECT_EQ(GlobalAudioPlayer::of(world()).audioPlayer.get(), &player());
  EXPECT_FLOAT_EQ(player().musicVolume, 0.7f);
  EXPECT_FLOAT_EQ(player().sfxVolume, 0.9f);
  EXPECT_EQ(player().source.get(), &flat());

  TempAssets no_settings;  // no asset: the authored volumes stay
  // A second engine on an empty asset folder. With no settings to read, musicVolume keeps the 0.3
  // from the scene and sfxVolume its default of 1.
  make_engine(no_settings.root());
  install_game_systems();
  ASSERT_TRUE(world().add_scene_from_json(R"({"objects": [{"name": "S", "components": [
      {"type": "AudioSource"}, {"type": "AudioPlayer", "fields": {"musicVolume": 0.3}}]}]})"));
  EXPECT_FLOAT_EQ(world().find("S")->get_component<AudioPlayer>()->musicVolume, 0.3f);
  EXPECT_FLOAT_EQ(world().find("S")->get_component<AudioPlayer>()->sfxVolume, 1);
}

TEST_F(SoundTest, FlatPlayPicksEachClipOfTheItemAtRandomRepeatablyAtTheEffectVolume) {
  auto run = [this] {
    std::vector<std::string> picks;
    // With even picks, the chance that forty of them miss one of the three clips is about 3 in ten
    // million.
    for (int i = 0; i < 40; ++i) {
      play("Punch");
      picks.push_back(flat_clip());
      EXPECT_TRUE(flat().is_playing());
      step();
    }
    return picks;
  };
  const std::vector<std::string> first = run();
  const std::set<std::string> distinct(first.begin(), first.end());
  EXPECT_THAT(distinct, testing::UnorderedElementsAre("audio/punch.wav", "audio/punch_2.wav",
                                                      "audio/hit.wav"));
  // Flat plays use the player's sfxVolume of 0.9 from the settings asset, not the stored 0.8 that
  // positional sounds follow.
  EXPECT_FLOAT_EQ(flat().volume, 0.9f);
  EXPECT_FALSE(flat().loop);
  EXPECT_TRUE(sounds("Punch").empty()) << "flat sounds make no objects";
  // Starts again with the default seed of 1, the one the first run had, so the random sequence
  // repeats from its beginning.
  reset(game_assets());
  EXPECT_EQ(run(), first) << "the same seed picks the same clips";
}

TEST_F(SoundTest, FlatPlayIsNotThrottledAndPlaysEveryItemOfTheName) {
  play("FootStep");
  const auto first = flat().playback_id();
  // The item asks for 0.2 s between calls, but that limit holds only for positional plays.
  play("FootStep");
  EXPECT_GT(flat().playback_id(), first) << "a second footstep at once still plays";
  const auto before = flat().playback_id();
  play("Twice");
  // The id goes up by one with each play, so a step of 2 means two plays. They share one source,
  // so the second item's clip and loop flag are what remain.
  EXPECT_EQ(flat().playback_id(), before + 2) << "both items named Twice were played";
  EXPECT_EQ(flat_clip(), "audio/block.wav");
  EXPECT_TRUE(flat().loop) << "the loop flag is the last item's";
}

TEST_F(SoundTest, PositionalPlayMakesASourceUnderTheRootThatGoesWhenTheClipEnds) {
  play_at("Punch", {1, 2, 3});
  ASSERT_EQ(sounds("Punch").size(), 1u);
  SceneObject& o = *sounds("Punch").front();
  // The sound hangs under the root of the player's hierarchy, the Rig, and not under the Sounds
  // object that holds the player.
  EXPECT_EQ(o.parent(), world().find("Rig"));
  EXPECT_EQ(o.position(), (Vec3{1, 2, 3}));
  AudioSource& s = *o.get_component<AudioSource>();
  EXPECT_TRUE(s.is_playing());
  EXPECT_FLOAT_EQ(s.volume, kStoredSound) << "the player's sound volume";
  EXPECT_FALSE(s.loop);
  // Copied now, because the source is gone by the last check. The length must exceed 0.1 s for the
  // two waits, which end 0.05 s before and 0.05 s after the end of the clip, to make sense.
  const double length = s.clip_length();
  ASSERT_GT(length, 0.1);
  step_seconds(length - 0.05);
  EXPECT_EQ(sounds("Punch").size(), 1u) << "still playing";
  step_seconds(0.1);
  EXPECT_TRUE(sounds("Punch").empty()) << "gone when the clip ended";
}

TEST_F(SoundTest, LoopingPositionalSoundStaysWithTheObjectItWasPlayedUnder) {
  SceneObject* crate = world().find("Crate");
  // The optional last argument replaces the root as the parent, which ties the sound's life to the
  // crate's.
  GlobalAudioPlayer::PlaySFXAtPosition(world(), "Hum", crate->position(), crate);
  ASSERT_EQ(sounds("Hum").size(), 1u);
  EXPECT_EQ(sounds("Hum").front()->parent(), crate);
  EXPECT_TRUE(sounds("Hum").front()->get_component<AudioSource>()->loop);
  // A looping sound has no end at which its object would be removed, so it lasts until its parent
  // goes.
  step_seconds(3);
  ASSERT_EQ(sounds("Hum").size(), 1u);
  EXPECT_TRUE(sounds("Hum").front()->get_component<AudioSource>()->is_playing());
  world().destroy(*crate);
  step();
  EXPECT_TRUE(sounds("Hum").empty());
}

TEST_F(SoundTest, PositionalPlaysCloserThanTheItemsMinimumTimeAreDropped) {
  play_at("FootStep", {0, 0, 0});  // the first moments of the game: nothing played before
  EXPECT_EQ(sounds("FootStep").size(), 1u) << "a never played item is not throttled";
  step_seconds(0.1);
  play_at("FootStep", {0, 0, 0});
  EXPECT_EQ(sounds("FootStep").size(), 1u) << "0.1 s after the first: dropped";
  // Now 0.25 s after the first play but only 0.15 s after the dropped one. That this call plays
  // shows that a dropped call does not restart the 0.2 s wait.
  step_seconds(0.15);
  play_at("FootStep", {0, 0, 0});
  EXPECT_EQ(sounds("FootStep").size(), 2u) << "0.25 s after the first played";
}

TEST_F(SoundTest, AThrottledItemStopsThePositionalCallButEarlierItemsHavePlayed) {
  play_at("Twice", {0, 0, 0});
  EXPECT_EQ(sounds("Twice").size(), 2u) << "both items of the name";
  step_seconds(0.1);
  // The items are handled in list order. The first Twice has no minimum time and adds a third
  // object; the second was played 0.1 s ago, needs 0.2 s and is dropped.
  play_at("Twice", {0, 0, 0});
  EXPECT_EQ(sounds("Twice").size(), 3u) << "the unthrottled first item plays, the second not";
}

TEST_F(SoundTest, UnknownNamesAreLoggedOnceAndDoNothing) {
  for (int i = 0; i < 3; ++i) {
    play("Nope");
    play_at("Nope", {0, 0, 0});
  }
  EXPECT_FALSE(flat().is_playing());
  EXPECT_TRUE(sounds("Nope").empty());
  // Six calls, flat and positional, share a single log line.
  EXPECT_EQ(log().count("AudioPlayer: no sound named 'Nope' in the audio list of Sounds"), 1);
  play("");
  play_at("", {0, 0, 0});
  EXPECT_FALSE(flat().is_playing());
  EXPECT_EQ(log().count("no sound named ''"), 0) << "an empty name is no sound, not an error";
}

TEST_F(SoundTest, AnItemWithoutClipsPlaysNothing) {
  // There is no clip to choose from, so the random pick must be skipped for an empty list on both
  // paths.
  play("Empty");
  play_at("Empty", {0, 0, 0});
  EXPECT_FALSE(flat().is_playing());
  EXPECT_TRUE(sounds("Empty").empty());
}

TEST_F(SoundTest, NothingPlaysWhileTheSoundVolumeIsZero) {
  EXPECT_FLOAT_EQ(sound_volume(), 0.5f) << "a first start's volume";
  // A volume of zero works as an off switch checked before anything is made, so no object appears
  // for a positional sound or for PlaySFXOnStart.
  sound_volume() = 0;
  play("Punch");
  play_at("Punch", {0, 0, 0});
  ASSERT_TRUE(world().add_scene_from_json(
      R"({"objects": [{"name": "Boom", "components": [{"type": "PlaySFXOnStart", "fields": {"sfx": "Punch"}}]}]})"));
  step(2);
  EXPECT_FALSE(flat().is_playing());
  EXPECT_TRUE(sounds("Punch").empty()) << "not even a silent object";
  // Any volume above zero opens the switch again. The plays refused in the meantime are not caught
  // up: one Punch object exists after one new call.
  sound_volume() = 0.1f;
  play("Punch");
  play_at("Punch", {0, 0, 0});
  EXPECT_TRUE(flat().is_playing());
  EXPECT_EQ(sounds("Punch").size(), 1u);
}

TEST_F(SoundTest, PlaySFXOnStartPlaysAtItsObjectUnderIt) {
  ASSERT_TRUE(world().add_scene_from_json(R"({"objects": [{"name": "Boom", "position": [4, 1, 0],
      "components": [{"type": "PlaySFXOnStart", "fields": {"sfx": "Hum"}}]}]})"));
  // Checked before the step, because the component plays in its start, which runs with the next
  // frame.
  EXPECT_TRUE(sounds("Hum").empty()) << "on start, not on load";
  step();
  ASSERT_EQ(sounds("Hum").size(), 1u);
  EXPECT_EQ(sounds("Hum").front()->parent(), world().find("Boom"));
  EXPECT_EQ(sounds("Hum").front()->position(), (Vec3{4, 1, 0}));
}

TEST_F(SoundTest, MusicLoopsTheFirstClipAtTheStoredMusicVolumeEvenWhenSoundsAreOff) {
  // Set to zero to show that this switch governs effects only and does not hold back music.
  sound_volume() = 0;
  GlobalAudioPlayer::PlayMusic(world(), "Music");
  ASSERT_EQ(sounds("Music").size(), 1u);
  const AudioSource& music = *sounds("Music").front()->get_component<AudioSource>();
  // The item also lists a second clip. Music takes the first one instead of picking at random.
  EXPECT_EQ(music.clip, "audio/music_loop.wav");
  EXPECT_TRUE(music.loop);
  EXPECT_FLOAT_EQ(music.volume, kStoredMusic);
  EXPECT_TRUE(music.is_playing());
  EXPECT_EQ(sounds("Music").front()->parent(), nullptr);
  step_seconds(10);
  EXPECT_TRUE(music.is_playing()) << "past the clip's 8 s";

  GlobalAudioPlayer::PlayMusic(world(), "Nope");
  // An unknown item name still makes an object called "Music", but with nothing playing on it, so
  // callers cannot take the object as proof of sound.
  EXPECT_EQ(sounds("Music").size(), 2u) << "the object is made even without an item";
  EXPECT_FALSE(sounds("Music").back()->get_component<AudioSource>()->is_playing());
}

TEST_F(SoundTest, PlayMusicOnStartStartsTheMusicAfterItsDelay) {
  ASSERT_TRUE(world().add_scene_from_json(R"({"objects": [{"name": "Start", "components": [
      {"type": "PlayMusicOnStart", "fields": {"delay": 0.5}}]}]})"));
  // 0.45 s and then 0.55 s lie on either side of the 0.5 s delay. The scene names no item, so the
  // component falls back on "Music".
  step_seconds(0.45);
  EXPECT_TRUE(sounds("Music").empty());
  step_seconds(0.1);
  EXPECT_EQ(sounds("Music").size(), 1u);
}

TEST_F(SoundTest, TheAudioPlayerRegisteredLastWinsAndAGoneOneSilencesTheEntryPoints) {
  // Its only Punch clip is the kick, so the clip heard tells which of the two players was used.
  ASSERT_TRUE(world().add_scene_from_json(R"({"objects": [{"name": "Second", "components": [
      {"type": "AudioSource"},
      {"type": "AudioPlayer", "fields": {"AudioList": [{"name": "Punch", "clip": ["audio/kick.wav"]}]}}]}]})"));
  SceneObject& second = *world().find("Second");
  play("Punch");
  EXPECT_FALSE(flat().is_playing());
  EXPECT_EQ(second.get_component<AudioSource>()->current_clip()->name, "audio/kick.wav");
  // The entry points reach a single registered player through a handle that empties when the
  // player is destroyed. The first player is still in the scene but does not take over, so all
  // three calls do nothing.
  world().destroy(second);
  step();
  play("Punch");
  play_at("Punch", {0, 0, 0});
  GlobalAudioPlayer::PlayMusic(world(), "Music");
  EXPECT_FALSE(flat().is_playing()) << "the earlier player is not registered again";
  EXPECT_TRUE(sounds("Punch").empty());
  EXPECT_TRUE(sounds("Music").empty());
}

TEST_F(SoundTest, NoAudioPlayerAtAllIsNoError) {
  // A new engine without a scene, so no AudioPlayer has registered. The calls must neither create
  // an object nor write a log line.
  make_engine(game_assets());
  install_game_systems();
  const size_t objects = world().object_count();
  play("Punch");
  play_at("Punch", {0, 0, 0});
  GlobalAudioPlayer::PlayMusic(world(), "Music");
  EXPECT_EQ(world().object_count(), objects);
  EXPECT_TRUE(log().lines().empty());
}

// The button sounds on the main camera.
class ButtonSoundTest : public WorldTest {
 protected:
  // Every single-clip field gets a different file, so the clip on the source identifies the
  // operation that played it. The source's volume of 0.5 makes the scale of each operation
  // visible.
  ButtonSoundTest() {
    make_engine(game_assets());
    install_game_systems();
    EXPECT_TRUE(world().add_scene_from_json(R"({"objects": [{"name": "Cam", "components": [
        {"type": "AudioSource", "fields": {"volume": 0.5}},
        {"type": "playFX", "fields": {"click": "audio/click.wav", "LockedClip": "audio/locked.wav",
          "back_btn_sound": "audio/hit.wav", "buy_btn_sound": "audio/coin.wav",
          "play_sound": "audio/pickup.wav", "air_strike_sound": "audio/break.wav",
          "request_air_strike": "audio/kick.wav", "open_fire": "audio/shot.wav",
          "mission_accomplish": "audio/fall.wav", "under_heavy_fire": "audio/block.wav",
          "player_killed": ["audio/punch.wav", "audio/punch_2.wav"]}}]}]})"));
  }
  SceneObject& cam() { return *world().find("Cam"); }
  AudioSource& source() { return *cam().get_component<AudioSource>(); }
  std::string clip() { return source().current_clip() ? source().current_clip()->name : "none"; }
};

TEST_F(ButtonSoundTest, EachOperationPlaysItsClipOnceAtItsVolumeScale) {
  struct Case {
    const char* operation;
    const char* clip;
    float scale;
  } cases[] = {{"Click", "audio/click.wav", 1},
               {"LockedClick", "audio/locked.wav", 1},
               {"back_press", "audio/hit.wav", 0.8f},
               {"buy_press", "audio/coin.wav", 0.8f},
               {"play_btn_pressed", "audio/pickup.wav", 0.3f},
               {"play_air_strike_sound", "audio/break.wav", 1},
               {"play_request_air_strike", "audio/kick.wav", 1},
               {"play_open_fire_sound", "audio/shot.wav", 1},
               {"play_mission_accomplish_sound", "audio/fall.wav", 1},
               {"play_under_heavy_fire", "audio/block.wav", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operation);
    EXPECT_EQ(cam().send_message(c.operation), 1);
    EXPECT_EQ(clip(), c.clip);
    EXPECT_TRUE(source().is_playing());
    // The scale multiplies the source's own volume: buy_press gives 0.5 * 0.8 = 0.4 and
    // play_btn_pressed 0.5 * 0.3 = 0.15.
    EXPECT_FLOAT_EQ(source().effective_volume(), 0.5f * c.scale);
    EXPECT_EQ(source().clip, "") << "the source's own clip is left alone";
    // Waits for the clip to end, which also leaves the source silent for the next case.
    step_seconds(3);
    EXPECT_FALSE(source().is_playing()) << "once, not looped";
  }
}

TEST_F(ButtonSoundTest, PlayerKilledPicksBothVariantsAndAnEmptyListIsSilent) {
  std::set<std::string> picked;
  // With even picks, the chance that twenty of them all land on the same variant is about 2 in a
  // million.
  for (int i = 0; i < 20; ++i) {
    cam().send_message("play_player_killed_sound");
    picked.insert(clip());
  }
  EXPECT_THAT(picked, testing::UnorderedElementsAre("audio/punch.wav", "audio/punch_2.wav"));
  // The last pick may still be sounding, and that would hide whether the empty list played
  // anything.
  source().stop();
  cam().get_component<game::playFX>()->player_killed.clear();
  cam().send_message("play_player_killed_sound");
  EXPECT_FALSE(source().is_playing());
}

TEST_F(ButtonSoundTest, ClicksAreSilentWhileTheSoundVolumeIsZeroOrTheClipIsUnset) {
  world().statics<game::GameManager1Statics>().sound_volume = 0;
  cam().send_message("Click");
  cam().send_message("LockedClick");
  cam().send_message("play_player_killed_sound");
  EXPECT_FALSE(source().is_playing());
  world().statics<game::GameManager1Statics>().sound_volume = 1;
  cam().get_component<game::playFX>()->click.clear();
  cam().send_message("Click");
  EXPECT_FALSE(source().is_playing());
  // An unset clip silences only its own operation; the same source still plays the others.
  cam().send_message("LockedClick");
  EXPECT_TRUE(source().is_playing());
}

TEST_F(ButtonSoundTest, WithoutAnAudioSourceTheSoundsAreSilentAndSaidOnce) {
  ASSERT_TRUE(world().add_scene_from_json(
      R"({"objects": [{"name": "Mute", "components": [{"type": "playFX", "fields": {"click": "audio/click.wav"}}]}]})"));
  world().find("Mute")->send_message("Click");
  // The second click is just as silent but must not add another log line.
  world().find("Mute")->send_message("Click");
  EXPECT_EQ(log().count("No audio source found on Mute"), 1);
}

// The camera shake, on a camera under a rig that has moved away from the origin.
class CamShakeTest : public WorldTest {
 protected:
  // The curves are chosen for easy checking: X is a straight line from 0 to 1 (its tangents equal
  // its slope of 2), Y runs from 1 to -1 and Z stays at 0.5. The rig is away from the origin, so
  // mixing up local and world positions would show.
  CamShakeTest() {
    EXPECT_TRUE(world().add_scene_from_json(R"({"objects": [{"name": "Rig", "position": [5, 2, 10],
        "children": [{"name": "Cam", "components": [{"type": "CamShake", "fields": {
          "camShakeX": {"keys": [{"time": 0, "value": 0, "out_tangent": 2}, {"time": 0.5, "value": 1, "in_tangent": 2}]},
          "camShakeY": {"keys": [{"time": 0, "value": 1}, {"time": 0.5, "value": -1}]},
          "camShakeZ": {"keys": [{"time": 0, "value": 0.5}]}}}]}]}]})"));
    step();
  }
  SceneObject& cam() { return *world().find("Rig/Cam"); }
  game::CamShake& shake() { return *cam().get_component<game::CamShake>(); }
};

TEST_F(CamShakeTest, ShakeFollowsTheCurvesScaledByIntensityAndReturnsToRest) {
  shake().Shake(2);
  // Progress runs at 1/time per second of game time, sampled once a frame.
  const float dt = 1.0f / 60.0f;
  float t = 0;
  int frames = 0;
  // The first check runs before any step, so the offset for progress 0 must already be set by
  // Shake itself.
  while (t < shake().time) {
    SCOPED_TRACE(frames);
    EXPECT_FLOAT_EQ(cam().local_position().x, 2 * shake().camShakeX.evaluate(t));
    EXPECT_FLOAT_EQ(cam().local_position().y, 2 * shake().camShakeY.evaluate(t));
    EXPECT_FLOAT_EQ(cam().local_position().z, 1.0f);
    EXPECT_EQ(cam().position(), world().find("Rig")->position() + cam().local_position());
    // With a time of 0.5, each frame adds (1/60) / 0.5 = 1/30. Progress reaches 0.5 after 15
    // frames, a quarter of a second and not half of one.
    t += dt / shake().time;
    step();
    ++frames;
  }
  EXPECT_EQ(cam().local_position(), Vec3::zero());
  EXPECT_NEAR(frames, 15, 1) << "a quarter of a second with the default time of 0.5";
  step(10);
  EXPECT_EQ(cam().local_position(), Vec3::zero());
}

TEST_F(CamShakeTest, MultiplierScalesAndRandomizeFlipsWholeAxesPerShake) {
  shake().multiplier = 0.5f;
  shake().randomize = true;
  std::set<std::tuple<float, float, float>> signs;
  for (int i = 0; i < 16; ++i) {
    shake().Shake(4);  // s = 2
    step(3);           // progress 0.1: x = 2 * X(0.1)
    const Vec3 a = cam().local_position();
    step(3);
    const Vec3 b = cam().local_position();
    // Intensity 4 times multiplier 0.5 is 2, and 2 * 0.5 from the Z curve gives 1. Only the sign
    // can differ between shakes.
    EXPECT_FLOAT_EQ(std::abs(a.z), 1.0f);
    EXPECT_GT(std::abs(a.x), 0.1f);
    EXPECT_EQ(a.x > 0, b.x > 0) << "an axis keeps its sign through one shake";
    EXPECT_EQ(a.z, b.z);
    signs.insert({a.x > 0 ? 1.f : -1.f, a.y > 0 ? 1.f : -1.f, a.z > 0 ? 1.f : -1.f});
    // With the 6 frames above this makes 26, well past the 15 a shake takes, so the next one
    // starts from rest.
    step(20);
    EXPECT_EQ(cam().local_position(), Vec3::zero());
  }
  // Three axes allow eight sign patterns. If only two of them flipped independently there would be
  // at most four, so a fifth needs all three.
  EXPECT_GT(signs.size(), 4u) << "the axes flip independently";
}

TEST_F(CamShakeTest, ShakeByMessageAndAStoppedShakeLeavesTheCameraAtRest) {
  SceneObject& camera = cam();
  EXPECT_EQ(camera.send_message("Shake", 1.0f), 1);
  step(3);
  EXPECT_NE(camera.local_position(), Vec3::zero());
  // Switching the camera off ends the shake at once: the offset is back at zero before any further
  // step.
  camera.set_active(false);
  EXPECT_EQ(camera.local_position(), Vec3::zero());
  camera.set_active(true);
  step(30);
  EXPECT_EQ(camera.local_position(), Vec3::zero());
}

TEST_F(CamShakeTest, NoShakeLengthReturnsAtOnce) {
  // Progress runs at 1/time, so a length of zero would divide by zero. The shake has to end before
  // it moves the camera.
  shake().time = 0;
  shake().Shake(3);
  EXPECT_EQ(cam().local_position(), Vec3::zero());
}

// The sandbox's audio player and camera.
class SandboxSoundTest : public WorldTest {
 protected:
  static constexpr float kStoredSound = 0.9f;
  static constexpr float kStoredMusic = 0.7f;
  SandboxSoundTest() {
    make_engine(game_assets());
    install_game_systems();
    // Stored before the scene is loaded, so the scene's sources and its music start with these
    // volumes.
    engine::preferences(world()).set_float("sound_value", kStoredSound);
    engine::preferences(world()).set_float("music_value", kStoredMusic);
    EXPECT_TRUE(world().load_scene("sandbox"));
    step();
  }
};

TEST_F(SandboxSoundTest, EveryNameTheGamePlaysHasAnItemWhoseClipsLoad) {
  const AudioPlayer* player = GlobalAudioPlayer::of(world()).audioPlayer.get();
  ASSERT_NE(player, nullptr);
  std::set<std::string> names;
  for (const game::AudioItem& item : player->AudioList) {
    SCOPED_TRACE(item.name);
    names.insert(item.name);
    EXPECT_FALSE(item.clip.empty());
    for (const std::string& clip : item.clip) {
      const auto data = engine::AudioClips::of(world()).get(world(), clip);
      // A missing clip stops the test here, before its length is read through a null pointer.
      ASSERT_NE(data, nullptr) << clip;
      EXPECT_GT(data->length_seconds(), 0.02) << clip;
    }
  }
  // These names are kept by hand. A name that game code starts to play is covered only once it is
  // added here.
  for (const char* name : {"FootStep", "Punch", "Kick", "Whoosh", "Hit", "Block", "Fall", "Coin",
                           "Click", "PickUp", "Break", "Shot", "EnemyDeath", "Drop",
                           "EnemyGroundPunchHit", "DefendHit", "ButtonStart", "Music"}) {
    EXPECT_TRUE(names.contains(name)) << name;
  }
  EXPECT_TRUE(log().lines().empty());
}

TEST_F(SandboxSoundTest, SoundsAtTheFighterPlayFullWhileFarOnesFadeAndFlatOnesStayFlat) {
  step_seconds(0.5);  // the camera has settled on the fighter
  const auto listener = engine::AudioListener::find(world());
  ASSERT_TRUE(listener);
  const Vec3 fighter = world().find("Fighter")->position() + Vec3{0, 1, 0};
  GlobalAudioPlayer::PlaySFXAtPosition(world(), "Punch", fighter);
  // The same height and depth but 30 units to the side, so both the fading with distance and the
  // panning can be measured on one sound.
  GlobalAudioPlayer::PlaySFXAtPosition(world(), "Hit", fighter + Vec3{30, 0, 0});
  const auto heard = [&](const char* name) {
    SceneObject* o = world().find(std::string("AudioPlayer/") + name);
    // EXPECT and not ASSERT, because GoogleTest's ASSERT macros return without a value and this
    // lambda returns one. If the sound is not found, the zero gains make the checks on loudness
    // fail too.
    EXPECT_NE(o, nullptr) << name;
    return o ? o->get_component<AudioSource>()->output_gains(listener) : engine::StereoGains{};
  };
  const float sfx = kStoredSound;  // the player's volume governs every effect source
  const engine::StereoGains punch = heard("Punch");
  EXPECT_NEAR(punch.left, sfx, 0.05f * sfx) << "the fighter is in front, as loud as recorded";
  EXPECT_NEAR(punch.right, sfx, 0.05f * sfx);
  const engine::StereoGains hit = heard("Hit");
  // The squares of both channels are added to compare power. At full gain on both sides the sum
  // would be 2 * sfx * sfx, so the limit is well under a tenth of that.
  EXPECT_LT(hit.left * hit.left + hit.right * hit.right, 0.15f * sfx * sfx) << "30 units off";
  EXPECT_GT(std::abs(hit.left - hit.right), 0.5f * std::max(hit.left, hit.right))
      << "panned to its side";

  SceneObject& cam = *world().find("GameCamera/Main Camera");
  cam.send_message("Click");
  const AudioSource& click = *cam.get_component<AudioSource>();
  // A flat source ignores the listener: both channels get exactly its effective volume.
  EXPECT_EQ(click.output_gains(listener),
            (engine::StereoGains{click.effective_volume(), click.effective_volume()}));
}

TEST_F(SandboxSoundTest, MusicStartsAfterASecondAndTheCameraClicksAndShakes) {
  step_seconds(1.1);
  SceneObject* music = world().find("Music");
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->get_component<AudioSource>()->is_playing());
  EXPECT_FLOAT_EQ(music->get_component<AudioSource>()->volume, kStoredMusic);

  SceneObject& cam = *world().find("GameCamera/Main Camera");
  EXPECT_EQ(cam.send_message("Click"), 1);
  EXPECT_TRUE(cam.get_component<AudioSource>()->is_playing());
  cam.send_message("Shake", 1.0f);
  float largest = 0;
  for (int i = 0; i < 15; ++i) {
    step();
    // The largest offset over the whole shake is kept, since the curves may pass near zero on any
    // single frame.
    largest = std::max(largest, cam.local_position().length());
  }
  EXPECT_GT(largest, 0.1f);
  step(5);
  EXPECT_EQ(cam.local_position(), Vec3::zero()) << "back on the following rig";
}

}  // namespace
