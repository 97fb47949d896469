// PlayerCombat, third half: what happens when the fighter is attacked. Blocking while the
// defend control is held, the hit reaction, the knockdown after repeated or heavy blows (flight,
// fall, landing, lying, getting up), death and the lost level, and walking a cornering enemy
// past the fighter along the wall so that the fighter is not pinned between two attackers.

#include <algorithm>

#include "enemies/enemy_ai.h"
#include "enemies/enemy_manager.h"
#include "engine/core/engine.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/physics_types.h"
#include "player/player_combat.h"
#include "player/player_movement.h"
#include "units/cam_shake.h"
#include "units/global_audio_player.h"
#include "units/health_system.h"
#include "units/hit_flash.h"
#include "units/hit_impact.h"
#include "units/knockdown_flight.h"

namespace game {
namespace {

// The push of an ordinary hit reaction.
constexpr float kHitPushForce = 1.5f;
// One strong shake when the fighter is knocked down.
constexpr float kKnockdownShake = 1.0f;
// Within this distance of its wall mark an enemy walked past the fighter is handed back.
constexpr float kWallMarkReach = 0.2f;

}  // namespace

// Binds the defence fields and operations by name. Death depends on "make_game_fail" being
// reachable this way, since it schedules that method by its string name.
void PlayerCombat::BindDefence(engine::TypeBuilder<PlayerCombat>& type) {
  type.field("blockAttacksFromBehind", &PlayerCombat::blockAttacksFromBehind,
             "defending also blocks blows from behind")
      .field("hitRecoveryTime", &PlayerCombat::hitRecoveryTime, "seconds in a hit reaction")
      .field("hitThreshold", &PlayerCombat::hitThreshold, "minimum seconds between two hits")
      .field("hitKnockBackForce", &PlayerCombat::hitKnockBackForce, "push of a blocked blow")
      .field("knockdownHitCount", &PlayerCombat::knockdownHitCount,
             "hits within the reset time that knock down")
      .field("KnockdownTimeout", &PlayerCombat::KnockdownTimeout, "seconds lying down")
      .field("KnockdownUpForce", &PlayerCombat::KnockdownUpForce, "upward speed of a knockdown")
      .field("KnockbackForce", &PlayerCombat::KnockbackForce, "backward speed of a knockdown")
      .field("KnockdownStandUpTime", &PlayerCombat::KnockdownStandUpTime, "seconds getting up")
      .field("knockdownVoiceSFX", &PlayerCombat::knockdownVoiceSFX)
      .field("hitVoiceSFX", &PlayerCombat::hitVoiceSFX)
      .field("deathVoiceSFX", &PlayerCombat::deathVoiceSFX)
      .field("defenceHitSFX", &PlayerCombat::defenceHitSFX)
      .field("dropSFX", &PlayerCombat::dropSFX)
      .field("hitKnockDownResetTime", &PlayerCombat::hitKnockDownResetTime,
             "seconds within which hits count toward a knockdown")
      .field("offset", &PlayerCombat::offset, "extra reach when picking an enemy to walk past")
      .field("speed", &PlayerCombat::speed, "speed of an enemy walked past along the wall")
      .operation("Death", &PlayerCombat::Death)
      .operation("make_game_fail", &PlayerCombat::make_game_fail)
      .operation("Move_Enemy_Both_Sides", &PlayerCombat::Move_Enemy_Both_Sides);
}

// Meant to be called repeatedly while the control is held. Outside DefendStates it changes
// nothing, so letting go during a hit reaction is not seen here; Hit lowers the "Defend" flag
// itself for that reason.
void PlayerCombat::Defend(bool defend) {
  if (!InList(DefendStates)) return;
  AnimBool("Defend", defend);
  if (defend) {
    TurnToDir(currentDirection);
    // Stopped when the guard goes up; stopping it every frame would also swallow the push
    // back of a blocked blow.
    if (CurrentState() != DEFEND) SetVelocity(engine::Vec3::zero());
    // Set after the check above, which needs the old state to tell the guard going up from the
    // guard being held.
    SetState(DEFEND);
    AnimBool("Run", false);
  } else if (CurrentState() == DEFEND) {
    SetState(IDLE);
  }
}

// Sorts a blow into ignored, blocked, hit reaction or knockdown. The buttons and cameras are
// restored before the timing and state tests, so even a blow that is then ignored gives them back.
void PlayerCombat::Hit(DamageObject& d) {
  // A dead fighter takes no more blows: a late one would cancel the pending loss with the
  // fighter's other delayed calls, and the level would never end.
  if (isDead || !Can_Get_Hit) return;
  // Runs before this blow changes the state, so it finds HIT only when the fighter is still in the
  // reaction to an earlier blow.
  Move_Enemy_Both_Sides();
  SetButtonsTakeTouches(true);
  Disable_Cameras();
  if (CurrentState() == game::GRABCOMBO) return;
  const float now = static_cast<float>(engine().time().time());
  // With hitThreshold 0.2 and a last hit at 10.0, a blow at 10.1 is dropped and one at 10.3 goes
  // on. Only unblocked hits move LastHitTime, so a blocked blow does not start this pause.
  if ((hitBefore_ && now - LastHitTime < hitThreshold) || !InList(HitableStates)) return;
  // Drops the "Ready" left waiting by an earlier HitReaction, which would otherwise end the new
  // reaction too soon.
  cancel_invoke();
  CamShake::ShakeMainCamera(engine(), 0.1f);
  const engine::SceneObject* attacker = d.inflictor.get();
  const bool facing = attacker && isFacingTarget(*attacker);
  // A guard fails against a DefenceOverride blow, and against one from behind unless
  // blockAttacksFromBehind is set. An attacker that no longer exists counts as behind.
  if (CurrentState() == DEFEND && !d.DefenceOverride && (facing || blockAttacksFromBehind)) {
    Block(d);
    return;
  }
  AnimBool("Defend", false);
  // Must follow the threshold test, because it overwrites the LastHitTime which that test reads.
  UpdateHitCounter();
  if (UnitAnimator* a = animator.get()) a->ShowHitEffect();
  if (const float strength = BlowStrength(d); strength >= kFlashingBlow)
    HitFlash::Flash(object(), strength);
  if (HealthSystem* health = object().get_component<HealthSystem>()) {
    health->SubstractHealth(d.damage);
    // Going on would start a knockdown or queue "Ready" on a fighter whose routines and delayed
    // calls Death has just stopped.
    if (health->isDead()) return;  // the death broadcast has already run
  }
  // With knockdownHitCount 3, the first and second hits in a series give a reaction (1 and 2 are
  // below 3) and the third knocks down. A fighter off the ground, or a record with knockDown set,
  // skips the count.
  if (hitKnockDownCount < knockdownHitCount && IsGrounded() && !d.knockDown) {
    HitReaction(d);
  } else {
    KnockDown(d);
  }
}

// Costs no health and leaves the hit count and the DEFEND state alone. The push is negative for an
// attacker in front and positive for one behind or gone.
void PlayerCombat::Block(const DamageObject& d) {
  UnitAnimator* a = animator.get();
  if (a) a->ShowDefendEffect();
  PlayAboveHead(defenceHitSFX);
  const engine::SceneObject* attacker = d.inflictor.get();
  const bool facing = attacker && isFacingTarget(*attacker);
  if (a) a->AddForce(facing ? -hitKnockBackForce : hitKnockBackForce);
}

void PlayerCombat::HitReaction(const DamageObject& d) {
  AnimTrigger(engine().random().range_inclusive(1, 2) == 1 ? "Hit1" : "Hit2");
  // Stopped before the push is added, so that the stop does not swallow it.
  SetVelocity(engine::Vec3::zero());
  SetState(HIT);
  const engine::SceneObject* attacker = d.inflictor.get();
  const bool facing = attacker && isFacingTarget(*attacker);
  if (UnitAnimator* a = animator.get()) a->AddForce(facing ? -kHitPushForce : kHitPushForce);
  PlayAboveHead(d.hitSFX);
  PlayAboveHead(hitVoiceSFX);
  // Ends the reaction by name after hitRecoveryTime. A further accepted blow cancels this call
  // and, if it is another plain reaction, starts the time afresh.
  invoke("Ready", hitRecoveryTime);
}

// Clears the count so the next series starts from one, and stops a sequence still running so that
// two of them do not drive the same body.
void PlayerCombat::KnockDown(const DamageObject& d) {
  hitKnockDownCount = 0;
  CamShake::ShakeMainCamera(engine(), kKnockdownShake);
  stop_routine("KnockDownSequence");
  start_routine(KnockDownSequence(d.inflictor), "KnockDownSequence");
  PlayAboveHead(d.hitSFX);
  PlayAboveHead(knockdownVoiceSFX);
}

// The window runs from the previous hit, not from the first of the series. With a reset time of 2,
// hits at 10.0, 11.5 and 13.0 count 1, 2, 3, while a next one at 15.0 starts again at 1 because
// the gap is not below 2.
void PlayerCombat::UpdateHitCounter() {
  const float now = static_cast<float>(engine().time().time());
  const bool within = hitBefore_ && now - LastHitTime < static_cast<float>(hitKnockDownResetTime);
  hitKnockDownCount = within ? hitKnockDownCount + 1 : 1;
  LastHitTime = now;
  hitBefore_ = true;
}

// Casts a ray from the capsule's centre to 0.1 below its foot, so a half height of 0.9 gives a
// reach of 1.0. Only the environment layer counts, so standing on a unit is not ground. Without
// physics or a capsule the answer is false, which turns every unblocked hit into a knockdown.
bool PlayerCombat::IsGrounded() {
  engine::PhysicsSystem* physics = engine().system<engine::PhysicsSystem>();
  const auto* capsule = object().get_component<engine::CapsuleCollider>();
  if (!physics || !capsule) return false;
  const float half_height = capsule->bounds().extents.y;
  const engine::Vec3 from = object().position() + capsule->center();
  return physics
      ->raycast(from, engine::Vec3::down(), half_height + 0.1f,
                engine::LayerMask::of(EnvironmentLayer))
      .has_value();
}

// Runs the whole knockdown as one routine: flight, landing, slide, lying and getting up. KNOCKDOWN
// and STANDUP are not in the default HitableStates, so Hit ignores blows until the last line sets
// IDLE.
engine::Routine PlayerCombat::KnockDownSequence(engine::ObjectRef inflictor) {
  SetState(KNOCKDOWN);
  Move_Enemy_Both_Sides();
  if (UnitAnimator* a = animator.get()) a->stop_all_routines();  // pushes in progress
  co_await engine::next_fixed_step();

  // Looked up only after the wait, as the attacker may be gone by then; in that case the direction
  // falls back to Right.
  const engine::SceneObject* attacker = inflictor.get();
  const DIRECTION away_from = attacker && attacker->position().x > object().position().x
                                  ? DIRECTION::Left
                                  : DIRECTION::Right;
  // The combat facing, the body and the movement component all get the same direction, so that
  // none of them turns the fighter back during the flight.
  currentDirection = away_from;
  TurnToDir(away_from);
  if (PlayerMovement* movement = object().get_component<PlayerMovement>()) {
    movement->CancelJump();
    movement->SetDirection(away_from);
  }
  AnimTrigger("KnockDown_Up");

  const float side = static_cast<float>(sign_of(away_from));
  // The x speed takes the opposite sign to the new facing. With the defaults it is 4 in size, with
  // 5 upward and nothing in depth.
  co_await KnockdownFlight::Rise(*this, {KnockbackForce * -side, KnockdownUpForce, 0});
  AnimTrigger("KnockDown_Down");
  co_await KnockdownFlight::Fall(*this);

  AnimTrigger("KnockDown_End");
  CamShake::ShakeMainCamera(engine(), 0.3f);
  if (UnitAnimator* a = animator.get()) a->ShowDustEffectLand();
  if (!dropSFX.empty())
    GlobalAudioPlayer::PlaySFXAtPosition(engine(), dropSFX, object().position());
  // The body slides out over half a second.
  co_await KnockdownFlight::Slide(*this, engine());
  SetVelocity(engine::Vec3::zero());
  co_await engine::wait_seconds(KnockdownTimeout);

  AnimTrigger("StandUp");
  SetState(STANDUP);
  co_await engine::wait_seconds(KnockdownStandUpTime);
  SetState(IDLE);
}

engine::Vec3 PlayerCombat::KnockdownVelocity() const {
  const engine::Rigidbody* body = rb.get();
  return body ? body->velocity() : engine::Vec3::zero();
}

// Can be reached more than once, but only the first call acts. Stopping the routines also ends a
// running knockdown, which would otherwise bring the fighter back to IDLE.
void PlayerCombat::Death() {
  if (isDead) return;
  isDead = true;
  stop_all_routines();
  if (UnitAnimator* a = animator.get()) a->stop_all_routines();
  cancel_invoke();
  SetVelocity(engine::Vec3::zero());
  PlayAboveHead(deathVoiceSFX);
  AnimBool("Death", true);
  EnemyManager& enemies = EnemyManager::of(engine());
  enemies.PlayerHasDied();
  SetVelocity(engine::Vec3::zero());
  AnimBool("Death", true);
  enemies.DisableAllEnemyAIs();
  // Has to come after cancel_invoke above, which would remove it. The 2.5 seconds leave time for
  // the death animation before the level is lost.
  invoke("make_game_fail", 2.5);
}

void PlayerCombat::make_game_fail() {
  // The level manager sits on the HUD root next to the HUD controller.
  engine::SceneObject* level = engine().find_with_tag("ingamegui");
  // A HUD root on which nothing handles the message is treated like a missing one: the loss is
  // only logged.
  if (!level || level->send_message("game_lost_called") == 0) {
    engine().log().write(engine::LogLevel::kInfo,
                         "the level is lost, but no level manager is there to end it");
  }
}

// Returns the first match in list order, not the nearest. With an attack range of 1.5 and offset
// 0.5, an enemy at distance 2.0 still qualifies.
EnemyAI* PlayerCombat::EnemyInReach() const {
  for (engine::SceneObject* enemy : TaggedEnemies()) {
    EnemyAI* ai = enemy->get_component<EnemyAI>();
    if (ai && ai->distance <= ai->attackRangeDistance + offset) return ai;
  }
  return nullptr;
}

// Switches the enemy's AI off so it does not steer against the walk; HandEnemyBack switches it on
// again. Callers set Enemy_Near_Player first, since WalkEnemyAlongWall moves that enemy. Exactly
// one flag is raised: front when both face the same way, back otherwise.
void PlayerCombat::SendPastPlayer(EnemyAI& enemy) {
  enemy.enableAI = false;
  enemy.enemyState = WALK;
  if (UnitAnimator* pose = enemy.animator.get()) pose->SetAnimatorTrigger("Move_Wall");
  Move_Towards_Front = enemy.currentDirection == currentDirection;
  Move_Towards_Back = !Move_Towards_Front;
}

void PlayerCombat::Move_Enemy_Both_Sides() {
  if (CurrentState() != HIT || !Active_EnemiesMorethanONE(TaggedEnemies())) return;
  EnemyAI* enemy = EnemyInReach();
  Enemy_Near_Player = enemy ? enemy->object().ref() : engine::ObjectRef();
  if (enemy && enemy->Allow_Cross_Wall_Enemy && enemy->enemyState == game::ATTACK) {
    SendPastPlayer(*enemy);
  }
}

// Covers the case Move_Enemy_Both_Sides leaves out: a fighter knocked into the area's edge with at
// most one tagged enemy. Here the enemy need not be attacking.
void PlayerCombat::on_collision_enter(const engine::Collision& collision) {
  if (!collision.collider || !collision.collider->object().compare_tag("areaRestrict")) return;
  if (CurrentState() != KNOCKDOWN || TaggedEnemies().size() > 1) return;
  EnemyAI* enemy = EnemyInReach();
  Enemy_Near_Player = enemy ? enemy->object().ref() : engine::ObjectRef();
  if (enemy && enemy->Allow_Cross_Wall_Enemy) SendPastPlayer(*enemy);
}

void PlayerCombat::WalkEnemyAlongWall() {
  engine::SceneObject* enemy_object = Enemy_Near_Player.get();
  EnemyAI* enemy = enemy_object ? enemy_object->get_component<EnemyAI>() : nullptr;
  const UnitState* state = playerState.get();
  if (!enemy || !enemy->Allow_Cross_Wall_Enemy || !state) return;
  if (!Move_Towards_Front && !Move_Towards_Back) return;
  const engine::SceneObject* mark =
      (Move_Towards_Front ? state->Front_Wall_Pos : state->Back_Wall_Pos).get();
  if (!mark) return;
  const engine::Vec3 to =
      engine::Vec3::move_towards(enemy_object->position(), mark->position(),
                                 speed * static_cast<float>(engine().time().delta_time()));
  enemy_object->set_position(to);
  if ((to - mark->position()).length() > kWallMarkReach) return;
  // Lowering both flags makes the next call return early, so the hand-back starts once per walk.
  Move_Towards_Front = Move_Towards_Back = false;
  start_routine(HandEnemyBack(Enemy_Near_Player), "HandEnemyBack");
}

// Waits in real time, so a changed time scale does not stretch the pause, then looks the enemy up
// again in case it was destroyed meanwhile.
engine::Routine PlayerCombat::HandEnemyBack(engine::ObjectRef enemy) {
  co_await engine::wait_real_seconds(0.02);
  if (engine::SceneObject* o = enemy.get()) {
    if (EnemyAI* ai = o->get_component<EnemyAI>()) ai->enableAI = true;
  }
  Enemy_Near_Player = engine::ObjectRef();
}

// Plays one unit above the fighter's position. An empty name means that no sound is set for the
// event.
void PlayerCombat::PlayAboveHead(const std::string& sfx) {
  if (sfx.empty()) return;
  GlobalAudioPlayer::PlaySFXAtPosition(engine(), sfx, object().position() + engine::Vec3::up());
}

}  // namespace game
