#pragma once
// The hit points of a fighting unit (the player's fighter and every enemy), kept on the unit's
// root object: damage and healing clamped to 0..MaxHp, an invulnerability switch, the "Death"
// message to the unit's own components when the points run out, the player's HUD bar fill,
// and one class-wide event that every health bar listens to and filters by the unit's tag.

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"

namespace engine {
class UiRect;
}

namespace game {

// (fraction of the maximum 0..1, the unit whose health changed).
using OnHealthChange = engine::Event<float, engine::SceneObject*>;

class HealthSystem : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "HealthSystem";
  static void bind(engine::TypeBuilder<HealthSystem>& type);

  // Class-wide: one event per running game, shared by every unit.
  static OnHealthChange& onHealthChange(engine::Engine& engine);

  int MaxHp = 20;
  int CurrentHp = 20;
  bool invulnerable = false;
  std::string HUDPortrait;  // picture (content path) the player's HUD bar shows
  std::string PlayerName;
  engine::ObjectRef Health_Bar;  // the player's HUD bar: an image whose fill shows the health
  float currentHp_Float = 0;
  float maxHp_Float = 0;
  engine::ObjectRef ingame;  // UI parent of the coin icons PICKUP places

  void start() override;

  void SubstractHealth(int damage);
  // Heals without an invulnerability or death test; a dead unit is not revived here.
  void AddHealth(int amount);
  bool isDead() const { return CurrentHp == 0; }
  void SendHealthUpdateEvent();
  // CurrentHp as a fraction of MaxHp, (1 / MaxHp) * CurrentHp in single precision; 0 for a
  // unit without a positive maximum.
  float HealthFraction() const;

  // Places a copy of `coins_prefab` under `ingame`, over the screen position of `cube`, anchored
  // to the centre of its parent. `coinstranform` is not used. Returns the copy, or nullptr when
  // a piece is missing (logged).
  engine::SceneObject* PICKUP(engine::SceneObject* cube, engine::SceneObject* coins_prefab,
                              engine::UiRect* coinstranform);

  // After 0.1 s of game time, switches the model's ragdoll off ("Offrigbody" to the unit's
  // animation facade among its children).
  engine::Routine onanimatior();

 private:
  void ClampCurrentHp(long long hp);
  void SetHealthBarFill(float fill);

  // "Death" goes out once each time the hit points reach 0, so that death sequences and item
  // drops listening to it run once per death however many blows land on the body.
  bool deathAnnounced_ = false;
};

// HealthSystem and the HUD bar that listens to it.
void register_health_types(engine::TypeRegistry& registry);

}  // namespace game
