/*
 * Lists canvases in their engine's UI world and works out how many pixels one canvas unit covers.
 * A canvas is listed from awake to on_destroy, so disabling it does not take it off the list.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/ui_world.h"

namespace engine {

void Canvas::bind(TypeBuilder<Canvas>& type) {
  type.field("render_mode", &Canvas::render_mode, "ScreenOverlay or ScreenCamera")
      .field("camera", &Canvas::camera, "the camera that draws a ScreenCamera canvas")
      .field("sort_order", &Canvas::sort_order, "higher draws later, on top, and is hit first")
      .field("scale_mode", &Canvas::scale_mode, "ConstantPixelSize or ScaleWithScreenSize")
      .field("scale_factor", &Canvas::scale_factor, "pixels per unit with ConstantPixelSize")
      .field("reference_resolution", &Canvas::reference_resolution,
             "the screen size the layout was authored for")
      .field("screen_match_mode", &Canvas::screen_match_mode,
             "MatchWidthOrHeight, Expand (the reference always fits) or Shrink (always covers)")
      .field("match_width_or_height", &Canvas::match_width_or_height,
             "0 scales with the width, 1 with the height");
}

void Canvas::awake() {
  UiWorld::of(engine()).canvases.add(this);
}

void Canvas::on_destroy() {
  UiWorld::of(engine()).canvases.remove(this);
}

float Canvas::scale_for(Vec2 screen_size) const {
  if (scale_mode == CanvasScaleMode::kConstantPixelSize) return scale_factor > 0 ? scale_factor : 1;
  // A size of 0 or less has no usable logarithm, so the scale falls back to 1.
  if (reference_resolution.x <= 0 || reference_resolution.y <= 0 || screen_size.x <= 0 ||
      screen_size.y <= 0)
    return 1.0f;
  // Blending in log space keeps a 2x wider screen and a 2x taller one symmetric.
  const float log_w = std::log2(screen_size.x / reference_resolution.x);
  const float log_h = std::log2(screen_size.y / reference_resolution.y);
  // With a reference of 800x600 and a screen of 1600x600, log_w is 1 and log_h is 0: Expand gives
  // 1, Shrink gives 2.
  switch (screen_match_mode) {
    case CanvasScreenMatch::kExpand:
      return std::exp2(std::min(log_w, log_h));
    case CanvasScreenMatch::kShrink:
      return std::exp2(std::max(log_w, log_h));
    case CanvasScreenMatch::kMatchWidthOrHeight:
      break;
  }
  const float t = mathf::clamp01(match_width_or_height);
  // For the same 1600x600 screen, a match of 0 gives 2, 1 gives 1, and 0.5 gives 2^0.5, about
  // 1.41.
  return std::exp2(log_w + (log_h - log_w) * t);
}

}  // namespace engine
