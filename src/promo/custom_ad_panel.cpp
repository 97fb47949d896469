/*
 * Enabling starts a routine that keeps swapping the visible panel, while open_link serves the
 * panels' buttons independently of it.
 */
#include "promo/custom_ad_panel.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "promo/links.h"

namespace game {

void custom_ad_panel::bind(engine::TypeBuilder<custom_ad_panel>& type) {
  type.field("panels", &custom_ad_panel::panels, "the panels shown in turn, at random")
      .operation("off_all_panels", &custom_ad_panel::off_all_panels)
      .operation("open_link", &custom_ad_panel::open_link);
}

void custom_ad_panel::on_enable() {
  start_routine(Rotate(), "Rotate");
}

engine::Routine custom_ad_panel::Rotate() {
  // An empty list ends the routine at once, so no index is drawn from an empty range.
  while (!panels.empty()) {
    // The upper bound is excluded: three panels give 0 to 2, and the same one may come up twice
    // running.
    const int pick = engine().random().range_exclusive(0, static_cast<int>(panels.size()));
    off_all_panels();
    engine::set_active(panels[pick], true);
    co_await engine::wait_seconds(kRotationSeconds);
  }
}

void custom_ad_panel::off_all_panels() {
  for (const engine::ObjectRef& panel : panels)
    engine::set_active(panel, false);
}

void custom_ad_panel::open_link(std::string pkg) {
  OpenPromoAddress(engine(), AndroidStorePage(pkg));
}

}  // namespace game
