/*
 * Passes the game's title, subject and message, with the rate link appended, to the engine's share
 * service and returns the service's answer. The component keeps no state of its own: start and
 * share_game each look the service up again.
 */
#include "menus/share_game.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/platform/share_service.h"
#include "promo/links.h"

namespace game {

void Share::bind(engine::TypeBuilder<Share>& type) {
  type.operation("share_game", &Share::share_game);
}

Share* Share::Find(engine::Engine& engine) {
  // Returns on its first pass, so of several Share components the first one found wins; with none
  // the body never runs.
  for (Share* share : engine.find_objects_of_type<Share>())
    return share;
  return nullptr;
}

void Share::start() {
  engine().log().info(engine().system<engine::ShareService>() ? "sharePluginClass is not null"
                                                              : "sharePluginClass is null");
}

bool Share::share_game() {
  engine::ShareService* platform = engine().system<engine::ShareService>();
  if (!platform) return false;
  engine().log().info("share call start");
  // kMessage ends in a space, so the link can follow it directly.
  const bool shared = platform->share(
      {std::string(kTitle), std::string(kSubject), std::string(kMessage) + links::Statics(engine()).rate_us_link});
  engine().log().info("share call end");
  return shared;
}

void register_share_types(engine::TypeRegistry& registry) {
  registry.add<Share>();
}

}  // namespace game
