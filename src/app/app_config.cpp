/*
 * Reads the start-up settings over the built-in defaults, field by field, so a missing or wrongly
 * typed entry costs only that entry.
 */
#include "app/app_config.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/data/asset_library.h"

namespace app {

AppConfig load_app_config(const engine::AssetLibrary& assets) {
  AppConfig config;
  auto text = engine::read_file_text(assets.root() / "config/app.json", engine::FileKind::kConfig);
  if (!text) return config;
  engine::Logger& log = engine::Logger::current();
  try {
    // The last two arguments make a syntax error throw, for the catch below, and let the file
    // contain comments.
    const auto doc = nlohmann::json::parse(*text, nullptr, true, true);
    if (doc.contains("startup_scene") && doc["startup_scene"].is_string()) {
      config.startup_scene = doc["startup_scene"].get<std::string>();
    }
    // Zero or a negative number is passed over, so the frame time stays at its default of 1/60 s.
    if (doc.contains("headless_frame_seconds") && doc["headless_frame_seconds"].is_number() &&
        doc["headless_frame_seconds"].get<double>() > 0) {
      config.headless_frame_seconds = doc["headless_frame_seconds"].get<double>();
    }
  } catch (const nlohmann::json::exception& e) {
    log.error(std::string("config/app.json: ") + e.what() + "; using defaults");
  }
  return config;
}

}  // namespace app
