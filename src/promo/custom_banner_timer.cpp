/*
 * Runs one named routine that shows the strip and keeps changing the promoted game on it.
 * Notifications, panels and the component's own waking and enabling start it through
 * on_btn_banner, and disable_all stops it and hides the strip. The slot drawn last stays in
 * `rand`, which is how open_link knows the game on display.
 */
#include "promo/custom_banner_timer.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/platform/ad_mediation.h"
#include "engine/platform/application.h"
#include "engine/ui/ui_raw_image.h"
#include "engine/ui/ui_text.h"
#include "promo/banner_manager.h"
#include "promo/get_data_from_server.h"
#include "promo/links.h"

namespace game {

void custom_banner_timer::bind(engine::TypeBuilder<custom_banner_timer>& type) {
  type.field("banner_obj", &custom_banner_timer::banner_obj, "the visible strip")
      .field("icon", &custom_banner_timer::icon, "the promoted game's icon")
      .field("game_name", &custom_banner_timer::game_name, "the promoted game's name")
      .field("game_images", &custom_banner_timer::game_images,
             "built-in icon textures by slot 0..5")
      .field("game_names", &custom_banner_timer::game_names, "built-in names by slot")
      .field("games_links", &custom_banner_timer::games_links, "built-in store links by slot")
      .operation("on_btn_banner", &custom_banner_timer::on_btn_banner)
      .operation("close_btn_banner", &custom_banner_timer::close_btn_banner)
      .operation("open_link", &custom_banner_timer::open_link)
      .operation("disable_all", &custom_banner_timer::disable_all);
}

void custom_banner_timer::awake() {
  object().set_tag(std::string(kTag));
  on_btn_banner();
}

void custom_banner_timer::on_enable() {
  server_script = Get_Data_From_Server::Find(engine());
  // The downloads first, so that the first game shown may already be a downloaded one.
  if (server_script)
    downloaded_.TakeDownloaded(*server_script, engine::application(engine()).application_id(),
                               game_names, games_links);
  BannerManagerStatics& banners = BannerManager::Statics(engine());
  banners.On_Show_Custom_Banner.subscribe(*this, [this] { on_btn_banner(); });
  banners.On_Hide_Custom_Banner.subscribe(*this, [this] { close_btn_banner(); });
  // The network banner may have come up before this component subscribed, so its present state is
  // asked for rather than waiting for a notification.
  auto* ads = engine().system<engine::AdMediation>();
  if (ads && ads->initialised() && ads->banner_on_screen())
    disable_all();
  else
    on_btn_banner();
}

void custom_banner_timer::start() {
  if (!PromoOnline(engine())) disable_all();
}

// Pairs with the subscriptions in on_enable; without it a disabled strip would still be told to
// show, and enabling again would subscribe a second time.
void custom_banner_timer::on_disable() {
  BannerManagerStatics& banners = BannerManager::Statics(engine());
  banners.On_Show_Custom_Banner.unsubscribe_owner(*this);
  banners.On_Hide_Custom_Banner.unsubscribe_owner(*this);
}

void custom_banner_timer::on_btn_banner() {
  // Waking and enabling can both get here, as can repeated notifications. Stopping first keeps a
  // single rotation, and also ends a running one when the device turns out to be offline. Each
  // call online draws a new game and starts the wait over.
  stop_routine("Rotate");
  if (!PromoOnline(engine())) {
    engine::set_active(banner_obj, false);
    return;
  }
  start_routine(Rotate(), "Rotate");
}

engine::Routine custom_banner_timer::Rotate() {
  engine::set_active(banner_obj, true);
  for (;;) {
    // Both ends are included, so slots run from 1 to kSlots; `rand` is 0 only until the first
    // draw.
    rand = engine().random().range_inclusive(1, PromotedGames::kSlots);
    downloaded_.Show(rand, game_images, game_names, icon.get(), game_name.get());
    co_await engine::wait_seconds(kRotationSeconds);
  }
}

void custom_banner_timer::close_btn_banner() {
  disable_all();
}

void custom_banner_timer::disable_all() {
  // Stopped before the strip is checked, so the rotation ends even when no strip is assigned.
  stop_routine("Rotate");
  if (!banner_obj) {
    if (engine().log().development()) engine().log().info("Banner obj not assigned");
    return;
  }
  banner_obj->set_active(false);
}

void custom_banner_timer::open_link() {
  OpenPromoAddress(engine(), SlotEntry(games_links, rand));
}

}  // namespace game
