// Positional sound: how loud and from which side the main camera hears a source, and how the
// mixer applies those gains to the samples.

#include <gmock/gmock.h>

#include <cmath>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mix.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_spatial.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/audio_types.h"
#include "engine/core/type_registry.h"
#include "engine/render/camera.h"
#include "support/world_fixture.h"

namespace {

using engine::AudioListener;
using engine::AudioRolloff;
using engine::AudioSource;
using engine::StereoGains;
using engine::Vec3;

// Channel gain at full pan. equal_power_pan keeps left² + right² at 2, so with one side at 0 the
// other must reach √2, while the centre gives 1 and 1.
const float kRoot2 = std::sqrt(2.0f);

// Logarithmic rolloff is min / distance, so 8 / 32 gives 0.25, and past max the distance is held
// at max, which leaves 8 / 50. Linear rolloff is (max - distance) / (max - min), so at 29 it is 21
// / 42 = 0.5. The zero-min row expects 0.0025 at distance 4, the level a min of 0.01 would give.
TEST(DistanceAttenuation, FullInsideMinThenFallsByRolloffAndStopsAtMax) {
  struct Case {
    float distance, min, max;
    AudioRolloff rolloff;
    float expected;
  } cases[] = {
      {0, 8, 50, AudioRolloff::kLogarithmic, 1},
      {5, 8, 50, AudioRolloff::kLogarithmic, 1},
      {8, 8, 50, AudioRolloff::kLogarithmic, 1},
      {16, 8, 50, AudioRolloff::kLogarithmic, 0.5f},
      {32, 8, 50, AudioRolloff::kLogarithmic, 0.25f},
      {50, 8, 50, AudioRolloff::kLogarithmic, 8.0f / 50},
      {500, 8, 50, AudioRolloff::kLogarithmic, 8.0f / 50},  // held at its max-distance level
      {5, 8, 50, AudioRolloff::kLinear, 1},
      {29, 8, 50, AudioRolloff::kLinear, 0.5f},
      {50, 8, 50, AudioRolloff::kLinear, 0},
      {80, 8, 50, AudioRolloff::kLinear, 0},
      {4, 0, 10, AudioRolloff::kLogarithmic, 0.0025f},  // a zero min distance stays finite
      // A max below min counts as min: linear is silent past it, logarithmic holds full.
      {20, 10, 5, AudioRolloff::kLinear, 0},
      {20, 10, 5, AudioRolloff::kLogarithmic, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "distance " << c.distance << " min " << c.min << " max "
                                    << c.max << " linear " << (c.rolloff == AudioRolloff::kLinear));
    EXPECT_NEAR(engine::distance_attenuation(c.distance, c.min, c.max, c.rolloff), c.expected,
                1e-5f);
  }
}

TEST(EqualPowerPan, CentreIsUnityAndPowerIsTheSameAtEveryPan) {
  EXPECT_NEAR(engine::equal_power_pan(0).left, 1, 1e-6f);
  EXPECT_NEAR(engine::equal_power_pan(0).right, 1, 1e-6f);
  EXPECT_NEAR(engine::equal_power_pan(-1).left, kRoot2, 1e-6f);
  EXPECT_NEAR(engine::equal_power_pan(-1).right, 0, 1e-6f);
  EXPECT_NEAR(engine::equal_power_pan(3).right, kRoot2, 1e-6f) << "clamped to full right";
  // Pans between the ends and the centre, on both sides. A pan law that faded the channels
  // linearly would pass the checks at the ends yet lose power here.
  for (float pan : {-0.8f, -0.3f, 0.2f, 0.9f}) {
    const StereoGains g = engine::equal_power_pan(pan);
    EXPECT_NEAR(g.left * g.left + g.right * g.right, 2, 1e-5f) << pan;
    EXPECT_EQ(g.right > g.left, pan > 0) << pan;
  }
}

class AudioSpatialTest : public testing_support::WorldTest {
 protected:
  // The type registration is what lets a scene name "AudioSource" as a component type. The engine
  // has to be made before audio is installed, because install_audio works on the engine that
  // world() returns.
  AudioSpatialTest() {
    engine::register_audio_types(engine::TypeRegistry::global());
    make_engine(game_assets());
    engine::install_audio(world());
  }
  // A main camera at `position` looking along -z, as the street camera looks at the fighter.
  engine::SceneObject& add_listener(Vec3 position) {
    engine::SceneObject& o = world().create_object("Main Camera");
    // The tag is what makes this camera the main one; a camera with neither the tag nor the
    // main_camera flag is not found as a listener.
    o.set_tag("MainCamera");
    o.set_position(position);
    // Half a turn about y takes forward from +z to -z and right from +x to -x, which is why the
    // sides in the tests below look mirrored.
    o.set_rotation(engine::Quat::euler(0, 180, 0));
    o.add_component<engine::Camera>();
    return o;
  }
  // Distances and rolloff stay at their defaults, and the expected gains lean on them: a source 16
  // units away is heard at half, which means a default min distance of 8 with logarithmic rolloff.
  AudioSource& add_source(Vec3 position, float blend = 1) {
    engine::SceneObject& o = world().create_object("speaker");
    o.set_position(position);
    auto& s = o.add_component<AudioSource>();
    s.clip = "audio/music_loop.wav";
    s.loop = true;
    s.spatial_blend = blend;
    return s;
  }
  // Looks the listener up again on each call, so a camera that has just been moved or switched off
  // counts at once, without a step in between.
  StereoGains heard(const AudioSource& s) { return s.output_gains(AudioListener::find(world())); }
};

void expect_gains(StereoGains actual, StereoGains expected) {
  EXPECT_NEAR(actual.left, expected.left, 1e-4f);
  EXPECT_NEAR(actual.right, expected.right, 1e-4f);
}

TEST_F(AudioSpatialTest, PanFollowsTheSideTheSourceIsOnForAListenerFacingMinusZ) {
  add_listener({0, 0, 0});
  // Facing -z, the listener's right is -x.
  struct Case {
    const char* where;
    Vec3 position;
    StereoGains expected;
  } cases[] = {
      {"ahead", {0, 0, -5}, {1, 1}},
      {"behind", {0, 0, 5}, {1, 1}},
      {"above", {0, 5, 0}, {1, 1}},
      {"right", {-5, 0, 0}, {0, kRoot2}},
      {"left", {5, 0, 0}, {kRoot2, 0}},
      {"ahead right", {-3, 0, -3}, engine::equal_power_pan(std::sqrt(0.5f))},
      {"ahead left and far", {16, 0, 0}, StereoGains{kRoot2, 0} * 0.5f},
  };
  // Pan is the sideways part of the direction to the source. For {-3, 0, -3} that is 3 / √18 =
  // √0.5 to the right, and the distance of about 4.2 lies inside the min distance, so nothing is
  // taken off. The source at x = 16 is fully left, and 8 / 16 halves it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    expect_gains(heard(add_source(c.position)), c.expected);
  }
}

