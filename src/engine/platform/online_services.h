#pragma once
// Plugging the online services into an engine. install_online adds, in this order (so each
// frame polls the network before the services that use it):
//   WebRequestSystem  (config/web.json)
//   FileAnalytics     (config/analytics.json; files in options.data_dir)
//   LocalAdMediation  (config/ads.json; consent in options.consent_store)
//   ClipboardShare
// Game code finds them by interface: engine.system<AdMediation>(),
// engine.system<AnalyticsService>(), engine.system<ShareService>(),
// engine.system<WebRequestSystem>().

#include <filesystem>
#include <optional>

#include "engine/core/engine.h"
#include "engine/platform/clipboard_share.h"
#include "engine/platform/file_analytics.h"
#include "engine/platform/int_store.h"
#include "engine/platform/local_ad_mediation.h"
#include "engine/platform/web_request.h"

namespace engine {

struct OnlineOptions {
  // Where the analytics files go (the app's --data-dir); empty: the working directory.
  std::filesystem::path data_dir;
  // Where consent is kept (the preferences); unset: in memory, for this run only.
  IntStore consent_store;
  // The local advert service's settings; unset: config/ads.json.
  std::optional<LocalAdsConfig> ads = std::nullopt;
};

struct OnlineServices {
  WebRequestSystem& web;
  FileAnalytics& analytics;
  LocalAdMediation& ads;
  ClipboardShare& share;
};

OnlineServices install_online(Engine& engine, OnlineOptions options = {});

}  // namespace engine
