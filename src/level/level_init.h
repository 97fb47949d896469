#pragma once
// LevelInit: the optional initialiser of a level scene. When the scene wakes it applies the
// "GameSettings" time scale and frame rate, creates the shared services the scene lacks (audio
// player, input, menu manager, level camera) from their templates when asked to, and starts
// the level music a second later through the audio player it created.

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "units/game_settings.h"

namespace game {

class LevelInit : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "LevelInit";
  static void bind(engine::TypeBuilder<LevelInit>& type);

  void awake() override;
  // Loops the first clip of the audio player's item `LevelMusic`.
  void PlayMusic();

  std::string LevelMusic = "Music";
  std::string showMenuAtStart;
  bool playMusic = true;
  bool createInputManager = false;
  bool createUI = false;
  bool createAudioPlayer = false;
  bool createGameCamera = false;
  engine::ObjectRef audioplayer;
  GameSettings settings;

 private:
  engine::SceneObject* CreateService(std::string_view template_name);
};

void register_level_init_types(engine::TypeRegistry& registry);

}  // namespace game
