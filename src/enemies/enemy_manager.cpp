/*
 * Keeps the roster of fighting enemies and limits how many of them engage at once. enemyList holds
 * the roster in joining order, while activeEnemies is a snapshot of it that getActiveEnemies()
 * rebuilds before tactics are dealt out. Removing an enemy deals them out again; adding one does
 * not.
 */
#include "enemies/enemy_manager.h"

#include <algorithm>

#include "enemies/enemy_ai.h"
#include "engine/core/engine.h"

namespace game {
namespace {

EnemyAI* BrainOf(const engine::ObjectRef& enemy) {
  engine::SceneObject* o = enemy.get();
  return o ? o->get_component<EnemyAI>() : nullptr;
}

}  // namespace

EnemyManager& EnemyManager::of(engine::Engine& engine) {
  EnemyManager& manager = engine.statics<EnemyManager>();
  // Set on each access, because MaxEnemyAttacking() searches this engine for the limit.
  manager.engine_ = &engine;
  return manager;
}

void EnemyManager::AddEnemy(engine::SceneObject& enemy) {
  // A second call for the same enemy changes nothing, which keeps the indices SetZSpread() reads
  // free of duplicates.
  if (std::find(enemyList.begin(), enemyList.end(), enemy.ref()) == enemyList.end()) {
    enemyList.push_back(enemy.ref());
  }
}

void EnemyManager::getActiveEnemies() {
  activeEnemies.clear();
  for (const engine::ObjectRef& enemy : enemyList) {
    const engine::SceneObject* o = enemy.get();
    // Enemies left out here stay in enemyList and can return in a later snapshot.
    if (o && !o->is_destroying() && o->active_in_hierarchy()) activeEnemies.push_back(enemy);
  }
}

int EnemyManager::MaxEnemyAttacking() {
  const IAttackerLimit* waves = engine_ ? engine_->find_object_of_type<IAttackerLimit>() : nullptr;
  return waves ? waves->MaxAttackersAllowed() : kDefaultMaxAttackers;
}

void EnemyManager::SetEnemyTactics() {
  getActiveEnemies();
  for (size_t i = 0; i < activeEnemies.size(); ++i) {
    EnemyAI* brain = BrainOf(activeEnemies[i]);
    if (!brain) continue;
    // The limit is asked again for every enemy: the wave setup may change it meanwhile.
    const bool engages = static_cast<int>(i) < MaxEnemyAttacking();
    // Earlier places go first: with three enemies and a limit of 2, indices 0 and 1 engage and
    // index 2 keeps its distance.
    brain->SetEnemyTactic(engages ? ENEMYTACTIC::ENGAGE : ENEMYTACTIC::KEEPMEDIUMDISTANCE);
  }
}

void EnemyManager::ForceEnemyTactic(ENEMYTACTIC tactic) {
  getActiveEnemies();
  for (const engine::ObjectRef& enemy : activeEnemies) {
    if (EnemyAI* brain = BrainOf(enemy)) brain->SetEnemyTactic(tactic);
  }
}

// Works on the last snapshot without rebuilding it; entries whose object is gone yield no brain
// and are passed over.
void EnemyManager::setAgressive(engine::SceneObject* enemy) {
  if (!enemy) return;
  if (EnemyAI* brain = enemy->get_component<EnemyAI>()) brain->SetEnemyTactic(ENEMYTACTIC::ENGAGE);
  // One engaging enemy steps back for the promoted one, so the count of attackers holds.
  for (const engine::ObjectRef& other : activeEnemies) {
    if (other == enemy) continue;
    if (EnemyAI* brain = BrainOf(other)) {
      brain->SetEnemyTactic(ENEMYTACTIC::KEEPMEDIUMDISTANCE);
      return;
    }
  }
}

void EnemyManager::RemoveEnemyFromList(engine::SceneObject* g) {
  if (!g) return;
  const auto it = std::find(enemyList.begin(), enemyList.end(), g->ref());
  // Death() and on_destroy() both come here, and the second call must not deal out tactics again.
  if (it == enemyList.end()) return;
  enemyList.erase(it);
  SetEnemyTactics();
}

void EnemyManager::DisableAllEnemyAIs() {
  getActiveEnemies();
  for (const engine::ObjectRef& enemy : activeEnemies) {
    if (EnemyAI* brain = BrainOf(enemy)) brain->enableAI = false;
  }
}

void EnemyManager::PlayerHasDied() {
  // Must come before the clear, since the snapshot it works on is built from enemyList.
  DisableAllEnemyAIs();
  enemyList.clear();
}

}  // namespace game
