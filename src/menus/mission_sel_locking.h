#pragma once
// Missions: the levels come in missions of 21. The mission screen shows which missions are
// open, and both level grids ask how many levels of the selected mission are playable.

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace game {

// Class-wide: levels per mission.
struct MissionSelLockingStatics {
  int levels_in_mission = 21;
};

// Playable levels of mission `mission_no` when `levels_unlocked` levels are open overall: the
// remainder in the mission being played through, none in a later one, all in an earlier one.
int UnlockedLevelsOfMission(int levels_unlocked, int mission_no, int levels_in_mission);
// The same for the stored "levels_unlocked" and the main menu's mission.
int UnlockedLevelsOfSelectedMission(engine::Engine& engine);

class mission_sel_locking : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "mission_sel_locking";
  static void bind(engine::TypeBuilder<mission_sel_locking>& type);

  static constexpr int kMissions = 3;

  // Each showing re-reads the stored progress.
  void on_enable() override;

  std::vector<engine::ObjectRef> mission_unlocked;  // open look of missions 0, 1, 2
  std::vector<engine::ObjectRef> mission_locked;    // closed look, same indexing
  int levels_unlocked = 1;
};

void register_mission_sel_locking_types(engine::TypeRegistry& registry);

}  // namespace game
