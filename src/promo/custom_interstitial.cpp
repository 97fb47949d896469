/*
 * Puts a full-screen promotion up when the mediation event fires or Show_Custom_Interstitial is
 * called directly, and takes it down through UI_Close_btn, which the other buttons also end in.
 * Each show picks a slot from the downloader's image count, lays the downloaded picture and link
 * over the built-in pair when both are usable, then asks for a further image. The chosen slot is
 * remembered so that open_game opens the link belonging to the picture on screen. The class-wide
 * custom_ins_started flag and the banner follow the promotion up and down.
 */
#include "promo/custom_interstitial.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/platform/ad_mediation.h"
#include "engine/platform/application.h"
#include "engine/ui/ui_raw_image.h"
#include "promo/ads_count_analytics.h"
#include "promo/banner_manager.h"
#include "promo/get_data_from_server.h"
#include "promo/links.h"
#include "promo/promoted_games.h"

namespace game {

void Custom_Interstitial::bind(engine::TypeBuilder<Custom_Interstitial>& type) {
  type.field("inst_bg", &Custom_Interstitial::inst_bg,
             "the full-screen picture; its object is the visible promotion")
      .field("inst_images", &Custom_Interstitial::inst_images,
             "built-in picture textures by slot 0..4")
      .field("links", &Custom_Interstitial::links, "built-in store links by slot")
      .field("TimerImageObj", &Custom_Interstitial::TimerImageObj,
             "the countdown shown with the promotion")
      .operation("Show_Custom_Interstitial", &Custom_Interstitial::Show_Custom_Interstitial)
      .operation("open_game", &Custom_Interstitial::open_game)
      .operation("open_privacy", &Custom_Interstitial::open_privacy)
      .operation("UI_Close_btn", &Custom_Interstitial::UI_Close_btn)
      .operation("close_btn", &Custom_Interstitial::close_btn)
      .operation("Show_Banner", &Custom_Interstitial::Show_Banner)
      .operation("Hide_Banner", &Custom_Interstitial::Hide_Banner);
}

void Custom_Interstitial::awake() {
  engine().statics<CustomInterstitialStatics>().custom_ins_started = false;
  // Resizing keeps the authored entries and guarantees that slots 0 to 4 can be indexed, however
  // many were filled in.
  inst_images.resize(kSlots + 1);
  links.resize(kSlots + 1);
  downloaded_.resize(kSlots + 1);
  SetShown(false);
  ads_obj = engine().find_with_tag(Get_Data_From_Server::kTag);
}

void Custom_Interstitial::start() {
  server_obj = Get_Data_From_Server::Find(engine());
}

void Custom_Interstitial::on_enable() {
  server_obj = Get_Data_From_Server::Find(engine());
  if (auto* ads = engine().system<engine::AdMediation>())
    ads->on_custom_interstitial.subscribe(*this, [this] { Show_Custom_Interstitial(); });
}

void Custom_Interstitial::on_disable() {
  if (auto* ads = engine().system<engine::AdMediation>())
    ads->on_custom_interstitial.unsubscribe_owner(*this);
}

void Custom_Interstitial::SetShown(bool shown) {
  if (inst_bg) inst_bg->object().set_active(shown);
}

void Custom_Interstitial::Show_Custom_Interstitial() {
  if (!PromoOnline(engine())) {
    SetShown(false);
    return;
  }
  engine::set_active(TimerImageObj, true);
  const int downloaded = Get_Data_From_Server::Statics(engine()).inst_counter;
  // The newest image sits in the slot numbered by the count: 0 while nothing has arrived, 3 after
  // three downloads. A count above 4 has no slot here, so one of 1 to 4 is drawn instead.
  int slot = downloaded;
  if (slot > kSlots) slot = engine().random().range_inclusive(1, kSlots);
  random_number_for_links = slot;
  if (!server_obj) server_obj = Get_Data_From_Server::Find(engine());
  if (server_obj) {
    const std::string link = server_obj->get_inst_link(slot);
    const engine::Image* image = server_obj->get_inst_image(slot);
    // Link and picture are replaced together or not at all: a missing link, a missing image or a
    // link to this very app leaves the slot's earlier pair in place.
    if (!link.empty() && image &&
        PromotesOtherApp(link, engine::application(engine()).application_id())) {
      links[slot] = link;
      downloaded_[slot] = *image;
    }
    if (!ads_obj) ads_obj = server_obj->object();
    if (auto* counter = ads_obj ? ads_obj->get_component<Ads_Count_Analytics>() : nullptr)
      counter->Push_Ad_Data("home");
    // The slot for this show is already fixed, so the image requested here serves a later one.
    server_obj->check_more_inst_images();
  }
  engine().statics<CustomInterstitialStatics>().custom_ins_started = true;
  Hide_Banner();
  if (inst_bg) {
    const engine::Image& pixels = downloaded_[slot];
    if (!pixels.empty()) {
      inst_bg->set_pixels(pixels.width, pixels.height, pixels.rgba);
    } else {
      // Pixels set by an earlier show are dropped before the built-in texture is named.
      inst_bg->clear_pixels();
      inst_bg->texture = inst_images[slot];
    }
  }
  SetShown(true);
}

void Custom_Interstitial::open_game() {
  OpenPromoAddress(engine(), SlotEntry(links, random_number_for_links));
  UI_Close_btn();
}

void Custom_Interstitial::open_privacy() {
  OpenPromoLink(engine(), "ad_privacy");
  UI_Close_btn();
}

void Custom_Interstitial::UI_Close_btn() {
  engine().statics<CustomInterstitialStatics>().custom_ins_started = false;
  Show_Banner();
  SetShown(false);
}

void Custom_Interstitial::Show_Banner() {
  BannerManager::Instance(engine()).Show_Banner();
}

void Custom_Interstitial::Hide_Banner() {
  BannerManager::Instance(engine()).Hide_Banner();
}

}  // namespace game
