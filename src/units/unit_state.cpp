/*
 * Tells the engine's type registry about the vocabulary of fighting units: the state names, the
 * facing names and the component that holds a unit's current state. Names in data are tied here to
 * the C++ values and members, so the strings and the header's enums have to change together.
 */
#include "units/unit_state.h"

#include "units/level_type.h"

namespace game {

// The strings are the names under which the anchor points and the state are known outside C++, so
// renaming one cuts off data that uses it. SetState is offered by name as well and simply
// overwrites currentState, with no check of which state came before.
void UnitState::bind(engine::TypeBuilder<UnitState>& type) {
  type.field("points_For_enemy", &UnitState::points_For_enemy, "enemy spawn points of the level")
      .field("point_for_Grab", &UnitState::point_for_Grab, "where a grabbed enemy is held")
      .field("move_Position", &UnitState::move_Position)
      .field("Pos_For_Enemy_Magic_Kick", &UnitState::Pos_For_Enemy_Magic_Kick,
             "where the enemy stands for the magic kick")
      .field("Player_Animator", &UnitState::Player_Animator,
             "the model object whose animation controller the magic kick drives")
      .field("Back_Wall_Pos", &UnitState::Back_Wall_Pos,
             "point behind the player an enemy is walked to across a wall")
      .field("Front_Wall_Pos", &UnitState::Front_Wall_Pos,
             "point in front of the player an enemy is walked to across a wall")
      .field("currentState", &UnitState::currentState)
      .operation("SetState", &UnitState::SetState);
}

// Enters the enums first and UnitState last, after the UNITSTATE type that its currentState field
// uses.
void register_unit_state_types(engine::TypeRegistry& registry) {
  // Each enumerator is listed by hand, so a new state needs its own entry here. GrabCombo (22) and
  // GRABCOMBO (23) differ only in letter case, so the case of these names must be kept.
  registry.add_enum<UNITSTATE>("UNITSTATE", {{"IDLE", IDLE},
                                             {"WALK", WALK},
                                             {"RUN", RUN},
                                             {"JUMPING", JUMPING},
                                             {"LAND", LAND},
                                             {"JUMPKICK", JUMPKICK},
                                             {"PUNCH", PUNCH},
                                             {"KICK", KICK},
                                             {"ATTACK", ATTACK},
                                             {"DEFEND", DEFEND},
                                             {"HIT", HIT},
                                             {"DEATH", DEATH},
                                             {"THROW", THROW},
                                             {"PICKUPITEM", PICKUPITEM},
                                             {"KNOCKDOWN", KNOCKDOWN},
                                             {"KNOCKDOWNGROUNDED", KNOCKDOWNGROUNDED},
                                             {"GROUNDPUNCH", GROUNDPUNCH},
                                             {"GROUNDKICK", GROUNDKICK},
                                             {"GROUNDHIT", GROUNDHIT},
                                             {"STANDUP", STANDUP},
                                             {"USEWEAPON", USEWEAPON},
                                             {"GRAB", GRAB},
                                             {"GrabCombo", GrabCombo},
                                             {"GRABCOMBO", GRABCOMBO},
                                             {"MAGICKICK", MAGICKICK},
                                             {"BaseBallBatAttack", BaseBallBatAttack},
                                             {"SwordAttacks", SwordAttacks},
                                             {"NewKick", NewKick},
                                             {"NewKick1", NewKick1},
                                             {"NewKick2", NewKick2}});
  // The names stand for signed values, not list positions: Right is first but means -1, and Left
  // means 1. UnitAnimator's currentDirection field has this type.
  registry.add_enum<DIRECTION>("DIRECTION", {{"Right", DIRECTION::Right},
                                             {"Left", DIRECTION::Left},
                                             {"Up", DIRECTION::Up},
                                             {"Down", DIRECTION::Down}});
  register_level_type(registry);
  registry.add<UnitState>();
}

}  // namespace game
