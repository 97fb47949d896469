/*
 * Rotates promoted games on an icon tile and opens the one on display. Enabling merges the games
 * downloaded so far into the tile's own lists, asks for another and starts the rotation. The slot
 * drawn by Rotate stays in rand, which ties a tap to the game shown.
 */
#include "promo/native_icon_ad.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/platform/application.h"
#include "engine/ui/ui_raw_image.h"
#include "engine/ui/ui_text.h"
#include "promo/get_data_from_server.h"
#include "promo/links.h"

namespace game {

void native_icon_ad::bind(engine::TypeBuilder<native_icon_ad>& type) {
  type.field("icon", &native_icon_ad::icon, "the promoted game's icon")
      .field("game_name", &native_icon_ad::game_name, "the promoted game's name")
      .field("game_images", &native_icon_ad::game_images, "built-in icon textures by slot 0..5")
      .field("game_names", &native_icon_ad::game_names, "built-in names by slot")
      .field("games_links", &native_icon_ad::games_links, "built-in store links by slot")
      .operation("open_link", &native_icon_ad::open_link)
      .operation("open_sponsored_link", &native_icon_ad::open_sponsored_link);
}

void native_icon_ad::on_enable() {
  if (!PromoOnline(engine())) {
    HideWhileOffline(*this);
    return;
  }
  server_script = Get_Data_From_Server::Find(engine());
  if (server_script) {
    // Overwrites entries of game_names and games_links in place, so Show and open_link need not
    // know whether a slot is built-in or downloaded.
    downloaded_.TakeDownloaded(*server_script, engine::application(engine()).application_id(),
                               game_names, games_links);
    server_script->CallToDownloadNativeLinksAndNativeImages(1);
  }
  start_routine(Rotate(), "Rotate");
}

engine::Routine native_icon_ad::Rotate() {
  for (;;) {
    // Slots are drawn from 1 to 5 independently, so the same game can come up twice running.
    rand = engine().random().range_inclusive(1, PromotedGames::kSlots);
    if (icon && game_name) {
      downloaded_.Show(rand, game_images, game_names, icon.get(), game_name.get());
    } else if (engine().log().development()) {
      engine().log().info("Icon or game name " + object().name() + " is not assigned");
    }
    co_await engine::wait_seconds(kRotationSeconds);
  }
}

void native_icon_ad::open_link() {
  // A slot with no link gives an empty string, which OpenPromoAddress logs and refuses.
  OpenPromoAddress(engine(), SlotEntry(games_links, rand));
}

void native_icon_ad::open_sponsored_link() {
  OpenPromoLink(engine(), "ad_privacy");
}

}  // namespace game
