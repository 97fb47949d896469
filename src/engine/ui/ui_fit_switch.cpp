/*
 * Measures the surrounding canvas in its own units, finds the first option whose needs it meets
 * and switches the options' objects so that one is active. The objects are touched only when the
 * pick differs from the stored index, so repeated calls with an unchanged size cost just the
 * comparison.
 */
#include "engine/ui/ui_fit_switch.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"

namespace engine {

void UiFitOption::bind(TypeBuilder<UiFitOption>& type) {
  type.field("object", &UiFitOption::object, "the presentation")
      .field("min_size", &UiFitOption::min_size, "canvas units it needs")
      .field("min_aspect", &UiFitOption::min_aspect, "the width over the height it needs");
}

void UiFitSwitch::bind(TypeBuilder<UiFitSwitch>& type) {
  type.field("options", &UiFitSwitch::options, "presentations, the first that fits is shown");
}

Vec2 CanvasSizeAround(const SceneObject& object) {
  const auto* ui = object.engine().system<UiSystem>();
  const Canvas* canvas = object.get_component_in_parent<Canvas>();
  if (!ui || !canvas) return {};
  const Vec2 screen = ui->screen_size();
  const float scale = canvas->scale_for(screen);
  // Screen pixels over pixels per unit: 1920 x 1080 at scale 1.5 gives 1280 x 720.
  return scale > 0 ? screen / scale : Vec2{};
}

const UiFitOption* UiFitSwitch::chosen() const {
  if (chosen_ < 0 || chosen_ >= static_cast<int>(options.size())) return nullptr;
  return &options[static_cast<size_t>(chosen_)];
}

void UiFitSwitch::Choose() {
  if (options.empty()) return;
  const Vec2 size = CanvasSize();
  // The last option is the fallback: the loop stops before it, so its own needs are not read.
  int pick = static_cast<int>(options.size()) - 1;
  for (int i = 0; i < pick; ++i) {
    const UiFitOption& option = options[static_cast<size_t>(i)];
    const Vec2 need = option.min_size;
    // The height test guards the division; a zero size fails here and ends at the fallback.
    const bool shaped = size.y > 0 && size.x / size.y >= option.min_aspect;
    if (size.x >= need.x && size.y >= need.y && shaped) {
      pick = i;
      break;
    }
  }
  // chosen_ starts at -1, so the first call with options gets past this.
  if (pick == chosen_) return;
  chosen_ = pick;
  for (int i = 0; i < static_cast<int>(options.size()); ++i)
    set_active(options[static_cast<size_t>(i)].object, i == pick);
}

}  // namespace engine
