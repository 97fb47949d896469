#include "units/game_settings.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/data/data_asset.h"

namespace game {

void GameSettings::bind(engine::TypeBuilder<GameSettings>& type) {
  type.field("timeScale", &GameSettings::timeScale, "game time scale at level start")
      .field("framerate", &GameSettings::framerate, "target frames per second")
      .field("showFPSCounter", &GameSettings::showFPSCounter)
      .field("MusicVolume", &GameSettings::MusicVolume, "0..1")
      .field("SFXVolume", &GameSettings::SFXVolume, "0..1");
}

namespace {
// A value the game cannot run on is replaced (by the default, or the nearest end of its range)
// and said once per run, so a bad asset neither freezes the level nor goes unnoticed.
template <class T>
void Settle(engine::Engine& engine, const char* field, T& value, bool usable, T replacement) {
  if (usable) return;
  engine.log().once(engine::LogLevel::kWarning, std::string("GameSettings.") + field,
                    std::string("data/GameSettings.json: ") + field + " " + std::to_string(value) +
                        " cannot be used; using " + std::to_string(replacement));
  value = replacement;
}

void SettleVolume(engine::Engine& engine, const char* field, float& volume, float fallback) {
  const bool finite = std::isfinite(volume);
  Settle(engine, field, volume, finite && volume >= 0 && volume <= 1,
         finite ? std::clamp(volume, 0.0f, 1.0f) : fallback);
}
}  // namespace

std::optional<GameSettings> GameSettings::Load(engine::Engine& engine) {
  std::optional<GameSettings> settings =
      engine::load_data_asset<GameSettings>(engine, "GameSettings");
  if (!settings) return settings;
  const GameSettings defaults;
  GameSettings& s = *settings;
  // Time scale 0 is a pause: a level would never start moving.
  Settle(engine, "timeScale", s.timeScale,
         std::isfinite(s.timeScale) && s.timeScale > 0 && s.timeScale <= kMaxTimeScale,
         defaults.timeScale);
  Settle(engine, "framerate", s.framerate, s.framerate > 0 && s.framerate <= kMaxFramerate,
         defaults.framerate);
  SettleVolume(engine, "MusicVolume", s.MusicVolume, defaults.MusicVolume);
  SettleVolume(engine, "SFXVolume", s.SFXVolume, defaults.SFXVolume);
  return settings;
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
