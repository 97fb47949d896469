#pragma once
// A thrown knife or stone, or a bullet: flies straight along the street at a fixed speed and
// hands its attack record to the first unit it may hit. A projectile of the player's hits an
// enemy only while that enemy is on screen and within reach of the player; one that reaches the
// player hits it and lets the enemies, paused by the throw, fight on.

#include "engine/core/component.h"
#include "engine/core/type_registry.h"
#include "units/damage_object.h"
#include "units/unit_state.h"

namespace engine {
class Collider;
}

namespace game {

class Projectile : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "Projectile";
  static void bind(engine::TypeBuilder<Projectile>& type);

  // Farthest an enemy may stand from the player to be hit.
  static constexpr float kReachFromPlayer = 5;

  engine::ObjectRef Player;                         // the object tagged "Player", found on start
  float speed = 10;                                 // units/s
  DIRECTION direction = static_cast<DIRECTION>(0);  // set by the spawner; 0 stays where it is
  bool destroyOnHit = false;
  engine::ObjectRef EffectOnSpawn;  // template
  // The thrower's attack, copied: the projectile may outlive the weapon that threw it.
  DamageObject damage;

  void start() override;
  void on_trigger_enter(engine::Collider& other) override;

  void SetDamage(const DamageObject& d) { damage = d; }

 private:
  void HitEnemy(engine::SceneObject& enemy);
  void HitPlayer(engine::SceneObject& player);
  void DestroyIfSpent();

  bool spent_ = false;  // destroyed by a hit: later contacts of the same step are ignored
};

}  // namespace game
