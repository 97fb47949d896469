#pragma once
// A health pickup lying in the street: the fighter who comes within `pickUpRange` gets
// `RestoreHP` hit points back, with an effect and a sound, and the pickup goes.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace game {

class HealthPickup : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "HealthPickup";
  static void bind(engine::TypeBuilder<HealthPickup>& type);

  void start() override;
  // After the units have moved this frame.
  void late_update() override;

  void AddHealthToPlayer(engine::SceneObject* player);

  int RestoreHP = 1;
  std::string pickupSFX;
  engine::ObjectRef pickupEffect;  // template
  float pickUpRange = 1.0f;
  std::vector<engine::ObjectRef> Players;
};

}  // namespace game
