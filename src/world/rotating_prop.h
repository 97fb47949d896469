#pragma once
// Street decoration: turns its object at a steady rate (fans, signs, wheels).

#include "engine/core/component.h"
#include "engine/core/math.h"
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

 private:
  // The turn of one frame and the angles it was built from: frames of equal length turn by the
  // same angles, and building a rotation from angles is the costly part.
  engine::Vec3 step_angles_;
  engine::Quat step_turn_;
  bool step_built_ = false;
};

}  // namespace game
