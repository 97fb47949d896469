#pragma once
// On the player: when the first two enemies both stand within their attack range on the same
// side of the player, the first one is walked around to the player's other side (past the
// wall point in front of or behind the player), so that two attackers never queue on one side.
// Check_For_Move starts a switch and Move carries it on; the player's scene or animation
// events decide when they run.

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"

namespace game {

class MakeEnemy_MoveOther_Side : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "MakeEnemy_MoveOther_Side";
  static void bind(engine::TypeBuilder<MakeEnemy_MoveOther_Side>& type);

  static constexpr float kArrivalDistance = 0.2f;
  static constexpr double kReenableRealSeconds = 0.3;

  bool Move_Towards_Front = false;
  bool Move_Towards_Back = false;
  float speed = 0.2f;  // units per second
  std::vector<engine::ObjectRef> Enemies_On_Scrren;
  engine::ObjectRef Player;

  void start() override;

  void Check_For_Move();
  void Move();

 private:
  // Walks the switching enemy toward `point`; true once it has arrived.
  bool WalkTo(const engine::ObjectRef& point);
  engine::Routine ReenableAI(engine::ObjectRef enemy);

  engine::ObjectRef moving_;  // the enemy being switched
};

}  // namespace game
