#pragma once
// Street decoration: turns its object at a steady rate (fans, signs, wheels).

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace game {

class rotating_prop : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "rotating_prop";
  static void bind(engine::TypeBuilder<rotating_prop>& type);

  engine::Vec3 degrees_per_second{0, 90, 0};
  // Real time keeps the prop turning on pause screens too.
  bool use_real_time = false;

  void update() override;
};

}  // namespace game
