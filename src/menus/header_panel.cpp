/*
 * Fills the menu header once at start from the stored rank and progress, seeding the preferences
 * first when no rank has been stored.
 */
#include "menus/header_panel.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/platform/preferences.h"
#include "progress/pref_keys.h"

namespace game {

void header_panel::bind(engine::TypeBuilder<header_panel>& type) {
  type.field("player_rank", &header_panel::player_rank, "shows \"current_rank\"")
      .field("rank_bar", &header_panel::rank_bar, "filled with \"percentage\"");
}

void header_panel::start() {
  auto& prefs = engine::preferences(engine());
  // The rank key alone decides whether this is a first visit; when it is missing, any stored
  // progress and rank value are overwritten too.
  if (!prefs.has_key(pref_keys::kCurrentRank)) {
    prefs.set_int(pref_keys::kCurrentRank, 1);
    prefs.set_float(pref_keys::kPercentage, kFirstProgress);
    prefs.set_int(pref_keys::kRankValue, 0);
  }
  if (engine::UiText* text = player_rank.get())
    text->set_text(std::to_string(prefs.get_int(pref_keys::kCurrentRank)));
  if (engine::UiImage* bar = rank_bar.get())
    bar->set_fill_amount(prefs.get_float(pref_keys::kPercentage));
}

void register_header_panel_types(engine::TypeRegistry& registry) {
  registry.add<header_panel>();
}

}  // namespace game
