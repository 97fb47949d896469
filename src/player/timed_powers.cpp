/*
 * Runs two timed effects, one that holds enemies still and one that puts a sword in the player's
 * hand and changes what the buttons send. In both, Start_Work notes the state it is about to
 * change and sets remaining_, and update counts that down. Thaw and PutAway end the effect and
 * give the noted state back, whether the time ran out or the component was disabled. Either may
 * run with nothing active, because the lists are then empty.
 */
#include "player/timed_powers.h"

#include "enemies/enemy_ai.h"
#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "player/player_combat.h"
#include "player/ui_button.h"

namespace game {

namespace {

// Null when the enemy has no model or the model no animator, so callers test the result before
// setting a speed.
engine::Animator* ModelAnimation(const EnemyAI& ai) {
  UnitAnimator* model = ai.animator.get();
  return model ? model->animator.get() : nullptr;
}

}  // namespace

void EnemyFreeze::bind(engine::TypeBuilder<EnemyFreeze>& type) {
  type.field("Duration", &EnemyFreeze::Duration, "seconds the enemies stand frozen")
      .operation("Start_Work", &EnemyFreeze::Start_Work);
}

void EnemyFreeze::Start_Work() {
  // A running freeze is undone first, so that brain_was_on records each enemy's own setting.
  // Without this, a second start would record the false written by Hold, and Thaw would leave
  // those brains off.
  Thaw();
  // The list is taken once per start; an enemy that appears later is not in it and moves freely.
  for (EnemyAI* ai : engine().find_objects_of_type<EnemyAI>()) {
    if (ai->isDead || !ai->object().compare_tag("Enemy")) continue;
    frozen_.push_back({ai->object().ref(), ai->enableAI});
  }
  remaining_ = Duration;
  for (const Held& held : frozen_)
    Hold(held);
}

void EnemyFreeze::update() {
  if (remaining_ <= 0) return;
  remaining_ -= static_cast<float>(engine().time().delta_time());
  if (remaining_ <= 0) {
    Thaw();
    return;
  }
  for (const Held& held : frozen_)
    Hold(held);
}

// The enemy is looked up again on each call, since it may have been destroyed or have died since
// the list was made; either way it is skipped.
void EnemyFreeze::Hold(const Held& held) const {
  engine::SceneObject* enemy = held.enemy.get();
  EnemyAI* ai = enemy ? enemy->get_component<EnemyAI>() : nullptr;
  if (!ai || ai->isDead) return;
  ai->enableAI = false;
  if (engine::Animator* a = ModelAnimation(*ai)) a->speed = 0;
  if (engine::Rigidbody* body = ai->rb.get()) {
    const engine::Vec3 v = body->velocity();
    body->set_velocity({0, v.y, 0});  // it may still fall, but it does not walk
  }
}

void EnemyFreeze::Thaw() {
  for (const Held& held : frozen_) {
    engine::SceneObject* enemy = held.enemy.get();
    EnemyAI* ai = enemy ? enemy->get_component<EnemyAI>() : nullptr;
    if (!ai) continue;
    // The animation runs again even for an enemy that died while held, but only a living one gets
    // its brain setting back.
    if (engine::Animator* a = ModelAnimation(*ai)) a->speed = 1;
    if (!ai->isDead) ai->enableAI = held.brain_was_on;
  }
  frozen_.clear();
  remaining_ = 0;
}

void SwordPower::bind(engine::TypeBuilder<SwordPower>& type) {
  type.field("Duration", &SwordPower::Duration, "seconds the sword stays drawn")
      .field("SwordAction", &SwordPower::SwordAction, "what the buttons send while it is out")
      .field("Buttons", &SwordPower::Buttons, "the HUD buttons that swing the sword")
      .field("Sword", &SwordPower::Sword, "the sword in the hand (template)")
      .operation("Start_Work", &SwordPower::Start_Work);
}

void SwordPower::Start_Work() {
  // A start while the sword is out only renews the time. Noting the actions again would save
  // SwordAction as the buttons' own, and PutAway could not restore them.
  if (remaining_ <= 0) {
    actions_.clear();
    for (const engine::ObjectRef& b : Buttons) {
      UIButton* button = b ? b->get_component<UIButton>() : nullptr;
      // A missing button still gets an empty entry, so that actions_[i] keeps belonging to
      // Buttons[i].
      actions_.push_back(button ? button->actionDown : std::string());
      if (button) button->actionDown = SwordAction;
    }
    engine::SceneObject* player = engine().find_with_tag("Player");
    auto* combat = player ? player->get_component<PlayerCombat>() : nullptr;
    engine::SceneObject* hand = combat ? combat->weaponBone.get() : nullptr;
    // The model needs both a template and a weapon bone; without them the buttons still change and
    // the time still runs.
    if (engine::SceneObject* sword = Sword.get(); sword && hand) {
      sword_in_hand_ = engine().instantiate(*sword, hand);
    }
    if (combat) combat->CanAttackNext = true;
  }
  remaining_ = Duration;
}

void SwordPower::update() {
  if (remaining_ <= 0) return;
  remaining_ -= static_cast<float>(engine().time().delta_time());
  if (remaining_ <= 0) PutAway();
}

void SwordPower::PutAway() {
  // With no sword out, actions_ is empty and no button is touched.
  for (size_t i = 0; i < Buttons.size() && i < actions_.size(); ++i) {
    if (UIButton* button = Buttons[i] ? Buttons[i]->get_component<UIButton>() : nullptr)
      button->actionDown = actions_[i];
  }
  actions_.clear();
  if (engine::SceneObject* sword = sword_in_hand_.get()) engine().destroy(*sword);
  sword_in_hand_.reset();
  remaining_ = 0;
}

void register_timed_power_types(engine::TypeRegistry& registry) {
  registry.add<EnemyFreeze>();
  registry.add<SwordPower>();
}

}  // namespace game
