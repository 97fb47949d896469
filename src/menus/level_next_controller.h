#pragma once
// The paged level grid: one page of buttons at a time, stepped with next and previous buttons
// or by swiping (a finger or the mouse that moves right steps back, one that moves left steps
// forward; a press that moves less than `kSwipe` pixels is a tap). It takes the drag of a swipe
// that starts on one of its buttons, so a swipe never starts that level.
// When shown it opens at the page holding the newest unlocked level. On each page the levels
// up to the unlocked count of the selected mission are playable, the newest one pulses and
// wears the highlight material, and the others show their locked cover.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"
#include "engine/ui/pointer_events.h"
#include "progress/game_data.h"

namespace game {

class level_next_controller : public engine::Component, public engine::IDragHandler {
 public:
  static constexpr std::string_view kTypeName = "level_next_controller";
  static void bind(engine::TypeBuilder<level_next_controller>& type);

  static constexpr int kLevels = game_data::kLevelCount;
  static constexpr float kSwipe = 20;  // screen pixels

  void on_drag(const engine::PointerEventData&) override {}

  void on_enable() override;
  void update() override;

  void next_btn_click();
  void pre_btn_click();
  // Lays out page `PanelNo` (1-based) and shows it.
  void CheckLoackUnlock(int PanelNo);
  void off_panels();

  // The page that holds level `level_no` with `per_page` buttons a page, among `pages`.
  static int PageOfLevel(int level_no, int per_page, int pages);

  engine::ObjectRef PanelToOpen;                   // the page; its animation controller
  std::vector<engine::ObjectRef> unlocked_levels;  // slots 1..LevelsInPanel (0 unused)
  std::vector<engine::ObjectRef> locked_levels;    // covers, same indexing
  std::string unlocked_material;                   // the newest level's highlight
  int LevelsInPanel = 0;
  int TotalPanels = 0;
  int count = 1;
  int level_no = 0;
  float panel_no = 0;
  engine::Vec3 LastMousePos;

 private:
  void Step(int by, const std::string& trigger);
  void ShowPlayable(engine::SceneObject& slot, int level, bool newest);
};

void register_level_next_controller_types(engine::TypeRegistry& registry);

}  // namespace game
