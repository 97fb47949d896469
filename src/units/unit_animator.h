#pragma once
// The component on a unit's visible model: the one way game code sets animation parameters
// (names pass through unchanged), and the target of the operations the attack and reaction
// clips call by name.

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/type_registry.h"
#include "units/unit_state.h"

namespace game {

class UnitAnimator : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "UnitAnimator";
  static void bind(engine::TypeBuilder<UnitAnimator>& type);

  engine::Ref<engine::Animator> animator;
  bool isplayer = false;
  DIRECTION currentDirection = DIRECTION::Right;

  void awake() override;

  void SetAnimatorTrigger(std::string triggerName);
  void SetAnimatorBool(std::string name, bool state);
  void SetAnimatorFloat(std::string name, float value);
  // Stores the model's notion of facing; turning the body is the movement's work.
  void SetDirection(DIRECTION dir) { currentDirection = dir; }
  // The end of an attack or reaction animation: the unit is ready for the next action.
  void Ready();

  // Reads a bool back from the controller (combat reads "isGrounded" this way).
  bool GetAnimatorBool(std::string_view name) const;

 private:
  engine::Animator* controller() const;
};

void register_unit_animator_types(engine::TypeRegistry& registry);

}  // namespace game
