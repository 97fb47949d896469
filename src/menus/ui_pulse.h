#pragma once
// Makes a highlighted button visible: while the animation controller on its object is on and
// in `pulse_state`, the button's image swings between its own colour and `pulse_color` every
// `period` seconds of real time (the menu may have frozen game time). Otherwise the image
// keeps its own colour.

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"
#include "engine/ui/ui_image.h"

namespace game {

class ui_pulse : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "ui_pulse";
  static void bind(engine::TypeBuilder<ui_pulse>& type);

  void awake() override;
  void update() override;

  // Between 0 (own colour) and 1 (pulse_color) at `seconds` into a pulse.
  static float PulseAmount(double seconds, float period);

  std::string pulse_state = "Pulse";
  engine::Color pulse_color{1, 0.85f, 0.2f, 1};
  float period = 1.0f;

 private:
  bool Pulsing() const;

  engine::Ref<engine::UiImage> image_;
  engine::Color own_color_;
};

void register_ui_pulse_types(engine::TypeRegistry& registry);

}  // namespace game
