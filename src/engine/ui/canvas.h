#pragma once
// The root of a tree of UI rectangles: it covers the screen and scales its widgets with the
// screen size. Canvases draw in sort order (ties in creation order); a canvas below another
// canvas is laid out as part of the outer one.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"

namespace engine {

enum class CanvasScaleMode {
  kConstantPixelSize,    // canvas units are pixels times scale_factor
  kScaleWithScreenSize,  // canvas units follow the reference resolution
};

// How a screen of another shape than the reference resolution is met (ScaleWithScreenSize).
enum class CanvasScreenMatch {
  kMatchWidthOrHeight,  // by match_width_or_height
  kExpand,              // the reference rectangle always fits: a tall phone gets more height
  kShrink,              // the reference rectangle always covers the screen
};

enum class CanvasRenderMode {
  kScreenOverlay,  // drawn over everything, no camera
  kScreenCamera,   // drawn by `camera` over its picture; pointer events name that camera
};

class Canvas : public Component {
 public:
  static constexpr std::string_view kTypeName = "Canvas";
  static void bind(TypeBuilder<Canvas>& type);

  // Pixels per canvas unit for a screen of this size.
  float scale_for(Vec2 screen_size) const;

  void awake() override;
  void on_destroy() override;

  CanvasRenderMode render_mode = CanvasRenderMode::kScreenOverlay;
  ObjectRef camera;
  int sort_order = 0;
  CanvasScaleMode scale_mode = CanvasScaleMode::kScaleWithScreenSize;
  float scale_factor = 1.0f;
  Vec2 reference_resolution{800, 600};
  CanvasScreenMatch screen_match_mode = CanvasScreenMatch::kMatchWidthOrHeight;
  // 0 follows the screen width, 1 the height, values between blend the two logarithmically.
  float match_width_or_height = 0.0f;
};

}  // namespace engine
