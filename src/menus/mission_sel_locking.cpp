/*
 * Turns the single stored count of unlocked levels into per-mission terms. The free functions give
 * the count for one mission, and the component shows each mission's open or closed look when
 * enabled. Both divide by the shared levels_in_mission, so that must be set beforehand.
 */
#include "menus/mission_sel_locking.h"

#include <cstddef>

#include "engine/core/engine.h"
#include "engine/platform/preferences.h"
#include "menus/main_menu_statics.h"
#include "menus/menu_actions.h"
#include "progress/pref_keys.h"

namespace game {

// With 7 levels unlocked and 5 per mission, 7 / 5 = 1: mission 1 gives 7 % 5 = 2, mission 2 gives
// 0, and mission 0 gives the full 7, more than it holds. A size of zero or less returns the total
// and avoids the division.
int UnlockedLevelsOfMission(int levels_unlocked, int mission_no, int levels_in_mission) {
  if (levels_in_mission <= 0) return levels_unlocked;
  const int missions_passed = levels_unlocked / levels_in_mission;
  if (mission_no == missions_passed) return levels_unlocked % levels_in_mission;
  if (missions_passed < mission_no) return 0;
  return levels_unlocked;
}

int UnlockedLevelsOfSelectedMission(engine::Engine& engine) {
  return UnlockedLevelsOfMission(engine::preferences(engine).get_int(pref_keys::kLevelsUnlocked),
                                 engine.statics<MainMenuStatics>().mission_no,
                                 engine.statics<MissionSelLockingStatics>().levels_in_mission);
}

void mission_sel_locking::bind(engine::TypeBuilder<mission_sel_locking>& type) {
  type.field("mission_unlocked", &mission_sel_locking::mission_unlocked,
             "open look of missions 0, 1, 2")
      .field("mission_locked", &mission_sel_locking::mission_locked, "closed look, same indexing")
      .field("levels_unlocked", &mission_sel_locking::levels_unlocked);
}

void mission_sel_locking::on_enable() {
  levels_unlocked = engine::preferences(engine()).get_int(pref_keys::kLevelsUnlocked);
  const int per_mission = engine().statics<MissionSelLockingStatics>().levels_in_mission;
  // 7 levels at 5 per mission give 1, opening missions 0 and 1. Without a size only mission 0
  // opens.
  const int open_missions = per_mission > 0 ? levels_unlocked / per_mission : 0;
  for (int m = 0; m < kMissions; ++m) {
    const auto index = static_cast<size_t>(m);
    const bool open = m <= open_missions;
    if (index < mission_unlocked.size()) engine::set_active(mission_unlocked[index], open);
    if (index < mission_locked.size()) engine::set_active(mission_locked[index], !open);
  }
}

void register_mission_sel_locking_types(engine::TypeRegistry& registry) {
  registry.add<mission_sel_locking>();
}

}  // namespace game
