#pragma once
// StreetLighting: a street layout's own light and sky. The level scene carries one sun and one
// sky for every street; a layout that is lit otherwise (the night bridge) sets their colours
// from its own values when it starts.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace game {

class StreetLighting : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "StreetLighting";
  static void bind(engine::TypeBuilder<StreetLighting>& type);

  void start() override;

  engine::Color light_color{1, 0.96f, 0.88f, 1};
  float light_intensity = 1;
  engine::Color ambient{0.38f, 0.4f, 0.46f, 1};
  engine::Color zenith_color{0.22f, 0.42f, 0.75f, 1};
  engine::Color horizon_color{0.78f, 0.84f, 0.9f, 1};
  engine::Color ground_color{0.36f, 0.34f, 0.32f, 1};
  float sun_size = 0.04f;
  float fog_density = 0.008f;
};

}  // namespace game
