#pragma once
// ui_slide: moves a UI rectangle between its own place and `out_offset` from it, following its
// animation controller: while the controller is in `out_state` the rectangle eases out, in any
// other state back. Real time, so that it also moves while the game is paused (the privacy
// button of the publisher's interstitial slides out this way).

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"

namespace engine {
class UiRect;
}

namespace game {

class ui_slide : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "ui_slide";
  static void bind(engine::TypeBuilder<ui_slide>& type);

  void awake() override;
  void update() override;

  std::string out_state = "Out";
  engine::Vec2 out_offset{0, 0};
  float seconds = 0.25f;  // time of a whole slide

 private:
  engine::Ref<engine::UiRect> rect_;
  engine::Vec2 home_{0, 0};
  float amount_ = 0;  // 0 home, 1 out
};

void register_ui_slide_types(engine::TypeRegistry& registry);

}  // namespace game
