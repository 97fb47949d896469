/*
 * Shows a long level list through one set of slots that is refilled for each page. Enabling
 * derives the page size from the slot list, picks the page of the stored unlocked count and lays
 * it out with CheckLoackUnlock. Buttons and swipes go through Step, which moves count and lays the
 * page out again. Both paths depend on LevelsInPanel and TotalPanels, so on_enable sets these
 * first.
 */
#include "menus/level_next_controller.h"

#include <cmath>
#include <cstddef>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/platform/preferences.h"
#include "engine/ui/ui_image.h"
#include "menus/menu_actions.h"
#include "menus/mission_sel_locking.h"
#include "menus/set_level_no.h"
#include "progress/pref_keys.h"

namespace game {

namespace {

// Gives null for an index outside the list, so the cover list may be shorter than the slot list.
engine::SceneObject* At(const std::vector<engine::ObjectRef>& list, int index) {
  if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
  return list[static_cast<size_t>(index)].get();
}

// The newest level's slot pulses as the single grid's newest button does.
void SetAnimatorEnabled(engine::SceneObject& slot, bool on) {
  // Also reached with false, because a slot that pulsed on one page may show an ordinary level on
  // the next.
  if (auto* animator = slot.get_component<engine::Animator>()) {
    animator->set_enabled(on);
    animator->set_bool("unlocked", on);
  }
}

void SetFirstChildMaterial(engine::SceneObject& slot, const std::string& material) {
  engine::SceneObject* first = slot.child(0);
  if (auto* image = first ? first->get_component<engine::UiImage>() : nullptr)
    image->material = material;
}

}  // namespace

void level_next_controller::bind(engine::TypeBuilder<level_next_controller>& type) {
  type.field("PanelToOpen", &level_next_controller::PanelToOpen, "the page")
      .field("unlocked_levels", &level_next_controller::unlocked_levels,
             "the button slots of one page, 1..LevelsInPanel (index 0 holds none)")
      .field("locked_levels", &level_next_controller::locked_levels, "covers, same indexing")
      .field("unlocked_material", &level_next_controller::unlocked_material,
             "material of the newest level's button image")
      .field("LevelsInPanel", &level_next_controller::LevelsInPanel)
      .field("TotalPanels", &level_next_controller::TotalPanels)
      .field("count", &level_next_controller::count, "the page shown, 1-based")
      .field("level_no", &level_next_controller::level_no)
      .field("panel_no", &level_next_controller::panel_no)
      .field("LastMousePos", &level_next_controller::LastMousePos)
      .operation("next_btn_click", &level_next_controller::next_btn_click)
      .operation("pre_btn_click", &level_next_controller::pre_btn_click)
      .operation("CheckLoackUnlock", &level_next_controller::CheckLoackUnlock)
      .operation("off_panels", &level_next_controller::off_panels);
}

// Rounds up: with 10 a page, level 10 gives 1.0 and page 1, level 13 gives 1.3 and page 2. A level
// of 0, a page size of 0 or less, and a result beyond the last page give page 1.
int level_next_controller::PageOfLevel(int level_no, int per_page, int pages) {
  if (per_page <= 0) return 1;
  const float x = static_cast<float>(level_no) / static_cast<float>(per_page);
  if (x <= 1) return 1;
  const int page = static_cast<int>(std::ceil(x));
  return page > pages ? 1 : page;
}

void level_next_controller::on_enable() {
  // Index 0 holds no slot, so a list of 11 entries means 10 buttons; an empty list gives -1, which
  // the checks below treat as no pages.
  LevelsInPanel = static_cast<int>(unlocked_levels.size()) - 1;
  TotalPanels = LevelsInPanel > 0 ? kLevels / LevelsInPanel : 0;
  off_panels();
  level_no = engine::preferences(engine()).get_int(pref_keys::kLevelsUnlocked);
  panel_no = LevelsInPanel > 0 ? static_cast<float>(level_no) / LevelsInPanel : 0;
  count = PageOfLevel(level_no, LevelsInPanel, TotalPanels);
  CheckLoackUnlock(count);
}

void level_next_controller::CheckLoackUnlock(int PanelNo) {
  const int playable = UnlockedLevelsOfSelectedMission(engine());
  for (int i = 1; i <= LevelsInPanel; ++i) {
    // Level numbers run on across pages: with 10 slots, slot 3 of page 2 is level 13. With 12
    // playable it is covered; with 13 it is the newest.
    const int level = (PanelNo - 1) * LevelsInPanel + i;
    const bool covered = level > playable;
    engine::SceneObject* slot = At(unlocked_levels, i);
    engine::SceneObject* cover = At(locked_levels, i);
    if (covered) {
      if (auto* number = cover ? cover->get_component<SetLevelNo>() : nullptr) {
        if (engine::UiText* text = number->MyText.get()) text->object().set_active(false);
      }
      if (slot) slot->set_active(false);
    } else if (slot) {
      ShowPlayable(*slot, level, level == playable);
    }
    if (cover) cover->set_active(covered);
  }
  engine::set_active(PanelToOpen, true);
}

void level_next_controller::ShowPlayable(engine::SceneObject& slot, int level, bool newest) {
  if (auto* number = slot.get_component<SetLevelNo>()) {
    number->SetMyLevelNum(level);
    number->ShowMyLevelNum();
  }
  slot.set_active(true);
  SetAnimatorEnabled(slot, newest);
  // The others get an empty material name, since the slot may still wear the highlight from
  // another page.
  SetFirstChildMaterial(slot, newest ? unlocked_material : std::string());
}

void level_next_controller::off_panels() {
  engine::set_active(PanelToOpen, false);
}

void level_next_controller::next_btn_click() {
  Step(+1, "next");
}

void level_next_controller::pre_btn_click() {
  Step(-1, "pre");
}

void level_next_controller::Step(int by, const std::string& trigger) {
  if (TotalPanels <= 0) return;
  count += by;
  // Wraps at both ends: with 5 pages, next from 5 gives 6 and then 1, and previous from 1 gives 0
  // and then 5.
  if (count > TotalPanels) count = 1;
  if (count < 1) count = TotalPanels;
  off_panels();
  CheckLoackUnlock(count);
  // The trigger comes after CheckLoackUnlock because that call activates the page again, which
  // off_panels had just switched off.
  if (engine::SceneObject* page = PanelToOpen.get()) {
    if (auto* animator = page->get_component<engine::Animator>()) animator->set_trigger(trigger);
  }
  menu_actions::Click(engine());
}

void level_next_controller::update() {
  const auto& touches = engine::Input::of(engine()).touches();
  if (touches.empty()) return;
  // Only the first touch is followed. From x = 300, a release at 325 steps back, one at 275 steps
  // forward, and one at 310 does nothing.
  const engine::Touch& touch = touches.front();
  if (touch.phase == engine::TouchPhase::kBegan) {
    LastMousePos = {touch.position.x, touch.position.y, 0};
  } else if (touch.phase == engine::TouchPhase::kEnded) {
    // A tap that wobbles a pixel is no swipe.
    if (LastMousePos.x + kSwipe < touch.position.x)
      pre_btn_click();
    else if (LastMousePos.x - kSwipe > touch.position.x)
      next_btn_click();
  }
}

void register_level_next_controller_types(engine::TypeRegistry& registry) {
  registry.add<level_next_controller>();
}

}  // namespace game
