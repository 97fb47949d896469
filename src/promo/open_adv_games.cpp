/*
 * Builds the Android store address for the package name a button passes and opens it through
 * OpenPromoAddress.
 */
#include "promo/open_adv_games.h"

#include "engine/core/engine.h"
#include "promo/links.h"

namespace game {

void open_adv_games::bind(engine::TypeBuilder<open_adv_games>& type) {
  type.operation("open_link", &open_adv_games::open_link);
}

void open_adv_games::open_link(std::string pkg_id) {
  OpenPromoAddress(engine(), AndroidStorePage(pkg_id));
}

}  // namespace game
