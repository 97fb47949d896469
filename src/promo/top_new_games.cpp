/*
 * Opens a random downloaded link on a press, or the "more_games_1" link when there is no suitable
 * one. The start looks up the downloads only when online, and a press looks again if server_script
 * is still empty.
 */
#include "promo/top_new_games.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/platform/application.h"
#include "promo/get_data_from_server.h"
#include "promo/links.h"
#include "promo/promoted_games.h"

namespace game {

void Top_new_games::bind(engine::TypeBuilder<Top_new_games>& type) {
  type.operation("open_top_new_game", &Top_new_games::open_top_new_game);
}

void Top_new_games::start() {
  if (!PromoOnline(engine())) {
    HideWhileOffline(*this);
    return;
  }
  server_script = Get_Data_From_Server::Find(engine());
}

void Top_new_games::open_top_new_game() {
  // Shown again after the start found the network not yet heard from: find the downloads now.
  if (!server_script) server_script = Get_Data_From_Server::Find(engine());
  const std::string link = server_script ? server_script->get_me_random_inst_link() : "";
  // The empty test comes first, so PromotesOtherApp is asked only about a link that exists.
  if (link.empty() || !PromotesOtherApp(link, engine::application(engine()).application_id())) {
    OpenPromoLink(engine(), "more_games_1");
    return;
  }
  OpenPromoAddress(engine(), link);
}

}  // namespace game