TEST_F(AudioSpatialTest, SpatialBlendZeroLeavesTheLevelUntouchedAndBlendsInBetween) {
  add_listener({0, 0, 0});
  AudioSource& flat = add_source({-40, 0, 3}, 0);
  flat.volume = 0.6f;
  // Compared exactly: with a blend of 0 neither distance nor pan may leave even a rounding error
  // in the volume.
  EXPECT_EQ(heard(flat), (StereoGains{0.6f, 0.6f})) << "far and to the side, yet as recorded";
  AudioSource& half = add_source({0, 0, -16}, 0.5f);  // fully positional would be 0.5, 0.5
  // The blend runs from the flat gain to the positional one: 1 + (0.5 - 1) * 0.5 = 0.75 on both
  // channels, as the source is straight ahead.
  expect_gains(heard(half), {0.75f, 0.75f});
  AudioSource& muted = add_source({0, 0, -1});
  muted.mute = true;
  EXPECT_EQ(heard(muted), (StereoGains{0, 0}));
}

TEST_F(AudioSpatialTest, AMovingListenerChangesTheGain) {
  // Eight units from the source is exactly the default min distance, the last point at full level.
  // Moving to z = 32 makes it 8 / 32 = 0.25.
  engine::SceneObject& camera = add_listener({0, 0, 8});
  AudioSource& s = add_source({0, 0, 0});
  s.play();
  step();
  expect_gains(heard(s), {1, 1});
  camera.set_position({0, 0, 32});
  step();
  expect_gains(heard(s), {0.25f, 0.25f});
  camera.set_position({-8, 0, 8});  // the source is now ahead and to the left
  const StereoGains g = heard(s);
  EXPECT_GT(g.left, g.right);
  // The offset (8, 0, -8) is √128, about 11.3 units long, so attenuation is about 0.707 and its
  // square 0.5. Equal power then makes the squares sum to 2 * 0.5 = 1, whatever the pan is.
  EXPECT_NEAR(g.left * g.left + g.right * g.right, 2 * std::pow(8 / std::sqrt(128.0f), 2), 1e-4f);
}

