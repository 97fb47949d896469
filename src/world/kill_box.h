#pragma once
// A volume below the street: whatever falls in is removed, and a fighter (or an enemy, when
// the box is set to) falling in restarts the level.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"

namespace engine {
class Collider;
}

namespace game {

class KillBox : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "KillBox";
  static void bind(engine::TypeBuilder<KillBox>& type);

  void on_trigger_enter(engine::Collider& other) override;
  engine::Routine RestartLevel();

  bool RestartOnPlayerKill = false;
  bool RestartOnEnemyKill = false;
};

}  // namespace game
