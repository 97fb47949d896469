// Audio sources headless: clips load with their true lengths and playing states follow real
// time exactly as they would with a sound device.

#include <gmock/gmock.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/audio_types.h"
#include "engine/audio/audio_world.h"
#include "engine/core/type_registry.h"
#include "support/world_fixture.h"

namespace {

using engine::AudioSource;

// Plays AudioSource components with no sound device and checks their playing state, their position
// in the clip and what the WAV loader accepts or refuses. The tests add sources to a world built
// over the game's assets, start them and step frames of 1/60 s. The last two build WAV bytes by
// hand: one loads them as an asset from a temporary folder, the other passes them straight to
// load_wav_bytes and reads the reasons from the log.
class AudioSourceTest : public testing_support::WorldTest {
 protected:
  // Types go into the global registry, so a test can call use_assets again for another folder
  // without registering them again.
  AudioSourceTest() {
    engine::register_audio_types(engine::TypeRegistry::global());
    use_assets(game_assets());
  }
  // Each call makes a new engine, so audio has to be installed again in its world.
  void use_assets(const std::filesystem::path& root) {
    make_engine(root);
    engine::install_audio(world());
  }
  // Every source gets an object of its own and stays silent until played, so two sources can share
  // a clip and still run independently.
  AudioSource& add_source(const std::string& clip) {
    auto& s = world().create_object("speaker").add_component<AudioSource>();
    s.clip = clip;
    return s;
  }
};

TEST_F(AudioSourceTest, GeneratedClipsLoadWithTheirLengths) {
  struct Case {
    const char* path;
    double seconds;
  } cases[] = {{"audio/punch.wav", 0.18}, {"audio/click.wav", 0.04}, {"audio/music_loop.wav", 8.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto clip = engine::AudioClips::of(world()).get(world(), c.path);
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->length_seconds(), c.seconds, 1e-3);
    EXPECT_EQ(clip->sample_rate, 22050);
    EXPECT_EQ(add_source(c.path).clip_length(), clip->length_seconds());
  }
}

TEST_F(AudioSourceTest, OnceStopsAfterTheClipAndLoopKeepsGoing) {
  AudioSource& once = add_source("audio/punch.wav");  // 0.18 s
  AudioSource& looped = add_source("audio/punch.wav");
  looped.loop = true;
  EXPECT_FALSE(once.is_playing());
  once.play();
  looped.play();
  EXPECT_TRUE(once.is_playing());
  step(10);  // 0.167 s
  EXPECT_TRUE(once.is_playing());
  EXPECT_NEAR(once.time(), 10.0 / 60, 1e-9);
  step(1);  // 0.183 s: past the end
  EXPECT_FALSE(once.is_playing());
  EXPECT_EQ(once.time(), 0);
  EXPECT_TRUE(looped.is_playing());
  // The loop carries the overshoot on instead of restarting at 0: 0.1833 - 0.18 leaves about
  // 0.0033 s.
  EXPECT_NEAR(looped.time(), 11.0 / 60 - 0.18, 1e-4);
}

TEST_F(AudioSourceTest, RealTimeDrivesPlaybackEvenWhenTheGameIsPaused) {
  AudioSource& s = add_source("audio/punch.wav");
  world().time().set_time_scale(0);
  s.play();
  // 12 frames are 0.2 s of real time, past the 0.18 s clip, although game time stands still at
  // scale 0.
  step(12);
  EXPECT_FALSE(s.is_playing());
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndMuteOnlySilences) {
  AudioSource& s = add_source("audio/fall.wav");
  s.play();
  step(6);
  s.pause();
  // Read after pausing. A paused source reports that it is not playing but keeps its time, whereas
  // a finished one goes back to 0.
  const double at = s.time();
  step(30);
  EXPECT_FALSE(s.is_playing());
  EXPECT_EQ(s.time(), at);
  s.unpause();
  s.mute = true;
  step(1);
  EXPECT_TRUE(s.is_playing());
  EXPECT_EQ(s.effective_volume(), 0.0f);
  EXPECT_GT(s.time(), at);
}

TEST_F(AudioSourceTest, DeactivatingTheObjectStopsTheSound) {
  AudioSource& s = add_source("audio/music_loop.wav");
  s.play();
  step(2);
  s.object().set_active(false);
  EXPECT_FALSE(s.is_playing());
  s.play();  // inactive sources do not start
  EXPECT_FALSE(s.is_playing());
}

TEST_F(AudioSourceTest, PlayOnAwakeFromContentAndPlayByMessage) {
  ASSERT_TRUE(world().add_scene_from_json(R"({ "objects": [
    { "name": "music", "components": [ { "type": "AudioSource",
      "fields": { "clip": "audio/music_loop.wav", "loop": true, "play_on_awake": true, "volume": 0.5 } } ] },
    { "name": "door", "components": [ { "type": "AudioSource", "fields": { "clip": "audio/click.wav" } } ] } ] })"));
  auto* music = world().find("music")->get_component<AudioSource>();
  auto* door = world().find("door")->get_component<AudioSource>();
  // No frame has been stepped yet: loading the scene is enough to start a play_on_awake source.
  EXPECT_TRUE(music->is_playing());
  EXPECT_FALSE(door->is_playing());
  world().find("door")->send_message("Play");
  EXPECT_TRUE(door->is_playing());
}

