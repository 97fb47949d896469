/*
 * Shows the levels as one grid in which button k stands for level k. Enabling reads the stored
 * unlocked count and the playable count of the selected mission, switches each button and its
 * cover to opposite states, highlights the newest level and then numbers the buttons. NewestButton
 * works the count out afresh, so it does not rely on the values on_enable stored.
 */
#include "menus/level_selection_locking.h"

#include <algorithm>
#include <cstddef>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/platform/preferences.h"
#include "menus/main_menu_statics.h"
#include "menus/menu_actions.h"
#include "menus/mission_sel_locking.h"
#include "menus/set_level_no.h"
#include "progress/pref_keys.h"

namespace game {

namespace {

engine::SceneObject* At(const std::vector<engine::ObjectRef>& list, int index) {
  if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
  return list[static_cast<size_t>(index)].get();
}

}  // namespace

void level_selection_locking::bind(engine::TypeBuilder<level_selection_locking>& type) {
  type.field("unlocked_levels", &level_selection_locking::unlocked_levels,
             "playable-level buttons; index k is level k (index 0 holds none)")
      .field("locked_levels", &level_selection_locking::locked_levels,
             "locked covers, same indexing")
      .field("levels_unlocked", &level_selection_locking::levels_unlocked,
             "copy of \"levels_unlocked\"")
      .field("mission_selected", &level_selection_locking::mission_selected);
}

void level_selection_locking::on_enable() {
  levels_unlocked = engine::preferences(engine()).get_int(pref_keys::kLevelsUnlocked);
  mission_selected = engine().statics<MainMenuStatics>().mission_no;
  const int playable = UnlockedLevelsOfSelectedMission(engine());
  for (int k = 1; k <= kLevels; ++k) {
    if (engine::SceneObject* button = At(unlocked_levels, k)) {
      button->set_active(k <= playable);
      // Pulses only if the stored unlocked count is itself playable here: with 12 stored and 10
      // playable, no button is highlighted.
      if (k <= playable && k == levels_unlocked) Highlight(*button);
    }
    if (engine::SceneObject* cover = At(locked_levels, k)) cover->set_active(playable < k);
  }
  menu_actions::Click(engine());
  NumberTheButtons();
}

engine::SceneObject* level_selection_locking::NewestButton() const {
  const int last = static_cast<int>(unlocked_levels.size()) - 1;
  // The upper bound is kept at 1 or more because std::clamp needs a low bound that does not exceed
  // the high one. With 10 buttons, a count of 14 gives 10 and 0 gives 1; with no buttons the
  // result is 1 and At returns null.
  const int newest = std::clamp(UnlockedLevelsOfSelectedMission(engine()), 1, std::max(last, 1));
  return At(unlocked_levels, newest);
}

void level_selection_locking::Highlight(engine::SceneObject& button) {
  if (auto* animator = button.get_component<engine::Animator>()) {
    animator->set_enabled(true);
    animator->set_bool("unlocked", true);
  }
}

void level_selection_locking::NumberTheButtons() {
  // Runs over the list's own length, not kLevels, and numbers locked buttons too.
  for (int k = 1; k < static_cast<int>(unlocked_levels.size()); ++k) {
    if (engine::SceneObject* button = At(unlocked_levels, k)) {
      if (auto* level = button->get_component<SetLevelNo>()) level->SetMyLevelNum(k);
    }
  }
}

void register_level_selection_locking_types(engine::TypeRegistry& registry) {
  registry.add<level_selection_locking>();
}

}  // namespace game
