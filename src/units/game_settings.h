#pragma once
// Settings applied when a level starts (the data asset "GameSettings"), and the older level
// list that the game-over screen walks.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace engine {
class Engine;
}

namespace game {

struct GameSettings {
  static constexpr std::string_view kTypeName = "GameSettings";
  static void bind(engine::TypeBuilder<GameSettings>& type);

  float timeScale = 1;
  int framerate = 60;
  bool showFPSCounter = false;
  float MusicVolume = 0.7f;
  float SFXVolume = 0.9f;

  static constexpr float kMaxTimeScale = 100;
  static constexpr int kMaxFramerate = 1000;

  // The asset "GameSettings", or nullopt when the build has none. A time scale outside
  // (0, 100], a frame rate outside 1..1000 or a volume outside 0..1 is replaced (the default,
  // or the nearest volume) and logged once.
  static std::optional<GameSettings> Load(engine::Engine& engine);
};

struct LevelData {
  static constexpr std::string_view kTypeName = "LevelData";
  static void bind(engine::TypeBuilder<LevelData>& type);

  std::string levelTitle;
  std::string levelSprite;
  std::string sceneToLoad;
  int levelId = 0;
};

// Class-wide: one per running game (engine.statics<GlobalGameSettings>()).
struct GlobalGameSettings {
  engine::ObjectRef Player1Prefab;
  std::vector<game::LevelData> LevelData;
  int currentLevelId = 0;
};

void register_settings_types(engine::TypeRegistry& registry);

}  // namespace game
