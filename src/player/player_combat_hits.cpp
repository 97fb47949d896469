// PlayerCombat, second half: the hit window of an attack, the air-attack hit loop, and the
// target queries the input rules ask before choosing an attack.

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/ui/ui_graphic.h"
#include "player/player_combat.h"
#include "player/ui_joystick.h"
#include "units/cam_shake.h"
#include "units/enemy_target.h"

namespace game {
namespace {

const IEnemyTarget* TargetOf(const engine::SceneObject& enemy) {
  return enemy.get_component<IEnemyTarget>();
}

IDamagable* DamagableOf(const engine::SceneObject& o) {
  return o.get_component<IDamagable>();
}

}  // namespace

// The box's centre is collHeight above the fighter and collDistance to the side given by the sign
// of d. CollSize and hitZRange are full lengths while the box query takes half lengths, so a
// CollSize of 1.2 reaches 0.6 each way from the centre. Without a physics system the result is
// empty, which callers treat as a miss.
std::vector<engine::Collider*> PlayerCombat::HitBoxColliders(const DamageObject& record,
                                                             DIRECTION d) {
  engine::PhysicsSystem* physics = engine().system<engine::PhysicsSystem>();
  if (!physics) return {};
  const engine::Vec3 centre =
      object().position() + engine::Vec3::up() * record.collHeight +
      engine::Vec3::right() * (record.collDistance * static_cast<float>(sign_of(d)));
  const engine::Vec3 half{record.CollSize * 0.5f, record.CollSize * 0.5f, hitZRange * 0.5f};
  // Targets moved by code since the last step are found where they are now.
  physics->sync_transforms();
  return physics->overlap_box(centre, half, engine::Quat::identity(), HitLayerMask);
}

void PlayerCombat::CheckForHit() {
  if (!lastAttack) return;
  // For a weapon attack lastAttack points into currentWeapon, and DropCurrentWeapon clears it, so
  // the pointer has to be tested in every hit window. The box uses the direction stored when the
  // attack began, so turning during the swing does not move it.
  DamageObject& attack = *lastAttack;
  int hits = 0;
  for (engine::Collider* c : HitBoxColliders(attack, lastAttackDirection)) {
    // A unit with several colliders in the box is hit once per collider; its own hit
    // threshold filters the repeats.
    if (IDamagable* victim = DamagableOf(c->object())) {
      victim->Hit(attack);
      targetHit = true;
      ++hits;
    }
  }
  if (hits > 0) {
    // One window wears a weapon once, however many it hit.
    if (lastAttackInput == "WeaponAttack" && currentWeapon) currentWeapon->onHitSomething();
    return;
  }
  // A miss gives back the stick and lets the fighter be hit again; after a hit both are left as
  // they are.
  FreeJoystick();
  Can_Get_Hit = true;
  targetHit = false;
  if (attack.animTrigger == "GrabCombo" || attack.animTrigger == "GRABCOMBOGRAB") {
    // A grab that caught nobody lets go at once.
    FreeJoystick();
    SetState(IDLE);
    AnimTrigger("idle_riaz");
  }
}

void PlayerCombat::FreeJoystick() {
  engine::SceneObject* stick_object = Joystick.get();
  if (UIJoystick* stick = stick_object ? stick_object->get_component<UIJoystick>() : nullptr) {
    stick->Release();
  }
}

// Runs beside the jump kick and tests the box each frame, unlike CheckForHit, which tests once per
// call. It ends when the state leaves JUMPKICK, as it does when PlayerMovement::Land sets LAND.
// The box follows currentDirection as it is in that frame.
engine::Routine PlayerCombat::AirAttackHits() {
  AnimBool("JumpKickActive", true);
  // Lasts for the whole kick, so that an object overlapped for twenty frames takes one hit instead
  // of twenty. It holds references because its entries outlive a frame.
  std::vector<engine::ObjectRef> already_hit;
  co_await engine::wait_seconds(0.1);
  while (CurrentState() == JUMPKICK && lastAttack) {
    for (engine::Collider* c : HitBoxColliders(*lastAttack, currentDirection)) {
      engine::SceneObject& target = c->object();
      if (std::find(already_hit.begin(), already_hit.end(), &target) != already_hit.end()) {
        continue;
      }
      // Listed before the damage test, so objects that cannot be damaged are skipped in later
      // frames too.
      already_hit.push_back(target.ref());
      if (IDamagable* victim = DamagableOf(target)) {
        victim->Hit(*lastAttack);
        CamShake::ShakeMainCamera(engine(), 0.1f);
      }
    }
    co_await engine::next_frame();
  }
}

// Left looks toward larger x: a fighter at x = 2 facing Left faces an enemy at x = 5. Equal x
// counts as not facing, whichever way the fighter looks.
bool PlayerCombat::isFacingTarget(const engine::SceneObject& g) const {
  const float gx = g.position().x, px = object().position().x;
  return (gx > px && currentDirection == DIRECTION::Left) ||
         (gx < px && currentDirection == DIRECTION::Right);
}

std::vector<engine::SceneObject*> PlayerCombat::TaggedEnemies() const {
  return engine().find_all_with_tag("Enemy");
}

bool PlayerCombat::NearbyEnemyDown() {
  const engine::SceneObject* nearest = nullptr;
  float nearest_distance = std::numeric_limits<float>::infinity();
  for (engine::SceneObject* enemy : TaggedEnemies()) {
    if (!TargetOf(*enemy) || !isFacingTarget(*enemy)) continue;
    const float d = (enemy->position() - object().position()).length();
    if (d < GroundAttackDistance && d < nearest_distance) {
      nearest = enemy;
      nearest_distance = d;
    }
  }
  // The enemy nearest in front decides, even when another lies down farther away.
  return nearest && TargetOf(*nearest)->TargetState() == KNOCKDOWNGROUNDED;
}

// Returns 1 when a run strike may start, otherwise 0. The first enemy in tag order that is
// visible, looks the other way from the fighter and stands closer than kRunStrikeMaxDistance in x
// settles the answer; enemies farther off are passed over. Depth does not count.
int PlayerCombat::Give_Dist_From_Front_Enemy() {
  const float px = object().position().x;
  for (engine::SceneObject* enemy : TaggedEnemies()) {
    const IEnemyTarget* target = TargetOf(*enemy);
    if (!target || !target->TargetVisible() || target->TargetDirection() == currentDirection) {
      continue;
    }
    const float dx = std::abs(enemy->position().x - px);
    if (dx > kRunStrikeMinDistance && dx < kRunStrikeMaxDistance) {
      const UNITSTATE s = target->TargetState();
      if (s == KNOCKDOWN || s == KNOCKDOWNGROUNDED || s == STANDUP || !target->TargetEngages()) {
        return 0;
      }
      // The strike's cinematic runs on its own: the buttons wait until it is over.
      SetButtonsTakeTouches(false);
      return 1;
    }
    if (dx <= kRunStrikeMinDistance) return 0;
  }
  return 0;
}

void PlayerCombat::SetButtonsTakeTouches(bool take) {
  for (const engine::ObjectRef& button : {Button_HIT, dEFEND_bTN}) {
    if (engine::SceneObject* o = button.get()) {
      for (engine::UiGraphic* g : o->get_components<engine::UiGraphic>()) {
        g->raycast_target = take;
      }
    }
  }
}

// The count is taken before any other test, so a dead object still tagged "Enemy" beside a living
// one makes this false.
bool PlayerCombat::IS_One_Enemy() {
  const std::vector<engine::SceneObject*> enemies = TaggedEnemies();
  if (enemies.size() != 1) return false;
  const IEnemyTarget* target = TargetOf(*enemies.front());
  return target && !target->TargetIsDead() && target->TargetVisible() &&
         target->TargetState() == WALK;
}

// True when at least two entries are given and no target among them looks the same way as the
// fighter. Facing Left, two enemies facing Right give true, and one facing Left makes it false.
// Null entries and objects without a target component add to the count but cannot veto.
bool PlayerCombat::Active_EnemiesMorethanONE(
    const std::vector<engine::SceneObject*>& enemies) const {
  if (enemies.size() <= 1) return false;
  for (const engine::SceneObject* enemy : enemies) {
    const IEnemyTarget* target = enemy ? TargetOf(*enemy) : nullptr;
    if (target && target->TargetDirection() == currentDirection) return false;
  }
  return true;
}

}  // namespace game
