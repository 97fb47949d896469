#include "promo/banner_handler_script.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/platform/ad_mediation.h"
#include "promo/custom_banner_timer.h"
#include "promo/custom_interstitial.h"

namespace game {

void BannerHandlerScript::bind(engine::TypeBuilder<BannerHandlerScript>& type) {
  type.field("hideOnThisPanel", &BannerHandlerScript::hideOnThisPanel,
             "the promotional banner is hidden while this panel shows; else it is started")
      .field("banner_script", &BannerHandlerScript::banner_script,
             "the promotional banner; the one tagged \"custom_banner_timer\" when unset")
      .operation("SendBannerCall", &BannerHandlerScript::SendBannerCall);
}

custom_banner_timer* BannerHandlerScript::Banner() {
  if (custom_banner_timer* banner = banner_script.get()) return banner;
  engine::Logger& log = engine().log();
  // Once per panel: a panel shown again and again says it once.
  const std::string key = "BannerHandlerScript " + object().path();
  log.once(
      log.development() ? engine::LogLevel::kError : engine::LogLevel::kInfo, key,
      "Banner Script has not been assigned to " + object().name() + ", trying to get it from tag");
  engine::SceneObject* tagged = engine().find_with_tag(custom_banner_timer::kTag);
  if (!tagged) {
    log.once(engine::LogLevel::kWarning, key + " tag",
             "Could not find custom_banner_timer tag on any gameobject");
    return nullptr;
  }
  banner_script = tagged->get_component<custom_banner_timer>();
  if (!banner_script) {
    log.once(engine::LogLevel::kWarning, key + " script",
             "Could not find custom_banner_timer script on it's gameobject");
    return nullptr;
  }
  return banner_script.get();
}

void BannerHandlerScript::SendBannerCall() {
  custom_banner_timer* banner = Banner();
  if (!banner) return;
  if (hideOnThisPanel) {
    banner->close_btn_banner();
    return;
  }
  // A network banner already at the bottom is the banner; ours would sit on top of it.
  const engine::AdMediation* ads = engine().system<engine::AdMediation>();
  if (ads && ads->initialised() && ads->banner_on_screen()) return;
  // Our interstitial hides the strip while it is up and brings it back when it closes.
  if (engine().statics<CustomInterstitialStatics>().custom_ins_started) return;
  banner->on_btn_banner();
}

void register_banner_handler_script_types(engine::TypeRegistry& registry) {
  registry.add<BannerHandlerScript>();
}

}  // namespace game
