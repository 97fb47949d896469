/*
 * Builds this app's store address from the page prefix and the application identifier, and opens
 * it through the platform. Promotion links go by name as a message to a tagged object; if none is
 * found, the request is dropped.
 */
#include "menus/store_links.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/platform/application.h"

namespace game {

std::string RateLink(engine::Engine& engine) {
  return std::string(kStorePagePrefix) + engine::application(engine).application_id();
}

bool OpenRateLink(engine::Engine& engine) {
  return engine::application(engine).open_url(RateLink(engine));
}

void OpenPromotionLink(engine::Engine& engine, std::string_view link) {
  if (engine::SceneObject* promotion = engine.find_with_tag("ads_obj"))
    promotion->send_message("open_link", std::string(link));
}

}  // namespace game
