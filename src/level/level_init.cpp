/*
 * Sets up a level scene in one pass of awake: loaded settings are applied first, then the
 * requested services are instantiated from their templates through CreateService, and the music is
 * scheduled after that. The audio player, input manager and camera are created only if no object
 * of that type is found. The object made for audio is kept in audioplayer, where PlayMusic looks
 * for it when the delayed call arrives.
 */
#include "level/level_init.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/screen.h"
#include "player/input_manager.h"
#include "units/audio_player.h"
#include "world/camera_follow.h"

namespace game {

namespace {
constexpr double kMusicDelay = 1;  // game seconds after the scene wakes
}

void LevelInit::bind(engine::TypeBuilder<LevelInit>& type) {
  type.field("LevelMusic", &LevelInit::LevelMusic, "the audio item looped as level music")
      .field("showMenuAtStart", &LevelInit::showMenuAtStart, "a menu screen to open; \"\" none")
      .field("playMusic", &LevelInit::playMusic, "start the level music (with createAudioPlayer)")
      .field("createInputManager", &LevelInit::createInputManager, "create input if missing")
      .field("createUI", &LevelInit::createUI, "create the menu manager if missing")
      .field("createAudioPlayer", &LevelInit::createAudioPlayer,
             "create the audio player if missing")
      .field("createGameCamera", &LevelInit::createGameCamera, "create the level camera if missing")
      .field("audioplayer", &LevelInit::audioplayer, "the audio player created here")
      .operation("PlayMusic", &LevelInit::PlayMusic);
}

// Returns null after logging when the template is unknown, so a caller that keeps the result must
// cope with a missing service.
engine::SceneObject* LevelInit::CreateService(std::string_view template_name) {
  engine::SceneObject* prototype = engine().template_prototype(template_name);
  if (!prototype) {
    engine().log().error("LevelInit: no template \"" + std::string(template_name) +
                         "\"; the level goes on without it");
    return nullptr;
  }
  return engine().instantiate(*prototype, {}, engine::Quat::identity());
}

void LevelInit::awake() {
  // If no settings load, the time scale and frame rate stay as they were.
  if (const auto loaded = GameSettings::Load(engine())) {
    settings = *loaded;
    engine().time().set_time_scale(settings.timeScale);
    engine::Screen::of(engine()).set_target_frame_rate(settings.framerate);
  }
  if (createAudioPlayer && !engine().find_object_of_type<AudioPlayer>())
    audioplayer = CreateService("AudioPlayer");
  if (createInputManager && !engine().find_object_of_type<InputManager>())
    CreateService("InputManager");
  if (createUI) CreateService("UI");  // the game has no menu manager of its own in a level
  if (createGameCamera && !engine().find_object_of_type<CameraFollow>())
    CreateService("GameCamera");
  // createAudioPlayer gates the music even when a player already existed: nothing is created then,
  // but the call is still scheduled.
  if (playMusic && createAudioPlayer) invoke("PlayMusic", kMusicDelay);
  if (!showMenuAtStart.empty())
    engine().log().warning("no menu found with name: " + showMenuAtStart);
}

void LevelInit::PlayMusic() {
  engine::SceneObject* holder = audioplayer.get();
  // Without a holder, for instance because a player already existed, the scene is searched
  // instead; if that finds none either, no music plays.
  AudioPlayer* player =
      holder ? holder->get_component<AudioPlayer>() : engine().find_object_of_type<AudioPlayer>();
  if (player) player->playMusic(LevelMusic);
}

void register_level_init_types(engine::TypeRegistry& registry) {
  registry.add<LevelInit>();
}

}  // namespace game
