#pragma once
// Start-up settings of the executable, from assets/config/app.json.

#include <string>

namespace engine {
class AssetLibrary;
}

namespace app {

struct AppConfig {
  std::string startup_scene = "sandbox";
  double headless_frame_seconds = 1.0 / 60.0;
};

// Reads config/app.json; a missing or broken file is logged and the defaults are kept.
AppConfig load_app_config(const engine::AssetLibrary& assets);

}  // namespace app
