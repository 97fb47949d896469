/*
 * Creates a fire from a template on request and puts it where its kind belongs. BeginEffect()
 * makes the copy, finds out which fire component it carries and records both, then Place() chooses
 * position and rotation. The launcher keeps references to the latest fire only, and each fire ends
 * itself through its own script.
 */
#include "player/power_strike_launcher.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "player/power_strike_fire.h"

namespace game {

void DemoScript::bind(engine::TypeBuilder<DemoScript>& type) {
  type.field("Fire_Prefab", &DemoScript::Fire_Prefab, "the fire each strike creates (template)")
      .field("currentPrefabObject", &DemoScript::currentPrefabObject)
      .field("currentPrefabScript", &DemoScript::currentPrefabScript)
      .operation("StartCurrent", &DemoScript::StartCurrent)
      .operation("BeginEffect", &DemoScript::BeginEffect);
}

void DemoScript::BeginEffect() {
  engine::SceneObject* prefab = Fire_Prefab.get();
  if (!prefab) {
    engine().log().error("DemoScript: no Fire_Prefab; the power strike does nothing");
    return;
  }
  engine::SceneObject* fire = engine().instantiate(*prefab);
  if (!fire) return;
  currentPrefabObject = fire;
  // A looping fire is a FireBaseScript too, so the derived type is asked for first; a lookup of
  // the base alone could not tell the two apart.
  FireBaseScript* timing = fire->get_component<FireConstantBaseScript>();
  const bool looping = timing != nullptr;
  if (!timing) timing = fire->get_component<FireBaseScript>();
  currentPrefabScript = timing;
  Place(*fire, timing, looping);
}

void DemoScript::Place(engine::SceneObject& fire, const FireBaseScript* timing, bool looping) {
  const engine::SceneObject& launcher = object();
  if (looping) {
    // In front of the launcher, along the world's forward turned by its heading only.
    const engine::Quat heading = engine::Quat::euler(0, launcher.rotation().euler_angles().y, 0);
    fire.set_position(launcher.position() + heading * engine::Vec3::forward() * kFireOffset);
    fire.set_rotation(launcher.rotation());
  } else if (timing && timing->IsProjectile) {
    // One unit along each of the launcher's axes: ahead, to the right and above, about 1.73 units
    // away in all.
    fire.set_position(launcher.position() + launcher.forward() + launcher.right() + launcher.up());
    fire.set_rotation(launcher.rotation());
  } else {
    // Also the case for a copy with no fire component. The offset follows the world's x axis
    // whichever way the fighter faces: a player at x = 12 gets the fire at x = 7.
    engine::Vec3 at;
    if (engine::SceneObject* player = engine().find_with_tag("Player"))
      at = player->position() - engine::Vec3{kFireOffset, 0, 0};
    else if (engine::Camera* camera = engine::Camera::main(engine()))
      at = camera->object().position();
    fire.set_position(at);
    fire.set_rotation(engine::Quat::identity());
  }
}

void register_demo_script_types(engine::TypeRegistry& registry) {
  register_fire_types(registry);
  registry.add<DemoScript>();
}

}  // namespace game
