/*
 * Switches the fighters' models so that at most one stands in the showroom: a change first hides
 * them all, then shows the requested one if its number has a slot.
 */
#include "progress/character_showroom.h"

namespace game {

void characer_selection_env::bind(engine::TypeBuilder<characer_selection_env>& type) {
  type.field("characters", &characer_selection_env::characters,
             "the fighters' models by fighter number (index 0 unused)")
      .operation("make_charater_on", &characer_selection_env::make_charater_on)
      .operation("make_allcharater_off", &characer_selection_env::make_allcharater_off);
}

void characer_selection_env::make_charater_on(int id) {
  make_allcharater_off();
  // With four slots, ids 0 to 3 pass the test, while -1 or 4 leaves the showroom empty.
  if (id >= 0 && id < static_cast<int>(characters.size()))
    engine::set_active(characters[static_cast<size_t>(id)], true);
}

void characer_selection_env::make_allcharater_off() {
  for (const engine::ObjectRef& model : characters)
    engine::set_active(model, false);
}

}  // namespace game
