/*
 * Answers the buttons of the rate-us pop-up. Both rating buttons go through Rate, which opens the
 * link and stores a flag, and differ in what they put away afterwards: the banner or the pop-up
 * itself. Closing hides this object or quits the application, and the banner operations pass
 * straight on to BannerManager.
 */
#include "menus/rate_us_panel.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/platform/application.h"
#include "engine/platform/preferences.h"
#include "promo/links.h"
#include "progress/pref_keys.h"
#include "promo/banner_manager.h"

namespace game {

void rate_us_panel::bind(engine::TypeBuilder<rate_us_panel>& type) {
  type.operation("rate_us_pressed", &rate_us_panel::rate_us_pressed)
      .operation("rate_us_ingame_pressed", &rate_us_panel::rate_us_ingame_pressed)
      .operation("close_ingame_pressed", &rate_us_panel::close_ingame_pressed)
      .operation("close_main_menu_pressed", &rate_us_panel::close_main_menu_pressed)
      .operation("Show_Banner", &rate_us_panel::Show_Banner)
      .operation("Hide_Banner", &rate_us_panel::Hide_Banner);
}

void rate_us_panel::Rate() {
  OpenPromoLink(engine(), "rate");
  // Records the press alone; whether the player went on to leave a rating is not known here.
  engine::preferences(engine()).set_int(pref_keys::kRateUsPressed, 1);
}

void rate_us_panel::rate_us_pressed() {
  Rate();
  // This object stays active, unlike in the level's version below.
  Hide_Banner();
}

void rate_us_panel::rate_us_ingame_pressed() {
  Rate();
  object().set_active(false);
}

void rate_us_panel::close_ingame_pressed() {
  object().set_active(false);
}

void rate_us_panel::close_main_menu_pressed() {
  engine::application(engine()).quit();
}

void rate_us_panel::Show_Banner() {
  BannerManager::Instance(engine()).Show_Banner();
}

void rate_us_panel::Hide_Banner() {
  BannerManager::Instance(engine()).Hide_Banner();
}

void register_rate_us_panel_types(engine::TypeRegistry& registry) {
  registry.add<rate_us_panel>();
}

}  // namespace game