TEST_F(AudioSpatialTest, TheListenerIsTheMainCameraOnly) {
  engine::SceneObject& side = world().create_object("Side Camera");
  side.set_position({100, 0, 0});
  side.add_component<engine::Camera>();
  EXPECT_FALSE(AudioListener::find(world())) << "a camera that is not the main one";
  engine::SceneObject& main = add_listener({0, 0, 2});
  const auto listener = AudioListener::find(world());
  ASSERT_TRUE(listener);
  EXPECT_EQ(listener->position, (Vec3{0, 0, 2}));
  // Switching the object off takes its camera out of the search, and the side camera still in the
  // world does not step in for it.
  main.set_active(false);
  EXPECT_FALSE(AudioListener::find(world()));
  engine::SceneObject& flagged = world().create_object("Flagged Camera");
  flagged.set_position({0, 3, 0});
  // The flag alone is enough to make a main camera; this object carries no tag.
  flagged.add_component<engine::Camera>().main_camera = true;
  ASSERT_TRUE(AudioListener::find(world()));
  EXPECT_EQ(AudioListener::find(world())->position, (Vec3{0, 3, 0}));
}

TEST_F(AudioSpatialTest, WithoutAListenerPositionalSoundsPlayFlat) {
  AudioSource* s = AudioSource::play_clip_at_point(world(), "audio/hit.wav", {-30, 0, 40}, 0.8f);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->spatial_blend, 1) << "played at a point, so positional";
  // The point is 50 units off and to one side, yet without a listener neither counts and both
  // channels get the plain volume.
  EXPECT_EQ(s->output_gains(AudioListener::find(world())), (StereoGains{0.8f, 0.8f}));
  step(3);
  EXPECT_TRUE(s->is_playing());
}

TEST_F(AudioSpatialTest, PlayClipAtPointIsHeardFromItsPoint) {
  add_listener({0, 0, 8});
  AudioSource* near = AudioSource::play_clip_at_point(world(), "audio/hit.wav", {0, 0, 0});
  AudioSource* far = AudioSource::play_clip_at_point(world(), "audio/hit.wav", {0, 0, -22});
  ASSERT_TRUE(near && far);
  expect_gains(heard(*near), {1, 1});
  const StereoGains faint = heard(*far);
  // The listener at z = 8 and the source at z = -22 are 30 units apart, which gives 8 / 30. The
  // source is straight ahead, so looking at one channel is enough.
  EXPECT_NEAR(faint.left, 8.0f / 30, 1e-4f) << "30 units away is faint";
}

TEST_F(AudioSpatialTest, SpatialFieldsComeFromContent) {
  // One source sets each spatial field and the other sets none, so the test covers both reading
  // the values, with the rolloff given by name, and the defaults left in place.
  ASSERT_TRUE(world().add_scene_from_json(R"({ "objects": [
    { "name": "siren", "components": [ { "type": "AudioSource", "fields": {
      "clip": "audio/music_loop.wav", "spatial_blend": 1, "min_distance": 2,
      "max_distance": 20, "rolloff": "Linear" } } ] },
    { "name": "plain", "components": [ { "type": "AudioSource" } ] } ] })"));
  const auto& siren = *world().find("siren")->get_component<AudioSource>();
  EXPECT_EQ(siren.spatial_blend, 1);
  EXPECT_EQ(siren.min_distance, 2);
  EXPECT_EQ(siren.max_distance, 20);
  EXPECT_EQ(siren.rolloff, AudioRolloff::kLinear);
  const auto& plain = *world().find("plain")->get_component<AudioSource>();
  EXPECT_EQ(plain.spatial_blend, 0) << "flat unless authored";
  EXPECT_EQ(plain.rolloff, AudioRolloff::kLogarithmic);
  // Checked against SpatialSettings rather than a number, so the component and the settings struct
  // cannot drift apart in their default.
  EXPECT_EQ(plain.min_distance, engine::SpatialSettings{}.min_distance);
}

