// The settings files under assets/config are content that may be broken: any bytes given as
// every one of them (app, web, ads, analytics, physics layers, fonts) are read as far as they
// can be, the rest reported, and the engine built on them still runs a frame.

#include <nlohmann/json.hpp>

#include "app/app_config.h"
#include "engine/core/engine.h"
#include "engine/data/content_loader.h"
#include "engine/physics/physics_system.h"
#include "engine/platform/application.h"
#include "engine/platform/file_analytics.h"
#include "engine/platform/local_ad_mediation.h"
#include "engine/platform/online_config.h"
#include "engine/platform/web_request.h"
#include "engine/ui/font_library.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = fuzz::as_text(data, size);
  for (const char* name : {"app", "web", "ads", "analytics", "physics", "fonts"})
    fuzz::write_file(std::string("config/") + name + ".json", text);

  engine::EngineOptions options;
  options.assets_root = fuzz::scratch_folder();
  engine::Engine engine(std::move(options));
  engine::Logger& log = engine.log();
  log.set_stderr(false);
  app::load_app_config(*engine.assets());
  engine::application_settings(engine);
  engine::WebConfig::from_json(engine::load_online_config(engine.assets(), "config/web.json", log),
                               log);
  engine::LocalAdsConfig::from_json(
      engine::load_online_config(engine.assets(), "config/ads.json", log), log);
  engine::AnalyticsConfig::from_json(
      engine::load_online_config(engine.assets(), "config/analytics.json", log), log);
  engine.content().load_layer_names("config/physics.json");
  engine.add_system(std::make_unique<engine::PhysicsSystem>(engine));
  engine::FontLibrary fonts(log);
  fonts.load_config_text(text, "config/fonts.json");
  engine.run_frame();
  return 0;
}
