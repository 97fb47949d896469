#pragma once
// The sky behind everything that cameras in Sky clear mode show: a vertical gradient from the
// ground colour below the horizon through the horizon colour to the zenith, with a glow
// around the sun (the main light's direction).

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace engine {

class Engine;

class Sky : public Component {
 public:
  static constexpr std::string_view kTypeName = "Sky";
  static void bind(TypeBuilder<Sky>& type);

  static Sky* main(Engine& engine);

  Color zenith_color{0.22f, 0.42f, 0.75f, 1};
  Color horizon_color{0.78f, 0.84f, 0.9f, 1};
  Color ground_color{0.36f, 0.34f, 0.32f, 1};
  float sun_size = 0.04f;  // 0: no sun glow
  // Haze that fades distant things into the horizon colour; 0: none.
  float fog_density = 0.008f;

  void on_enable() override;
  void on_disable() override;
};

}  // namespace engine