// A clip of constant level, so that every output sample shows the gain it was mixed at.
std::shared_ptr<const engine::AudioClip> constant_clip(float level, int samples) {
  auto clip = std::make_shared<engine::AudioClip>();
  // Matches the output rate the tests pass to mix_voices, so one clip sample is used per output
  // frame. The clip must also be longer than all the frames mixed from it, or silence would follow
  // its end.
  clip->sample_rate = 44100;
  clip->samples.assign(static_cast<size_t>(samples), level);
  return clip;
}

// A voice has a target in gains and, in heard, the level its last buffer ended at. mix_voices
// moves from heard to gains over one buffer and then stores where it arrived.
TEST(MixVoices, EachChannelIsMixedAtItsGainAndGainsGlideAcrossABuffer) {
  constexpr int kFrames = 64;
  std::vector<float> out(kFrames * 2);
  std::vector<engine::MixingVoice> voices(1);
  voices[0].voice.clip = constant_clip(0.5f, 10000);
  voices[0].voice.gains = {0.2f, 1.0f};
  // With the start equal to the target there is nothing to glide, so the whole first buffer is
  // flat: 0.5 * 0.2 = 0.1 on the left and 0.5 * 1.0 = 0.5 on the right.
  voices[0].heard = voices[0].voice.gains;
  engine::mix_voices(voices, 44100, out.data(), kFrames);
  for (int i = 0; i < kFrames; ++i) {
    ASSERT_FLOAT_EQ(out[i * 2], 0.1f) << i;
    ASSERT_FLOAT_EQ(out[i * 2 + 1], 0.5f) << i;
  }
  voices[0].voice.gains = {1.0f, 0.0f};  // the sound moved to the left
  engine::mix_voices(voices, 44100, out.data(), kFrames);
  // The output is interleaved, left then right. An even glide from 0.2 to 1.0 over 64 frames adds
  // 0.0125 of gain per frame, so the first left sample is about 0.106. The upper bound also shows
  // that the buffer is overwritten, as adding to the earlier 0.1 would go past 0.15.
  EXPECT_GT(out[0], 0.1f);
  EXPECT_LT(out[0], 0.15f) << "starts near where it was";
  EXPECT_NEAR(out[(kFrames - 1) * 2], 0.5f, 1e-5f) << "ends at the new gain";
  EXPECT_NEAR(out[(kFrames - 1) * 2 + 1], 0.0f, 1e-5f);
  for (int i = 1; i < kFrames; ++i)
    ASSERT_GT(out[i * 2], out[(i - 1) * 2]) << "rises smoothly, no step";
  // The next buffer starts from this value, so it has to be the target that was reached, or the
  // following glide would begin with a jump.
  EXPECT_EQ(voices[0].heard, (StereoGains{1.0f, 0.0f}));
}

// On the left 0.6 + 0.6 = 1.2 is cut to 1. On the right each voice gives 0.6 * 0.5 = 0.3, and the
// sum of 0.6 passes unchanged, so clipping is done per sample on the sum.
TEST(MixVoices, VoicesAddAndTheSumIsClipped) {
  constexpr int kFrames = 16;
  std::vector<float> out(kFrames * 2);
  std::vector<engine::MixingVoice> voices(2);
  for (auto& v : voices) {
    v.voice.clip = constant_clip(0.6f, 1000);
    v.voice.gains = v.heard = {1, 0.5f};
  }
  engine::mix_voices(voices, 44100, out.data(), kFrames);
  EXPECT_FLOAT_EQ(out[0], 1.0f) << "1.2 clipped";
  EXPECT_FLOAT_EQ(out[1], 0.6f);
}

}  // namespace
