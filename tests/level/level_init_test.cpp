// The level initialiser: the settings' time scale and frame rate applied when the scene wakes,
// the shared services a scene lacks created when asked (and never a second one), and the level
// music a second later through the audio player it created.

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/render/screen.h"
#include "level/level_init.h"
#include "player/input_manager.h"
#include "support/world_fixture.h"
#include "units/audio_player.h"
#include "units/game_settings.h"

namespace {

// Wakes a LevelInit in a world with the game's assets and systems and checks what it sets up. Wake
// builds the object inactive, fills in its flags and then activates it, so the component sees them
// when it wakes. The settings apply during that activation, missing services are counted after one
// step, and the music is looked for by object name once its delay has passed.
class LevelInitTest : public testing_support::WorldTest {
 protected:
  LevelInitTest() {
    make_engine(game_assets());
    install_game_systems();
  }
  game::LevelInit& Wake(bool audio, bool input, bool music = true) {
    engine::SceneObject& o = world().create_object("level init");
    o.set_active(false);
    auto& init = o.add_component<game::LevelInit>();
    init.createAudioPlayer = audio;
    init.createInputManager = input;
    init.playMusic = music;
    o.set_active(true);
    return init;
  }
  // Null stands for two cases, no object called "Music" or one without an audio source, so a
  // non-null result proves both exist.
  engine::AudioSource* Music() {
    engine::SceneObject* o = world().find("Music");
    return o ? o->get_component<engine::AudioSource>() : nullptr;
  }
};

TEST_F(LevelInitTest, TheSettingsTimeScaleAndFrameRateApplyWhenTheSceneWakes) {
  const auto settings = game::GameSettings::Load(world());
  ASSERT_TRUE(settings.has_value()) << "the game ships its settings";
  // Other values go in first, so that a match with the settings afterwards comes from the waking
  // and not from what was there before.
  world().time().set_time_scale(0.25);
  engine::Screen::of(world()).set_target_frame_rate(24);
  Wake(false, false);
  EXPECT_DOUBLE_EQ(world().time().time_scale(), settings->timeScale);
  EXPECT_EQ(engine::Screen::of(world()).target_frame_rate(), settings->framerate);
}

TEST_F(LevelInitTest, MissingServicesAreCreatedOnlyWhenAskedAndOnlyWhenMissing) {
  const struct {
    bool ask_audio, ask_input, audio_before;
    size_t audio_after, input_after;
  } cases[] = {{false, false, false, 0, 0}, {true, true, false, 1, 1}, {true, false, true, 1, 0}};
  // Each row gets a new engine; otherwise a service created for one row would be counted in the
  // next.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ask_audio << c.ask_input << c.audio_before);
    make_engine(game_assets());
    install_game_systems();
    if (c.audio_before) world().create_object("audio").add_component<game::AudioPlayer>();
    game::LevelInit& init = Wake(c.ask_audio, c.ask_input, /*music=*/false);
    step();
    EXPECT_EQ(world().find_objects_of_type<game::AudioPlayer>().size(), c.audio_after);
    EXPECT_EQ(world().find_objects_of_type<game::InputManager>().size(), c.input_after);
    // In the third row audio is asked for but a player already exists: the count stays 1 and the
    // field stays empty, since true && !true is false.
    EXPECT_EQ(static_cast<bool>(init.audioplayer), c.ask_audio && !c.audio_before)
        << "audioplayer holds only the one created here";
  }
}

TEST_F(LevelInitTest, TheLevelMusicLoopsASecondAfterTheSceneWakes) {
  Wake(/*audio=*/true, false);
  step_seconds(0.9);
  EXPECT_EQ(Music(), nullptr);
  // 0.9 seconds is too early and 0.9 + 0.2 = 1.1 is late enough, which places the start of the
  // music around one second.
  step_seconds(0.2);
  ASSERT_NE(Music(), nullptr);
  EXPECT_TRUE(Music()->loop);
  EXPECT_FALSE(Music()->clip.empty()) << "the first clip of the audio item \"Music\"";
}

}  // namespace
