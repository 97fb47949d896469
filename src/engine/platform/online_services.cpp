/*
 * Builds the web, analytics, advert and sharing services, hands each to the engine as a system and
 * returns references to them. The web system comes first because analytics and adverts both use
 * it.
 */
#include "engine/platform/online_services.h"

#include <nlohmann/json.hpp>

#include "engine/platform/online_config.h"

namespace engine {

OnlineServices install_online(Engine& engine, OnlineOptions options) {
  Logger& log = engine.log();
  const AssetLibrary* assets = engine.assets();
  // Holds the engine by reference, and both services keep a copy, so they must not call it once
  // the engine is gone.
  auto real_time = [&engine] { return engine.time().real_time(); };

  auto& web = engine.add_system(std::make_unique<WebRequestSystem>(
      WebConfig::from_json(load_online_config(assets, "config/web.json", log), log)));

  if (options.data_dir.empty()) {
    options.data_dir = std::filesystem::current_path();
    log.info("analytics: no data directory given; writing to " + options.data_dir.string());
  }
  auto& analytics = engine.add_system(std::make_unique<FileAnalytics>(
      options.data_dir,
      AnalyticsConfig::from_json(load_online_config(assets, "config/analytics.json", log), log),
      &web, real_time));

  // A store with only one of its two functions is replaced as a whole, so reads and writes go to
  // the same place.
  if (!options.consent_store.get || !options.consent_store.set) {
    log.info("ads: consent is kept in memory for this run (no store given)");
    options.consent_store = IntStore::in_memory();
  }
  // Settings passed in the options replace the file entirely; ads.json is then not read.
  LocalAdsConfig ads_config =
      options.ads
          ? *options.ads
          : LocalAdsConfig::from_json(load_online_config(assets, "config/ads.json", log), log);
  auto& ads = engine.add_system(std::make_unique<LocalAdMediation>(
      std::move(ads_config), std::move(options.consent_store), real_time,
      [web = &web] { return web->internet_reachable(); }));

  auto& share = engine.add_system(std::make_unique<ClipboardShare>());
  return OnlineServices{web, analytics, ads, share};
}

}  // namespace engine
