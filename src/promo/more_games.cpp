/*
 * Shows one panel of the list and hides the others, using a counter held in the engine's statics
 * instead of the component.
 */
#include "promo/more_games.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace game {

void more_games::bind(engine::TypeBuilder<more_games>& type) {
  type.field("games_panels", &more_games::games_panels, "the panels shown in turn")
      .operation("disbable_all_games_panels", &more_games::disbable_all_games_panels);
}

void more_games::disbable_all_games_panels() {
  for (const engine::ObjectRef& panel : games_panels)
    engine::set_active(panel, false);
}

void more_games::ShowNext() {
  if (games_panels.empty()) return;
  int& counter = engine().statics<MoreGamesStatics>().counter;
  // Copies with lists of different length share the counter, so it is checked against this list: a
  // 3 left by a four-panel set becomes 0 in a three-panel one.
  if (counter >= static_cast<int>(games_panels.size()) || counter < 0) counter = 0;
  disbable_all_games_panels();
  engine::set_active(games_panels[counter], true);
  ++counter;
}

}  // namespace game
