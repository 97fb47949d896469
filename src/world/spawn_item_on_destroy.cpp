/*
 * Turns the bound Death operation into a dropped item. The work runs as a routine because it spans
 * two moments: the copy is made at once, and its upward velocity is set after the next fixed step.
 */
#include "world/spawn_item_on_destroy.h"

#include "engine/core/engine.h"
#include "engine/physics/rigidbody.h"

namespace game {

void SpawnItemOnDestroy::bind(engine::TypeBuilder<SpawnItemOnDestroy>& type) {
  type.field("itemToSpawn", &SpawnItemOnDestroy::itemToSpawn, "template of the dropped item")
      .field("SpawnOffset", &SpawnItemOnDestroy::SpawnOffset, "from the unit to the drop")
      .field("spawnUpForce", &SpawnItemOnDestroy::spawnUpForce, "upward speed of the drop")
      .operation("Death", &SpawnItemOnDestroy::Death);
}

void SpawnItemOnDestroy::Death() {
  if (itemToSpawn) start_routine(Spawn(), "Spawn");
}

engine::Routine SpawnItemOnDestroy::Spawn() {
  const engine::SceneObject* item = itemToSpawn.get();
  if (!item) co_return;
  // The copy is held by reference across the wait and looked up again afterwards, because it may
  // be gone by then. An item without a rigidbody simply stays unlaunched.
  const engine::ObjectRef drop =
      engine().instantiate(*item, object().position() + SpawnOffset, item->local_rotation())->ref();
  // The copy's body exists in the simulation only from the next step on.
  co_await engine::next_fixed_step();
  engine::SceneObject* copy = drop.get();
  if (auto* body = copy ? copy->get_component<engine::Rigidbody>() : nullptr) {
    body->set_velocity({0, spawnUpForce, 0});
  }
}

}  // namespace game
