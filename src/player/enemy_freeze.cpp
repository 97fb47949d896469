/*
 * Start_Work records the living enemies it finds, with their brain switch and mesh colours, and
 * update holds the recorded ones still until the time runs out. Thaw plays the record back and
 * empties it; it also runs first on a new start and when the component is disabled. Enemies and
 * meshes are kept as references and looked up on each use, so one that is gone is skipped.
 */
#include "player/enemy_freeze.h"

#include "enemies/enemy_ai.h"
#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace game {

namespace {

engine::Animator* ModelAnimation(const EnemyAI& ai) {
  UnitAnimator* model = ai.animator.get();
  return model ? model->animator.get() : nullptr;
}

}  // namespace

void EnemyFreeze::bind(engine::TypeBuilder<EnemyFreeze>& type) {
  type.field("Duration", &EnemyFreeze::Duration, "seconds the enemies stand frozen")
      .field("Tint", &EnemyFreeze::Tint, "the ice colour the frozen enemies take")
      .field("TintAmount", &EnemyFreeze::TintAmount, "how far toward it, 0..1")
      .operation("Start_Work", &EnemyFreeze::Start_Work);
}

void EnemyFreeze::Start_Work() {
  // Without this, a second start during a freeze would record the iced colours and the
  // switched-off brain as the enemy's own.
  Thaw();
  for (EnemyAI* ai : engine().find_objects_of_type<EnemyAI>()) {
    if (ai->isDead || !ai->object().compare_tag("Enemy")) continue;
    frozen_.push_back({ai->object().ref(), ai->enableAI, {}});
    Ice(frozen_.back());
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

void EnemyFreeze::Ice(Held& held) const {
  engine::SceneObject* enemy = held.enemy.get();
  if (!enemy) return;
  for (engine::MeshRenderer* mesh : enemy->get_components_in_children<engine::MeshRenderer>()) {
    held.meshes.push_back({engine::Ref<engine::MeshRenderer>(mesh), mesh->material.color});
    // With the default tint and amount, a white mesh goes to red 1 + (0.6 - 1) * 0.6 = 0.76 and
    // green 0.91, while blue stays 1.
    mesh->material.color = engine::Color::lerp(mesh->material.color, Tint, TintAmount);
  }
}

void EnemyFreeze::Thaw() {
  for (const Held& held : frozen_) {
    for (const Iced& iced : held.meshes) {
      if (engine::MeshRenderer* mesh = iced.mesh.get()) mesh->material.color = iced.own;
    }
    engine::SceneObject* enemy = held.enemy.get();
    EnemyAI* ai = enemy ? enemy->get_component<EnemyAI>() : nullptr;
    if (!ai) continue;
    if (engine::Animator* a = ModelAnimation(*ai)) a->speed = 1;
    // A dead enemy gets its colours and animation speed back, but its brain is left as it is.
    if (!ai->isDead) ai->enableAI = held.brain_was_on;
  }
  frozen_.clear();
  remaining_ = 0;
}

}  // namespace game
