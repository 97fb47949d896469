#include "promo/banner_manager.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/platform/ad_mediation.h"
#include "promo/release_date_statics.h"

namespace game {

void BannerManager::bind(engine::TypeBuilder<BannerManager>& type) {
  type.operation("Show_Banner", &BannerManager::Show_Banner)
      .operation("Hide_Banner", &BannerManager::Hide_Banner)
      .operation("TurnCustomBannerOn", &BannerManager::TurnCustomBannerOn)
      .operation("TurnCustomBannerOff", &BannerManager::TurnCustomBannerOff);
}

BannerManagerStatics& BannerManager::Statics(engine::Engine& engine) {
  return engine.statics<BannerManagerStatics>();
}

BannerManager& BannerManager::Instance(engine::Engine& engine) {
  BannerManagerStatics& s = Statics(engine);
  if (BannerManager* manager = s.instance.get(); manager && !manager->object().is_destroying())
    return *manager;
  engine::SceneObject& o = engine.create_object(std::string(kObjectName));
  engine.mark_survives_scene_load(o);
  BannerManager& manager = o.add_component<BannerManager>();
  s.instance = &manager;
  s.go = &o;
  return manager;
}

namespace {
// The advert service, once it has been started (the start-up scene starts it; a level run on
// its own from the command line has none to ask).
engine::AdMediation* StartedAds(engine::Engine& engine) {
  engine::AdMediation* ads = engine.system<engine::AdMediation>();
  return ads && ads->initialised() ? ads : nullptr;
}
}  // namespace

void BannerManager::Show_Banner() {
  engine::AdMediation* ads = StartedAds(engine());
  if (ads && (ads->banner_on_screen() || ads->banner_loading())) return;
  TurnCustomBannerOn();
  // One watcher at a time: without a network banner every request starts a new one, and the
  // old ones would pile up for the rest of the run.
  stop_routine("WatchForNetworkBanner");
  start_routine(WatchForNetworkBanner(), "WatchForNetworkBanner");
  if (ads) ads->show_banner(engine::BannerPosition::kBottom, engine::BannerSize::kSmart);
}

engine::Routine BannerManager::WatchForNetworkBanner() {
  for (;;) {
    co_await engine::next_frame();
    engine::AdMediation* ads = StartedAds(engine());
    if (ads && ads->banner_on_screen()) break;
  }
  TurnCustomBannerOff();
}

void BannerManager::Hide_Banner() {
  TurnCustomBannerOff();
  if (auto* ads = StartedAds(engine())) ads->hide_banners();
}

void BannerManager::TurnCustomBannerOn() {
  Statics(engine()).On_Show_Custom_Banner.invoke();
}

void BannerManager::TurnCustomBannerOff() {
  Statics(engine()).On_Hide_Custom_Banner.invoke();
}

void ShowInterstitial(engine::Engine& engine, std::string_view network, bool date_gated) {
  if (date_gated && !engine.statics<ReadDateStatics>().dev_release) return;
  if (auto* ads = StartedAds(engine)) ads->show_interstitial(network);
}

}  // namespace game
