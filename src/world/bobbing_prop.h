#pragma once
// Street decoration: floats its object up and down around where it was placed (pickups,
// balloons, hovering signs).

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace game {

class bobbing_prop : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "bobbing_prop";
  static void bind(engine::TypeBuilder<bobbing_prop>& type);

  float height = 0.25f;
  float cycles_per_second = 0.5f;

  void start() override;
  void update() override;

 private:
  engine::Vec3 rest_position_;
  double phase_ = 0;
};

}  // namespace game
