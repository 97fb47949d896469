#pragma once
// The class-wide registry of the level's enemies (one per running game, in
// engine.statics<EnemyManager>()): it hands out tactics so that only a few enemies close in at
// once while the others wait at a medium distance, promotes an enemy that was just hit, stops
// every enemy when the player dies, and serves the player's targeting with the live enemies.

#include <vector>

#include "enemies/enemy_types.h"
#include "engine/core/handle.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace game {

class EnemyManager {
 public:
  static EnemyManager& of(engine::Engine& engine);

  // Members are kept in the order the enemies started: tactics are handed out in that order.
  std::vector<engine::ObjectRef> enemyList;      // started and not dead
  std::vector<engine::ObjectRef> activeEnemies;  // those that exist and are active

  // How many may engage without a wave setup in the scene.
  static constexpr int kDefaultMaxAttackers = 3;

  void AddEnemy(engine::SceneObject& enemy);
  void getActiveEnemies();
  void SetEnemyTactics();
  int MaxEnemyAttacking();
  void ForceEnemyTactic(ENEMYTACTIC tactic);
  void setAgressive(engine::SceneObject* enemy);
  void RemoveEnemyFromList(engine::SceneObject* g);
  void DisableAllEnemyAIs();
  void PlayerHasDied();

 private:
  engine::Engine* engine_ = nullptr;
};

}  // namespace game
