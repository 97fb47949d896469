#pragma once
// UiTallAnchors: a rectangle that hangs from other anchors when its canvas stands taller than
// it is wide. On an upright phone the fighter fills the middle of a narrow screen, so buttons
// that sit beside him on a wide one have to move above him. The anchors the rectangle was
// authored with are kept for wide canvases; it looks every frame, so turning the phone or
// resizing the window moves the rectangle. Offsets (anchored_position) stay the rectangle's
// own, so a layout the player dragged follows the anchors.

#include <optional>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"

namespace engine {

class UiTallAnchors : public Component {
 public:
  static constexpr std::string_view kTypeName = "UiTallAnchors";
  static void bind(TypeBuilder<UiTallAnchors>& type);

  void on_enable() override { Apply(); }
  // Looks again only when the screen changed size since it last looked.
  void update() override;

  bool tall() const { return tall_; }

  Vec2 tall_anchor_min{0.5f, 0.5f};
  Vec2 tall_anchor_max{0.5f, 0.5f};

 private:
  void Apply();
  struct Anchors {
    Vec2 min, max;
  };
  std::optional<Anchors> wide_;  // as authored, taken when first applied
  bool tall_ = false;
  Vec2 looked_on_screen_{-1, -1};
};

}  // namespace engine
