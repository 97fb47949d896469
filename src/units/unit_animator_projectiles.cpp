// UnitAnimator, projectiles: what a throw or a shot sends off, chosen by the weapon the unit
// holds, where it leaves, and the spent shell a gun throws out.

#include "enemies/enemy_ai.h"
#include "engine/core/engine.h"
#include "engine/physics/rigidbody.h"
#include "player/player_combat.h"
#include "units/unit_animator.h"
#include "world/projectile.h"
#include "world/projectile_spawn_pos.h"

namespace game {
namespace {

constexpr double kShellLifeTime = 3;
// Shots leave at chest height when the unit has no spawn point and no hand.
constexpr float kChestHeight = 1.3f;

// The templates a throw or a shot sends off.
constexpr std::string_view kKnifeShot = "ProjectileKnife";
constexpr std::string_view kStoneShot = "ProjectileStone";
constexpr std::string_view kBulletShot = "ProjectileBullet";
constexpr std::string_view kBossStoneShot = "ProjectileBullet 1";
constexpr std::string_view kProjectileTemplates[] = {kKnifeShot, kStoneShot, kBulletShot,
                                                     kBossStoneShot};

// The template a weapon of this name sends off; "" for weapons that are not thrown or fired.
std::string_view ProjectileOf(const std::string& weaponName) {
  if (weaponName == "Knife") return kKnifeShot;
  if (weaponName == "Rock") return kStoneShot;
  if (weaponName == "Gun") return kBulletShot;
  return {};
}

}  // namespace

void UnitAnimator::preload() {
  // A unit's first throw would otherwise read its projectile's file in the middle of a fight.
  for (std::string_view name : kProjectileTemplates)
    engine().template_prototype(name);
}

void UnitAnimator::SpawnProjectile(std::string /*name*/) {
  engine::SceneObject* root = object().parent();
  if (!root) return;
  if (PlayerCombat* combat = root->get_component<PlayerCombat>()) PlayerShot(*combat);
  if (EnemyAI* ai = root->get_component<EnemyAI>()) EnemyShot(*ai);
}

void UnitAnimator::PlayerShot(PlayerCombat& combat) {
  const Weapon* weapon = combat.GetCurrentWeapon();
  if (!weapon) return;
  const engine::Vec3 at = ShotOrigin(combat.BulletSpawnPos, combat.weaponBone);
  engine::SceneObject* shot = CopyProjectile(ProjectileOf(weapon->weaponName), at);
  if (weapon->weaponName == "Gun") EjectShell();
  if (!shot) return;
  if (auto* projectile = shot->get_component<Projectile>()) {
    projectile->direction = combat.currentDirection;
    projectile->SetDamage(weapon->damageObject);
  }
}

void UnitAnimator::EnemyShot(EnemyAI& ai) {
  const Weapon* weapon = ai.GetCurrentWeapon();
  if (!weapon) return;
  engine::SceneObject* shot = nullptr;
  if (ai.isBoss) {
    // The boss's stone shot.
    if (weapon->weaponName != "Rock") return;
    shot = CopyProjectile(kBossStoneShot, ShotOrigin(ai.BulletSpawnPos, {}));
  } else if (weapon->weaponName == "Knife") {
    // A knife thrower's knife leaves its hand.
    shot = CopyProjectile(kKnifeShot, ShotOrigin(ai.BulletSpawnPos, ai.weaponBone));
  }
  auto* projectile = shot ? shot->get_component<Projectile>() : nullptr;
  if (!projectile) return;
  // The boss's shot flies the way its template says; one that says nothing flies at the player.
  if (!ai.isBoss || sign_of(projectile->direction) == 0)
    projectile->direction = ai.currentDirection;
  projectile->SetDamage(weapon->damageObject);
}

engine::SceneObject* UnitAnimator::CopyProjectile(std::string_view template_name, engine::Vec3 at) {
  if (template_name.empty()) return nullptr;
  const engine::SceneObject* prototype = engine().template_prototype(template_name);
  if (!prototype) {
    engine().log().once(engine::LogLevel::kWarning,
                        "no projectile template '" + std::string(template_name) + "'");
    return nullptr;
  }
  return engine().instantiate(*prototype, at, engine::Quat::identity());
}

engine::Vec3 UnitAnimator::ShotOrigin(const engine::ObjectRef& spawn_point,
                                      const engine::ObjectRef& hand) const {
  const engine::SceneObject* held = hand.get();
  if (const auto* marker = held ? held->get_component_in_children<ProjectileSpawnPos>() : nullptr) {
    return marker->object().position();
  }
  if (const engine::SceneObject* point = spawn_point.get()) return point->position();
  if (held) return held->position();
  return object().position() + engine::Vec3::up() * kChestHeight;
}

void UnitAnimator::EjectShell() {
  const engine::SceneObject* shell = Sherll.get();
  const engine::SceneObject* port = ShellSpawnPos.get();
  if (!shell || !port) return;
  engine::SceneObject* copy = engine().instantiate(*shell, port->position(), port->rotation());
  engine::Random& random = engine().random();
  const float r = static_cast<float>(random.range_inclusive(15, 19));
  if (auto* body = copy->get_component<engine::Rigidbody>()) {
    body->add_force(port->right() * (r * r));
    body->add_torque(random.rotation().euler_angles() * r);
  }
  engine().destroy(*copy, kShellLifeTime);
}

}  // namespace game
