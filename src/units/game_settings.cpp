#include "units/game_settings.h"

#include "engine/data/data_asset.h"

namespace game {

void GameSettings::bind(engine::TypeBuilder<GameSettings>& type) {
  type.field("timeScale", &GameSettings::timeScale, "game time scale at level start")
      .field("framerate", &GameSettings::framerate, "target frames per second")
      .field("showFPSCounter", &GameSettings::showFPSCounter)
      .field("MusicVolume", &GameSettings::MusicVolume, "0..1")
      .field("SFXVolume", &GameSettings::SFXVolume, "0..1");
}

std::optional<GameSettings> GameSettings::Load(engine::Engine& engine) {
  return engine::load_data_asset<GameSettings>(engine, "GameSettings");
}

void LevelData::bind(engine::TypeBuilder<LevelData>& type) {
  type.field("levelTitle", &LevelData::levelTitle)
      .field("levelSprite", &LevelData::levelSprite)
      .field("sceneToLoad", &LevelData::sceneToLoad)
      .field("levelId", &LevelData::levelId);
}

void register_settings_types(engine::TypeRegistry& registry) {
  registry.add_struct<GameSettings>();
  registry.add_struct<LevelData>();
}

}  // namespace game
