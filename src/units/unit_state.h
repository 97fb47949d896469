#pragma once
// The shared vocabulary of fighting units: their states, their facing, and the player's state
// holder with the anchor points other parts of the game read from it.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace game {

// Values are fixed: state lists compare some of them as numbers.
enum UNITSTATE : int {
  IDLE = 0,
  WALK = 1,
  RUN = 2,
  JUMPING = 3,
  LAND = 4,
  JUMPKICK = 5,
  PUNCH = 6,
  KICK = 7,
  ATTACK = 8,
  DEFEND = 9,
  HIT = 10,
  DEATH = 11,
  THROW = 12,
  PICKUPITEM = 13,
  KNOCKDOWN = 14,
  KNOCKDOWNGROUNDED = 15,
  GROUNDPUNCH = 16,
  GROUNDKICK = 17,
  GROUNDHIT = 18,
  STANDUP = 19,
  USEWEAPON = 20,
  GRAB = 21,
  GrabCombo = 22,  // the grab opener; not the same state as GRABCOMBO
  GRABCOMBO = 23,
  MAGICKICK = 24,
  BaseBallBatAttack = 25,
  SwordAttacks = 26,
  NewKick = 27,
  NewKick1 = 28,
  NewKick2 = 29,
};

// Doubles as a sign in formulas: Left is toward +x, Right toward -x.
enum class DIRECTION : int { Right = -1, Left = 1, Up = 2, Down = -2 };

constexpr int sign_of(DIRECTION d) {
  return static_cast<int>(d);
}

class UnitState : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "UnitState";
  static void bind(engine::TypeBuilder<UnitState>& type);

  std::vector<engine::ObjectRef> points_For_enemy;
  engine::ObjectRef point_for_Grab;
  engine::ObjectRef move_Position;
  engine::ObjectRef Pos_For_Enemy_Magic_Kick;
  // The player model's animation controller; root motion is switched for the magic kick.
  engine::ObjectRef Player_Animator;
  engine::ObjectRef Back_Wall_Pos;
  engine::ObjectRef Front_Wall_Pos;
  UNITSTATE currentState = IDLE;

  void SetState(UNITSTATE state) { currentState = state; }
};

void register_unit_state_types(engine::TypeRegistry& registry);

}  // namespace game
