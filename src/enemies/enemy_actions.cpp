/*
 * Moves an enemy and carries out its attacks on behalf of a brain that decides when. The walking
 * methods pick a direction, WalkIfClear probes the ground and walls, Move queues a velocity, and
 * OnFixedUpdate hands it to the body. An attack runs through lastAttack: ATTACK or Throw_Weapon
 * sets it and schedules Ready, CheckForHit applies it to whatever stands in the hit box, and Ready
 * returns the enemy to idle. enemyState ties the two together, since Move refuses to move in the
 * listed states. OnStart has to run first, because it finds the components and builds the hit
 * mask.
 */
#include "enemies/enemy_actions.h"

#include <algorithm>
#include <cmath>

#include "enemies/enemy_ai.h"
#include "enemies/enemy_manager.h"
#include "engine/core/engine.h"
#include "engine/data/asset_library.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "player/player_combat.h"
#include "player/player_movement.h"
#include "units/global_audio_player.h"

namespace game {
namespace {

struct EnemyEvents {
  UnitEventHandler OnUnitDestroy;
};

constexpr float kRadiansToDegrees = 57.29578f;

// A unit facing `dir` looks along world forward times -dir (Right looks along +z).
engine::Vec3 FacingVector(DIRECTION dir) {
  return engine::Vec3::forward() * static_cast<float>(-sign_of(dir));
}

}  // namespace

void EnemyActions::bind(engine::TypeBuilder<EnemyActions>& type) {
  BindHitReactions(type);
  type.field("target", &EnemyActions::target, "whom it fights; the \"Player\" object by default")
      .field("animator", &EnemyActions::animator, "the model's facade; found in children")
      .field("GFX", &EnemyActions::GFX, "the model child")
      .field("rb", &EnemyActions::rb, "the root's body; found on start")
      .field("capsule", &EnemyActions::capsule, "sizes the ground, wall and cliff probes")
      .field("AttackList", &EnemyActions::AttackList, "the attacks, in order")
      .field("PickRandomAttack", &EnemyActions::PickRandomAttack)
      .field("hitZRange", &EnemyActions::hitZRange, "depth of the hit box")
      .field("defendChance", &EnemyActions::defendChance, "percent of blocked hits")
      .field("hitRecoveryTime", &EnemyActions::hitRecoveryTime)
      .field("standUpTime", &EnemyActions::standUpTime)
      .field("canDefendDuringAttack", &EnemyActions::canDefendDuringAttack)
      .field("AttackPlayerAirborne", &EnemyActions::AttackPlayerAirborne)
      .field("AttackCounter", &EnemyActions::AttackCounter)
      .field("canHitEnemies", &EnemyActions::canHitEnemies)
      .field("canHitDestroyableObjects", &EnemyActions::canHitDestroyableObjects)
      .field("lastAttackTime", &EnemyActions::lastAttackTime)
      .field("pickARandomName", &EnemyActions::pickARandomName)
      .field("enemyNamesList", &EnemyActions::enemyNamesList, "text file, one name per line")
      .field("enemyName", &EnemyActions::enemyName, "shown on the health bar")
      .field("attackRangeDistance", &EnemyActions::attackRangeDistance)
      .field("closeRangeDistance", &EnemyActions::closeRangeDistance)
      .field("midRangeDistance", &EnemyActions::midRangeDistance)
      .field("farRangeDistance", &EnemyActions::farRangeDistance)
      .field("RangeMarging", &EnemyActions::RangeMarging)
      .field("walkSpeed", &EnemyActions::walkSpeed, "units/s")
      .field("walkBackwardSpeed", &EnemyActions::walkBackwardSpeed, "units/s")
      .field("sightDistance", &EnemyActions::sightDistance)
      .field("attackInterval", &EnemyActions::attackInterval, "least seconds between attacks")
      .field("rotationSpeed", &EnemyActions::rotationSpeed, "radians/s")
      .field("lookaheadDistance", &EnemyActions::lookaheadDistance)
      .field("ignoreCliffs", &EnemyActions::ignoreCliffs)
      .field("KnockdownTimeout", &EnemyActions::KnockdownTimeout)
      .field("KnockdownUpForce", &EnemyActions::KnockdownUpForce)
      .field("KnockbackForce", &EnemyActions::KnockbackForce)
      .field("HitLayerMask", &EnemyActions::HitLayerMask, "computed on start")
      .field("CollisionLayer", &EnemyActions::CollisionLayer, "layers of ground and walls")
      .field("randomizeValues", &EnemyActions::randomizeValues)
      .field("zSpreadMultiplier", &EnemyActions::zSpreadMultiplier)
      .field("range", &EnemyActions::range)
      .field("enemyTactic", &EnemyActions::enemyTactic)
      .field("enemyState", &EnemyActions::enemyState)
      .field("currentDirection", &EnemyActions::currentDirection)
      .field("targetSpotted", &EnemyActions::targetSpotted)
      .field("isDead", &EnemyActions::isDead)
      .field("Picked_Item", &EnemyActions::Picked_Item)
      .field("NoMovementStates", &EnemyActions::NoMovementStates, "states in which it stands")
      .field("HitableStates", &EnemyActions::HitableStates, "states in which hits count")
      .field("ZSpread", &EnemyActions::ZSpread)
      .field("defendableStates", &EnemyActions::defendableStates)
      .field("Min_Distance_For_KnockDown", &EnemyActions::Min_Distance_For_KnockDown)
      .field("Allowed_Grab", &EnemyActions::Allowed_Grab)
      .field("Min_Distance_To_MoveBack", &EnemyActions::Min_Distance_To_MoveBack)
      .field("hitKnockDownResetTime", &EnemyActions::hitKnockDownResetTime)
      .field("KnockDownHits", &EnemyActions::KnockDownHits)
      .operation("Walk_Backward", &EnemyActions::Walk_Backward)
      .operation("TurnToDir", &EnemyActions::TurnToDir)
      .operation("LookAtTarget", &EnemyActions::LookAtTarget)
      .operation("ATTACK", &EnemyActions::ATTACK)
      .operation("CheckForHit", &EnemyActions::CheckForHit)
      .operation("Ready", &EnemyActions::Ready)
      .operation("Throw_Weapon", &EnemyActions::Throw_Weapon)
      .operation("Enable_Enemies", &EnemyActions::Enable_Enemies)
      .operation("destroyCurrentWeapon", &EnemyActions::destroyCurrentWeapon)
      .operation("DestroyUnit", &EnemyActions::DestroyUnit);
}

UnitEventHandler& EnemyActions::OnUnitDestroy(engine::Engine& engine) {
  return engine.statics<EnemyEvents>().OnUnitDestroy;
}

void EnemyActions::OnStart() {
  if (!animator) animator = object().get_component_in_children<UnitAnimator>(true);
  if (!GFX) {
    // The model is taken from the animator's object, so the animator has to be resolved first.
    if (UnitAnimator* a = animator.get()) GFX = a->object().ref();
  }
  if (!rb) rb = object().get_component<engine::Rigidbody>();
  if (!capsule) capsule = object().get_component<engine::CapsuleCollider>();
  // The HUD controller is found by its tag; its joystick is wired by the HUD once it exists.
  if (engine::SceneObject* gui = engine().find_with_tag("ingamegui")) ingameguiScript = gui->ref();
  // A drawn name replaces the authored one, even when the draw comes back empty.
  if (pickARandomName) enemyName = GetRandomName();
  if (!target) {
    if (engine::SceneObject* player = engine().find_with_tag("Player")) target = player->ref();
  }
  EnemyManager::of(engine()).getActiveEnemies();
  // The membership test keeps the state from being listed twice when it was already authored.
  if (canDefendDuringAttack && !InList(defendableStates, game::ATTACK)) {
    defendableStates.push_back(game::ATTACK);
  }
  const engine::LayerTable& layers = engine().layers();
  // Built from scratch here, so an authored mask is overwritten; the two flags below only add
  // layers to the player's.
  HitLayerMask = engine::LayerMask::of(layers.layer_by_name("Player"));
  if (canHitEnemies)
    HitLayerMask = HitLayerMask | engine::LayerMask::of(layers.layer_by_name("Enemy"));
  if (canHitDestroyableObjects) {
    HitLayerMask = HitLayerMask | engine::LayerMask::of(layers.layer_by_name("DestroyableObject"));
  }
}

// Scales the values in place, so a second call would compound on the first. An attackInterval of
// 1.2 ends up between 0.84 and 1.8, while a value of 0, such as the default KnockdownTimeout,
// stays 0.
void EnemyActions::SetRandomValues() {
  engine::Random& random = engine().random();
  walkSpeed *= random.range(0.8f, 1.2f);
  walkBackwardSpeed *= random.range(0.8f, 1.2f);
  attackInterval *= random.range(0.7f, 1.5f);
  KnockdownTimeout *= random.range(0.7f, 1.5f);
  KnockdownUpForce *= random.range(0.8f, 1.2f);
  KnockbackForce *= random.range(0.7f, 1.5f);
}

std::string EnemyActions::GetRandomName() {
  std::optional<std::string> text;
  if (!enemyNamesList.empty() && engine().assets())
    text = engine().assets()->read_text(enemyNamesList);
  if (!text) {
    engine().log().write(engine::LogLevel::kWarning,
                         "no list of names was found, please create 'EnemyNames.txt' that "
                         "contains a list of enemy names and put it in the 'Resources' folder.");
    return "";
  }
  // Starts with one line, so there is something to draw from even in an empty text. Both break
  // characters split, so "Ann\r\nBob" becomes "Ann", "" and "Bob".
  std::vector<std::string> lines(1);
  for (char c : *text) {
    if (c == '\r' || c == '\n') {
      lines.emplace_back();
    } else {
      lines.back() += c;
    }
  }
  std::string name;
  // Blank lines are drawn like the others and then rejected. The limit of 100 draws ends the loop
  // for a file of nothing but blank lines, and the name then stays empty.
  for (int pick = 0; pick < 100 && name.empty(); ++pick) {
    name = lines[static_cast<size_t>(
        engine().random().range_exclusive(0, static_cast<int>(lines.size())))];
  }
  return name;
}

void EnemyActions::OnFixedUpdate() {
  // A queued velocity is applied once. On steps without a new request the body keeps whatever
  // velocity the physics gave it, and of several requests before one step the last wins.
  if (!updateVelocity) return;
  if (engine::Rigidbody* body = rb.get()) body->set_velocity(fixedVelocity);
  updateVelocity = false;
}

// Queues the velocity as given, without the state check in Move, so a knockdown flight can move a
// body that may not walk.
void EnemyActions::SetVelocity(engine::Vec3 velocity) {
  fixedVelocity = velocity;
  updateVelocity = true;
}

void EnemyActions::OnLateUpdate() {
  // Attack lunges authored in the clips move the model; the whole enemy follows it.
  UnitAnimator* a = animator.get();
  const engine::Animator* controller = a ? a->animator.get() : nullptr;
  engine::SceneObject* model = GFX.get();
  if (!controller || !controller->apply_root_motion || !model) return;
  const engine::Vec3 offset = model->local_position();
  if (offset == engine::Vec3::zero()) return;
  // The offset is taken off the model before it is added to the root; left in place, it would be
  // added again on the next frame.
  model->set_local_position(engine::Vec3::zero());
  // The same sign as the player's: both models are turned the same way in their roots.
  object().set_position(object().position() +
                        offset * static_cast<float>(-sign_of(currentDirection)));
}

void EnemyActions::Move(engine::Vec3 vector, float speed) {
  if (InList(NoMovementStates, enemyState)) {
    // Clears the vertical part too, so a body in one of these states is also stopped in its fall
    // for that step.
    fixedVelocity = engine::Vec3::zero();
  } else {
    const engine::Rigidbody* body = rb.get();
    const engine::PhysicsSystem* physics = engine().system<engine::PhysicsSystem>();
    // Setting the velocity replaces all three components, so the fall has to be carried over by
    // hand. With gravity at -10 and a step of 0.02 s, a body falling at -1 is queued at -1.2.
    const float vertical = body ? body->velocity().y : 0.0f;
    const float gravity_step =
        physics ? physics->gravity().y * static_cast<float>(engine().time().fixed_delta_time())
                : 0.0f;
    fixedVelocity = {vector.x * speed, vertical + gravity_step, vector.z * speed};
  }
  updateVelocity = true;
}

// Keeps the enemy in a band in front of the target, judged by the stored distance, which is not
// measured here. With a range of 2 and a margin of 1 it walks in at 2.5, stands at 1.5 and backs
// off at 0.8.
void EnemyActions::WalkTo(float proximityRange, float movementMargin) {
  engine::SceneObject* t = target.get();
  LookAtTarget(t);
  // The state comes before the steps below because Move checks it: left in ATTACK or HIT, for
  // example, the enemy would not move. It also overwrites any state, so call this only when the
  // enemy is free to act.
  SetState(WALK);
  if (!t) {
    Stop();
    return;
  }
  // An engaging enemy may stand off in depth by no more than its attack range: a ZSpread of 3 with
  // a range of 1.4 becomes 1.4, and a negative one becomes 0. The inner max keeps the upper bound
  // from falling below the lower, which std::clamp does not allow.
  const float spread = enemyTactic == ENEMYTACTIC::ENGAGE
                           ? std::clamp(ZSpread, 0.0f, std::max(0.0f, attackRangeDistance))
                           : ZSpread;
  // The spread is added to the enemy's own position, so d.z reaches 0 when the enemy stands that
  // far below the target's z, not level with it.
  const engine::Vec3 d = t->position() - (object().position() + engine::Vec3{0, 0, spread});
  if (distance >= proximityRange) {
    moveDirection = {d.x, 0, d.z};
    WalkIfClear(moveDirection, walkSpeed, 1);
    return;
  }
  if (distance <= proximityRange - movementMargin) {
    // Backs off along x alone, so the enemy keeps its depth while it makes room.
    moveDirection = {-d.x, 0, 0};
    WalkIfClear(moveDirection, walkBackwardSpeed, -1);
    return;
  }
  Stop();  // inside the band: hold the position
}

void EnemyActions::Walk_Backward() {
  SetState(WALK);
  const engine::SceneObject* t = target.get();
  if (!t) return;
  // Points from the target to the enemy. With both at the same x the direction is zero, and
  // WalkIfClear stops instead of normalizing it.
  moveDirection = {object().position().x - t->position().x, 0, 0};
  WalkIfClear(moveDirection, walkBackwardSpeed, -1);
}

// The probes read moveDirection, not the parameter, so callers must store the direction there
// before calling.
void EnemyActions::WalkIfClear(engine::Vec3 direction, float speed, float speed_sign) {
  const bool grounded = IsGrounded();
  const bool cliff = PitfallSpotted();  // always looked for: the AI reads it afterwards
  // The wall ahead only matters to a step that could otherwise be taken.
  const bool blocked = !grounded || cliff || direction.sqr_length() == 0 || WallSpotted();
  if (blocked) {
    Stop();
    return;
  }
  Move(direction.normalized(), speed);
  // Uses the speed the body has now, as the velocity just queued reaches it only at the next
  // physics step. The sign tells the animator forward from backward.
  AnimFloat("MovementSpeed", speed_sign * BodySpeed());
}

void EnemyActions::Stop() {
  // Outside the no-movement states this halts only x and z; Move still carries the vertical speed,
  // so a stopped enemy goes on falling.
  Move(engine::Vec3::zero(), 0);
  AnimFloat("MovementSpeed", 0);
}

bool EnemyActions::IsGrounded() {
  engine::PhysicsSystem* physics = engine().system<engine::PhysicsSystem>();
  const engine::CapsuleCollider* c = capsule.get();
  // Without physics or a capsule the enemy counts as not grounded, which makes WalkIfClear hold it
  // still.
  if (!physics || !c) return isGrounded = false;
  const engine::ColliderBounds bounds = c->bounds();
  // The lower end sits 0.1 above the collider's bottom, and the radius reaches on from there: a
  // radius of 0.3 tests 0.2 below the feet, so slight gaps still count as ground.
  const engine::Vec3 bottom = bounds.center - engine::Vec3{0, bounds.extents.y - 0.1f, 0};
  return isGrounded = physics->check_capsule(bounds.center, bottom, c->radius(), CollisionLayer);
}

bool EnemyActions::WallSpotted() {
  engine::PhysicsSystem* physics = engine().system<engine::PhysicsSystem>();
  const engine::CapsuleCollider* c = capsule.get();
  if (!physics || !c) return wallspotted = false;
  const engine::Vec3 ahead =
      moveDirection.sqr_length() > 0 ? moveDirection.normalized() : engine::Vec3::zero();
  // With a lookaheadDistance of 0, the default, or no direction, the sphere stays on the
  // collider's own centre and reports only walls within its radius.
  const engine::Vec3 centre = object().position() + c->center() + ahead * lookaheadDistance;
  return wallspotted = !physics->overlap_sphere(centre, c->radius(), CollisionLayer).empty();
}

bool EnemyActions::PitfallSpotted() {
  if (ignoreCliffs) return cliffSpotted = false;
  engine::PhysicsSystem* physics = engine().system<engine::PhysicsSystem>();
  const engine::CapsuleCollider* c = capsule.get();
  if (!physics || !c) return cliffSpotted = false;
  // Only the x share of the movement shifts the probe. An enemy walking purely in depth looks
  // straight down from where it stands.
  const float ahead_x = moveDirection.sqr_length() > 0 ? moveDirection.normalized().x : 0.0f;
  // The ray starts 0.3 above the root and is 1 long, so ground up to 0.7 below the root is found
  // and a deeper drop counts as a cliff. With a radius of 0.3 and a lookahead of 0.2, a walk along
  // +x probes 0.5 ahead.
  const engine::Vec3 origin = object().position() + engine::Vec3{0, 0.3f, 0} +
                              engine::Vec3::right() * ((c->radius() + lookaheadDistance) * ahead_x);
  return cliffSpotted =
             !physics->raycast(origin, engine::Vec3{0, -1, 0}, 1.0f, CollisionLayer).has_value();
}

void EnemyActions::TurnToDir(DIRECTION dir) {
  // Also turns away the initial direction of 0, which has no facing vector to look along.
  if (dir != DIRECTION::Left && dir != DIRECTION::Right) return;
  const engine::Quat facing = engine::Quat::look_rotation(FacingVector(dir));
  // Body and object get the same rotation, so neither overwrites the other with an old one. The
  // turn is immediate, unlike the gradual one in LookAtTarget.
  if (engine::Rigidbody* body = rb.get()) body->set_rotation(facing);
  object().set_rotation(facing);
}

void EnemyActions::LookAtTarget(engine::SceneObject* _target) {
  if (!_target) return;
  // Right is the side of smaller x: an enemy at 5 with its target at 2 gets Right. An equal x
  // gives Left.
  currentDirection =
      _target->position().x < object().position().x ? DIRECTION::Right : DIRECTION::Left;
  if (UnitAnimator* a = animator.get()) a->SetDirection(currentDirection);
  // Limits the turn per call by the frame time, so the method is meant to be called every frame.
  // At 15 radians/s and a frame of 0.02 s it turns about 17 degrees; the direction itself has
  // already switched at once.
  const float max_degrees =
      rotationSpeed * static_cast<float>(engine().time().delta_time()) * kRadiansToDegrees;
  const engine::Quat wanted = engine::Quat::look_rotation(FacingVector(currentDirection));
  const engine::Quat turned =
      engine::Quat::rotate_towards(object().rotation(), wanted, max_degrees);
  if (engine::Rigidbody* body = rb.get()) body->set_rotation(turned);
  object().set_rotation(turned);
}

void EnemyActions::ATTACK() {
  engine::SceneObject* t = target.get();
  if (!AttackPlayerAirborne && t) {
    const PlayerMovement* movement = t->get_component<PlayerMovement>();
    // Returns before anything is changed, so neither the attack time nor the counter moves and the
    // attack can be tried again later.
    if (movement && movement->jumpInProgress) return;
  }
  if (AttackList.empty()) {
    engine().log().once(engine::LogLevel::kWarning,
                        "enemy '" + object().name() + "' has no attacks in its AttackList");
    return;
  }
  // Set before Move, which then queues a full stop as long as ATTACK is among the no-movement
  // states.
  SetState(game::ATTACK);
  Move(engine::Vec3::zero(), 0);
  LookAtTarget(t);
  // LookAtTarget has chosen the side but turned only part of the way; this completes the turn, so
  // the enemy strikes facing its target.
  TurnToDir(currentDirection);
  const int last = static_cast<int>(AttackList.size()) - 1;
  // The last entry is kept for scripted use and never drawn.
  if (PickRandomAttack) AttackCounter = engine().random().range_inclusive(0, std::max(0, last - 1));
  // With four entries the draw above gives 0 to 2, and with one entry 0. The clamp then covers an
  // authored counter beyond the end of the list.
  AttackCounter = std::clamp(AttackCounter, 0, last);
  DamageObject& attack = AttackList[static_cast<size_t>(AttackCounter)];
  // Up close, a blow that would not knock down is made to. The change is written into the list
  // entry itself, and Hard_Knockdown records that Ready has to take it back. At the default
  // distance of 0 this never applies.
  if (t && std::fabs(t->position().x - object().position().x) < Min_Distance_For_KnockDown &&
      !attack.knockDown) {
    attack.knockDown = true;
    Hard_Knockdown = true;
  }
  AnimTrigger(attack.animTrigger);
  // A boss throws its double strike: its fourth attack plays along.
  if (IsBoss() && AttackList.size() >= 4) AnimTrigger(AttackList[3].animTrigger);
  // Points into AttackList, so CheckForHit and Ready work on the same record that was just
  // changed.
  lastAttack = &attack;
  attack.inflictor = object().ref();
  lastAttackTime = Now();
  // In sequence, three attacks run 0, 1, 2 and then 0 again, including the last entry that the
  // random draw leaves out.
  if (!PickRandomAttack) AttackCounter = AttackCounter >= last ? 0 : AttackCounter + 1;
  invoke("Ready", attack.duration);
}

void EnemyActions::CheckForHit() {
  if (!lastAttack) return;
  engine::PhysicsSystem* physics = engine().system<engine::PhysicsSystem>();
  if (!physics) return;
  DamageObject& attack = *lastAttack;
  // The box lies on the side the enemy faces: facing Right at x 5 with a collDistance of 1, its
  // centre is at x 4.
  const engine::Vec3 centre =
      object().position() + engine::Vec3::up() * attack.collHeight +
      engine::Vec3::right() * (attack.collDistance * static_cast<float>(sign_of(currentDirection)));
  // Half sizes: a CollSize of 1 and a hitZRange of 2 give a box 1 wide, 1 high and 2 deep.
  const engine::Vec3 half{attack.CollSize * 0.5f, attack.CollSize * 0.5f, hitZRange * 0.5f};
  // Positions may have been changed directly since the last physics step, as OnLateUpdate does,
  // and the query must see the colliders where their objects are now.
  physics->sync_transforms();
  for (engine::Collider* c :
       physics->overlap_box(centre, half, engine::Quat::identity(), HitLayerMask)) {
    // A taker with several colliders in the box is hit once per collider.
    IDamagable* victim = c->object().get_component<IDamagable>();
    // When enemies can be hit, the attacker's own layer is in the mask, so its own colliders have
    // to be skipped.
    if (!victim || c->object().get_component<EnemyActions>() == this) continue;
    victim->Hit(attack);
  }
}

void EnemyActions::Ready() {
  // A body in the air, on the ground or dead has its own way back, or none: the exit notice of
  // an interrupted clip or the tick of a paused AI must not stand it up.
  if (enemyState == KNOCKDOWN || enemyState == KNOCKDOWNGROUNDED || isDead) return;
  // Takes back the knockdown that ATTACK lent to the record, so the entry has its authored effect
  // again next time.
  if (Hard_Knockdown && lastAttack) lastAttack->knockDown = false;
  Hard_Knockdown = false;
  // The state changes before Stop, because Move would still treat the enemy as attacking and
  // cancel its fall as well.
  SetState(IDLE);
  AnimTrigger("Idle");
  Stop();
}

void EnemyActions::Throw_Weapon() {
  for (engine::SceneObject* enemy : engine().find_all_with_tag("Enemy")) {
    if (EnemyAI* ai = enemy->get_component<EnemyAI>()) ai->enableAI = false;
  }
  TurnToDir(currentDirection);
  lastAttackTime = Now();
  // Scheduled before the weapon is checked, so the enemies switched off above come back even when
  // there is nothing to throw.
  invoke("Enable_Enemies", 2.0);
  Weapon* weapon = CarriedWeapon();
  if (!weapon) return;
  DamageObject& attack = weapon->damageObject;
  lastAttack = &attack;
  attack.inflictor = object().ref();
  // The clip of the throw spawns the projectile.
  if (!attack.animTrigger.empty()) AnimTrigger(attack.animTrigger);
  if (!weapon->useSound.empty()) GlobalAudioPlayer::PlaySFX(engine(), weapon->useSound);
  invoke("Ready", attack.duration);
  if (weapon->DegeneratesOnUse()) {
    weapon->useWeapon();
    // Read after useWeapon, so the throw that leaves no uses also starts the removal, delayed by
    // the attack's duration.
    if (weapon->timesToUse == 0) {
      start_routine(destroyCurrentWeapon(attack.duration), "destroyCurrentWeapon");
    }
  }
}

void EnemyActions::Enable_Enemies() {
  for (engine::SceneObject* enemy : engine().find_all_with_tag("Enemy")) {
    if (EnemyAI* ai = enemy->get_component<EnemyAI>()) ai->enableAI = true;
  }
}

engine::Routine EnemyActions::destroyCurrentWeapon(float delay) {
  co_await engine::wait_real_seconds(delay);
  // Fetched only after the wait, as the weapon may have been dropped in the meantime; there is
  // then nothing left to break.
  Weapon* weapon = CarriedWeapon();
  if (!weapon) co_return;
  if (weapon->DegeneratesOnUse() && !weapon->breakSound.empty()) {
    GlobalAudioPlayer::PlaySFX(engine(), weapon->breakSound);
  }
  weapon->BreakWeapon();
  if (engine::SceneObject* hand = weapon->HandCopy()) engine().destroy(*hand);
  // The record goes with the weapon.
  if (lastAttack == &weapon->damageObject) lastAttack = nullptr;
  // Comes last because the sound, the hand copy and the lastAttack comparison all still need the
  // weapon.
  DropCarriedWeapon();
  Picked_Item = false;
}

void EnemyActions::DestroyUnit() {
  if (unitDestroyAnnounced_) return;
  // Set before the event goes out, so a listener that calls DestroyUnit again does not announce
  // the enemy twice.
  unitDestroyAnnounced_ = true;
  OnUnitDestroy(engine()).invoke(&object());
}

float EnemyActions::Now() const {
  return static_cast<float>(engine().time().time());
}

bool EnemyActions::InList(const std::vector<UNITSTATE>& list, UNITSTATE state) const {
  return std::find(list.begin(), list.end(), state) != list.end();
}

void EnemyActions::AnimTrigger(const std::string& name) {
  // Without an animator the call does nothing, so an enemy with no model still walks and attacks.
  if (UnitAnimator* a = animator.get()) a->SetAnimatorTrigger(name);
}

void EnemyActions::AnimFloat(const std::string& name, float value) {
  if (UnitAnimator* a = animator.get()) a->SetAnimatorFloat(name, value);
}

float EnemyActions::BodySpeed() const {
  const engine::Rigidbody* body = rb.get();
  // The full length of the velocity, so falling counts towards the walking animation's speed;
  // without a body it is 0.
  return body ? body->velocity().length() : 0.0f;
}

}  // namespace game
