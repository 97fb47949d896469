/*
 * Answers a blow with a sound, a broken copy, a possible item drop and the prop's own removal, in
 * that order and all at the prop's position. Each step is optional and is skipped when its field
 * is unset. With destroyOnHit off the prop stays, and a further blow runs the whole sequence
 * again.
 */
#include "world/breakable_object.h"

#include "engine/core/engine.h"
#include "engine/physics/rigidbody.h"
#include "units/global_audio_player.h"

namespace game {

namespace {
constexpr std::string_view kBreakableLayer = "DestroyableObject";
}

void BreakableObject::bind(engine::TypeBuilder<BreakableObject>& type) {
  type.field("hitSFX", &BreakableObject::hitSFX, "sound effect of a blow")
      .field("destroyedGO", &BreakableObject::destroyedGO, "template of the broken prop")
      .field("orientToImpactDir", &BreakableObject::orientToImpactDir,
             "turn the broken prop away from the attacker")
      .field("spawnItem", &BreakableObject::spawnItem, "template of an item it drops")
      .field("spawnChance", &BreakableObject::spawnChance, "percent chance of the drop")
      .field("destroyOnHit", &BreakableObject::destroyOnHit, "a blow removes the prop");
}

void BreakableObject::start() {
  const int layer = engine().layers().layer_by_name(kBreakableLayer);
  // When the lookup gives a negative index the object keeps its authored layer.
  if (layer >= 0) object().set_layer(layer);
}

void BreakableObject::Hit(DamageObject& DO) {
  const engine::Vec3 at = object().position();
  if (!hitSFX.empty()) GlobalAudioPlayer::PlaySFXAtPosition(engine(), hitSFX, at);
  if (const engine::SceneObject* broken = destroyedGO.get()) {
    engine::SceneObject* copy = engine().instantiate(*broken, at, broken->local_rotation());
    const engine::SceneObject* attacker = DO.inflictor.get();
    if (orientToImpactDir && attacker) {
      // Only the side along x counts: for a prop at x 3, an attacker at x 5 gives 1 and one at x 1
      // gives -1. Equal x counts as 1.
      const float s = attacker->position().x >= at.x ? 1.0f : -1.0f;
      copy->set_rotation(engine::Quat::look_rotation(engine::Vec3::forward() * s));
    }
  }
  if (const engine::SceneObject* item = spawnItem.get()) {
    // The roll is one of the 100 values 0 to 99, so a chance of 100 always passes, 0 never does,
    // and 25 passes on 0 to 24.
    if (engine().random().range_inclusive(0, 99) < spawnChance) {
      engine::SceneObject* drop = engine().instantiate(*item, at, item->local_rotation());
      // An item without a Rigidbody is still dropped, only without the upward throw.
      if (auto* body = drop->get_component<engine::Rigidbody>())
        body->set_velocity({0, kDropUpSpeed, 0});
    }
  }
  if (destroyOnHit) engine().destroy(object());
}

}  // namespace game
