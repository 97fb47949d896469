#pragma once
// Removes its object a while after it starts: effects, debris, spent shells and projectiles
// that missed clean up after themselves.

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace game {

class TimeToLive : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "TimeToLive";
  static void bind(engine::TypeBuilder<TimeToLive>& type);

  float LifeTime = 1;  // seconds of game time

  void start() override;
  void DestroyGO();
};

}  // namespace game
