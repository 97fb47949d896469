#include "units/unit_animator.h"

#include "engine/core/engine.h"

namespace game {

void UnitAnimator::bind(engine::TypeBuilder<UnitAnimator>& type) {
  type.field("animator", &UnitAnimator::animator,
             "the model's animation controller; this object's own when not set")
      .field("isplayer", &UnitAnimator::isplayer, "set on creation from the parent's tag")
      .field("currentDirection", &UnitAnimator::currentDirection)
      .operation("SetAnimatorTrigger", &UnitAnimator::SetAnimatorTrigger)
      .operation("SetDirection", &UnitAnimator::SetDirection)
      .operation("Ready", &UnitAnimator::Ready);
}

void UnitAnimator::awake() {
  if (!animator) animator = object().get_component<engine::Animator>();
  engine::SceneObject* parent = object().parent();
  isplayer = parent && parent->compare_tag("Player");
  currentDirection = DIRECTION::Right;
}

engine::Animator* UnitAnimator::controller() const {
  engine::Animator* a = animator.get();
  if (!a) {
    engine().log().once(engine::LogLevel::kWarning,
                        "no animation controller on " + object().name());
  }
  return a;
}

void UnitAnimator::SetAnimatorTrigger(std::string triggerName) {
  if (engine::Animator* a = controller()) a->set_trigger(triggerName);
}

void UnitAnimator::SetAnimatorBool(std::string name, bool state) {
  if (engine::Animator* a = controller()) a->set_bool(name, state);
}

void UnitAnimator::SetAnimatorFloat(std::string name, float value) {
  if (engine::Animator* a = controller()) a->set_float(name, value);
}

bool UnitAnimator::GetAnimatorBool(std::string_view name) const {
  const engine::Animator* a = animator.get();
  return a && a->get_bool(name);
}

void UnitAnimator::Ready() {
  engine::SceneObject* root = object().parent();
  if (!root) return;
  if (isplayer) {
    // Inside a grab combo the combo itself decides when the player is free again.
    const UnitState* state = root->get_component<UnitState>();
    if (state && state->currentState == GRABCOMBO) return;
  }
  // The unit's logic on the root (the player's combat, the enemy's brain) takes it from here.
  root->send_message("Ready");
}

void register_unit_animator_types(engine::TypeRegistry& registry) {
  registry.add<UnitAnimator>();
}

}  // namespace game