TEST_F(AudioSourceTest, PlayClipAtPointLeavesWhenTheClipEnds) {
  AudioSource* s = engine::AudioSource::play_clip_at_point(world(), "audio/hit.wav", {1, 2, 3});
  ASSERT_NE(s, nullptr);
  // The reference is taken while the object exists and turns false once it is gone; the pointer s
  // must not be used after the steps below.
  const engine::ObjectRef holder = s->object().ref();
  EXPECT_EQ(holder->position(), (engine::Vec3{1, 2, 3}));
  // The cast drops the fraction of a frame, so 2 are added to get past the end. A 0.18 s clip
  // would be 10.8 frames, giving 10 + 2 = 12.
  step(static_cast<int>(s->clip_length() * 60) + 2);
  EXPECT_FALSE(holder);
}

TEST_F(AudioSourceTest, MissingClipIsLoggedOnceAndNeverPlays) {
  AudioSource& a = add_source("audio/nope.wav");
  AudioSource& b = add_source("audio/nope.wav");
  a.play();
  b.play();
  EXPECT_FALSE(a.is_playing());
  EXPECT_EQ(a.clip_length(), 0);
  // Two sources asked for the same missing file, yet the failure is logged once.
  EXPECT_EQ(log().count("audio: cannot load"), 1);
  EXPECT_EQ(engine::AudioSource::play_clip_at_point(world(), "audio/nope.wav", {}), nullptr);
}

TEST_F(AudioSourceTest, StereoAndOtherRatesAreReadAsMonoWithTheirOwnLength) {
  // A 0.5 s stereo 8-bit file at 8000 Hz, written by hand.
  testing_support::TempAssets assets;
  std::string wav;
  // WAV numbers are little-endian, lowest byte first: 8000 is 0x1F40 and becomes 40 1F 00 00.
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i)
      wav.push_back(static_cast<char>(v >> (8 * i)));
  };
  auto u16 = [&](uint16_t v) {
    wav.push_back(static_cast<char>(v));
    wav.push_back(static_cast<char>(v >> 8));
  };
  // Two channels of one byte each make 2 bytes a frame, and 4000 frames at 8000 Hz last 0.5 s.
  // Counting samples instead of frames would give 1 s.
  const uint32_t frames = 4000, bytes = frames * 2;
  wav += "RIFF";
  u32(36 + bytes);
  wav += "WAVEfmt ";
  // In order: format chunk size, PCM, channels, sample rate, bytes per second, bytes per frame,
  // bits per sample. The comma operator runs left to right, so the fields land in that order.
  u32(16), u16(1), u16(2), u32(8000), u32(16000), u16(2), u16(8);
  wav += "data";
  u32(bytes);
  wav.append(bytes, static_cast<char>(200));
  assets.write("audio/stereo.wav", wav);
  use_assets(assets.root());
  auto clip = engine::AudioClips::of(world()).get(world(), "audio/stereo.wav");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->sample_rate, 8000);
  EXPECT_NEAR(clip->length_seconds(), 0.5, 1e-6);
  // 8-bit WAV samples are unsigned with silence at 128, so 200 becomes 72 / 128 = 0.5625. Both
  // channels hold the same value, so mixing them to mono leaves it unchanged.
  EXPECT_NEAR(clip->samples[10], (200 - 128) / 128.0f, 0.02f);
}

// A damaged header is refused from the bytes the file has, before any buffer is sized by it:
// a data chunk that claims 4 GiB in a file of a few hundred bytes used to be allocated.
TEST_F(AudioSourceTest, AChunkLargerThanTheFileIsRefusedNotAllocated) {
  std::string wav;
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i)
      wav.push_back(static_cast<char>(v >> (8 * i)));
  };
  auto u16 = [&](uint16_t v) {
    wav.push_back(static_cast<char>(v));
    wav.push_back(static_cast<char>(v >> 8));
  };
  wav += "RIFF";
  // This size is also more than the 1036 bytes that follow it, but the message expected below
  // names the data chunk.
  u32(1800);
  wav += "WAVEfmt ";
  u32(16), u16(1), u16(1), u32(22050), u32(44100), u16(2), u16(16);
  wav += "data";
  u32(0xFFFFFFFF);
  wav.append(1000, '\x11');
  EXPECT_EQ(engine::load_wav_bytes(wav, "audio/claims_too_much.wav", "x"), nullptr);
  EXPECT_TRUE(
      log().contains("audio: cannot load audio/claims_too_much.wav: its 'data' chunk "
                     "claims 4294967295 bytes, but only 1000 follow"));
  // The same header with an empty data chunk: nothing to play, said as such.
  wav.resize(wav.size() - 1004);
  // The 1000 sound bytes and the old 4-byte size have just been cut off, so this size lands
  // directly after the "data" tag.
  u32(0);
  EXPECT_EQ(engine::load_wav_bytes(wav, "audio/empty_data.wav", "x"), nullptr);
  EXPECT_TRUE(log().contains("audio: cannot load audio/empty_data.wav: it holds no samples"));
  // One byte of 16-bit sound: not even one sample once converted.
  wav.resize(wav.size() - 4);
  // Replaces the size again; the single byte added next matches it, so the chunk fits the file and
  // only the half sample is at fault.
  u32(1);
  wav += '\x7f';
  EXPECT_EQ(engine::load_wav_bytes(wav, "audio/one_byte.wav", "x"), nullptr);
  EXPECT_TRUE(log().contains("audio: cannot load audio/one_byte.wav"));
  EXPECT_EQ(engine::load_wav_bytes("RIFF", "audio/four_bytes.wav", "x"), nullptr);
  EXPECT_TRUE(log().contains("four_bytes.wav: not a RIFF WAVE file"));
}

}  // namespace
