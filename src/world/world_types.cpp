/*
 * Enters the level world's types in the registry that the caller passes in. One function makes all
 * the entries, partly by adding a component class directly and partly by calling a register
 * function that another header of this directory provides. It keeps no state of its own.
 */
#include "world/world_types.h"

#include "engine/core/type_registry.h"
#include "world/aim_camera_tilt.h"
#include "world/bobbing_prop.h"
#include "world/breakable_object.h"
#include "world/camera_follow.h"
#include "world/clip_fade.h"
#include "world/coin_pickup.h"
#include "world/collect_coin.h"
#include "world/cut_scene_controller.h"
#include "world/health_pickup.h"
#include "world/kill_box.h"
#include "world/projectile.h"
#include "world/projectile_spawn_pos.h"
#include "world/rotating_prop.h"
#include "world/slow_motion_effect.h"
#include "world/spawn_item_on_destroy.h"
#include "world/street_lighting.h"
#include "world/time_to_live.h"
#include "world/training_dummy.h"
#include "world/ui_fader.h"
#include "world/weapon.h"
#include "world/weapon_pickup.h"

namespace game {

void register_world_types(engine::TypeRegistry& registry) {
  // Adds the `Weapon` struct and its wear enum, which are no components; `WeaponPickup` below
  // holds a `Weapon` by value as a bound field.
  register_weapon_types(registry);
  registry.add<rotating_prop>();
  registry.add<bobbing_prop>();
  registry.add<CameraFollow>();
  registry.add<TimeToLive>();
  registry.add<BreakableObject>();
  registry.add<WeaponPickup>();
  registry.add<Projectile>();
  registry.add<ProjectileSpawnPos>();
  registry.add<SlowMotionEffect>();
  registry.add<SpawnItemOnDestroy>();
  registry.add<HealthPickup>();
  registry.add<KillBox>();
  registry.add<TrainingDummy>();
  registry.add<collect_coin>();
  registry.add<CoinPickup>();
  register_ui_fader_types(registry);
  registry.add<fade>();
  register_cutscene_types(registry);
  registry.add<StreetLighting>();
  register_camera_types(registry);
}

}  // namespace game
