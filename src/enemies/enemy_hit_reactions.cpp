// EnemyActions and EnemyAI, the blows an enemy takes: the random block, the stagger, the count
// of quick blows that forces a knockdown, the knockdown flight, landing and standing up, blows
// on an enemy lying down, the grab-combo blows that hold it in the player's grip, and death
// with its announcement to the wave logic.

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "enemies/enemy_actions.h"
#include "enemies/enemy_ai.h"
#include "enemies/enemy_manager.h"
#include "engine/core/engine.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_system.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_mesh.h"
#include "player/player_combat.h"
#include "player/ui_joystick.h"
#include "units/cam_shake.h"
#include "units/global_audio_player.h"
#include "units/health_system.h"
#include "units/hit_flash.h"
#include "units/hit_impact.h"
#include "units/knockdown_flight.h"
#include "world/slow_motion_effect.h"

namespace game {
namespace {

// The attacks no block stops.
constexpr std::array<std::string_view, 6> kUnblockableAttacks = {
    "GrabCombo",     "GRABCOMBOGRAB",      "GRABCOMBOHIT1",
    "GRABCOMBOHIT2", "GRABCOMBOHIT3KNOCK", "MAGICKICK"};

// How long a blow with slow motion slows the game, in real seconds.
constexpr float kSlowMotionSeconds = 0.5f;
// Camera shakes: every blow, a landing, a knockdown.
constexpr float kHitShake = 0.1f;
constexpr float kLandingShake = 0.3f;
constexpr float kKnockdownShake = 1.0f;
// A body lying this much above the street it was thrown from lies on a prop.
constexpr float kPropStepHeight = 0.3f;
// How fast, and at most how long each way, a body rolls off a prop.
constexpr float kRollSpeed = 3.0f;
constexpr float kRollSeconds = 0.6f;
// A dropped knife lies this long before it is removed.
constexpr double kDroppedItemSeconds = 1.0;

bool IsUnblockable(const std::string& attack) {
  return std::find(kUnblockableAttacks.begin(), kUnblockableAttacks.end(), attack) !=
         kUnblockableAttacks.end();
}

// The brain's half of an enemy; a bare EnemyActions has none.
EnemyAI* BrainOf(EnemyActions& enemy) {
  return dynamic_cast<EnemyAI*>(&enemy);
}

void SetAI(EnemyActions& enemy, bool on) {
  if (EnemyAI* brain = BrainOf(enemy)) brain->enableAI = on;
}

engine::SceneObject* MainCamera(engine::Engine& engine) {
  return engine.find_with_tag("MainCamera");
}

// The knife's own mesh as a convex hull, so that it tumbles and lands as it looks.
void MakeItFall(engine::SceneObject& part) {
  if (const auto* look = part.get_component<engine::MeshRenderer>()) {
    std::vector<engine::Vec3> vertices;
    std::vector<int> triangles;
    const engine::MeshData& mesh = engine::primitive_mesh(look->mesh);
    for (const engine::MeshVertex& v : mesh.vertices) {
      const engine::Vec3 p = v.position;
      vertices.push_back(look->center +
                         engine::Vec3{p.x * look->size.x, p.y * look->size.y, p.z * look->size.z});
    }
    for (uint32_t i : mesh.indices)
      triangles.push_back(static_cast<int>(i));
    auto& collider = part.add_component<engine::MeshCollider>();
    collider.set_mesh(std::move(vertices), std::move(triangles));
    collider.set_convex(true);
  }
  if (!part.get_component<engine::Rigidbody>()) part.add_component<engine::Rigidbody>();
}

}  // namespace

void EnemyActions::BindHitReactions(engine::TypeBuilder<EnemyActions>& type) {
  type.field("once", &EnemyActions::once, "the grab opener holds this enemy")
      .field("count", &EnemyActions::count, "grab-opener blows taken; the fifth knocks down")
      .field("hitKnockDownCount", &EnemyActions::hitKnockDownCount, "quick blows in a row")
      .field("LastHitTime", &EnemyActions::LastHitTime)
      .field("Joystick", &EnemyActions::Joystick, "the HUD stick; the object tagged JoyStick")
      .field("ingameguiScript", &EnemyActions::ingameguiScript,
             "the HUD controller; the object tagged ingamegui")
      .operation("Defend", &EnemyActions::Defend)
      .operation("UpdateHitCounter", &EnemyActions::UpdateHitCounter)
      .operation("KnockDownSequence", &EnemyActions::KnockDownSequence)
      .operation("GroundHit", &EnemyActions::GroundHit)
      .operation("KnockDown_AFter_Death", &EnemyActions::KnockDown_AFter_Death)
      .operation("Leave_Item", &EnemyActions::Leave_Item)
      .operation("Destroy_Weapon", &EnemyActions::Destroy_Weapon);
}

void EnemyActions::Hit(DamageObject& d) {
  if (!InList(HitableStates, enemyState)) return;
  if (Seized(d)) return;
  if (enemyState == KNOCKDOWNGROUNDED && !d.isGroundAttack) return;

  CancelActions();
  if (UnitAnimator* a = animator.get()) {
    a->stop_all_routines();
    a->cancel_invoke();
  }
  Move(engine::Vec3::zero(), 0);
  lastAttackTime = Now();
  if ((enemyState == GROUNDHIT || enemyState == KNOCKDOWNGROUNDED) && !d.isGroundAttack) return;

  if (Blocks(d)) {
    Defend();
    return;
  }
  CountTowardKnockdown(d);
  HitFeedback(d);
  if (HealthSystem* health = object().get_component<HealthSystem>()) {
    health->SubstractHealth(d.damage);
    if (health->CurrentHp == 0) return;  // "Death" has already run
  }

  // A blow on an enemy that lies down jolts it where it lies. GROUNDHIT counts as lying too:
  // a second ground blow must not stand the enemy up with a stagger.
  if (enemyState == KNOCKDOWNGROUNDED || enemyState == GROUNDHIT) {
    CancelActions();
    SetState(GROUNDHIT);
    start_routine(GroundHit(), "GroundHit");
    return;
  }
  if (const engine::SceneObject* attacker = d.inflictor.get()) {
    TurnToDir(attacker->position().x > object().position().x ? DIRECTION::Left : DIRECTION::Right);
  }
  if (d.knockDown) {
    KnockDown(d);
    return;
  }
  if (d.animTrigger == "GRABCOMBOHIT1" || d.animTrigger == "GRABCOMBOHIT2") {
    if (!isDead) {
      SetAI(*this, false);
      AnimTrigger("GRABHIT");
    }
    return;
  }
  if (d.animTrigger == "GrabCombo" || d.animTrigger == "GRABCOMBOGRAB") return;
  Stagger(d);
}

bool EnemyActions::Seized(DamageObject& d) {
  if (d.animTrigger == "GRABCOMBOGRAB" && !isDead) {
    if (UIJoystick* stick = HudJoystick()) stick->Stop_JoyStick_During_Grab = true;
    HoldAtGrabPoint(d);
    SetState(GRABCOMBO);
  }
  if (d.animTrigger != "GrabCombo") return false;
  ++count;
  d.knockDown = count == 5;
  if (once) return false;
  // The opener only seizes the enemy; the blows that follow hurt.
  SendToHud("Remove_Ui_Buttons");
  once = true;
  HoldAtGrabPoint(d);
  return true;
}

bool EnemyActions::Blocks(const DamageObject& d) {
  if (IsUnblockable(d.animTrigger) || d.DefenceOverride || !InList(defendableStates, enemyState)) {
    return false;
  }
  return defendChance > static_cast<float>(engine().random().range_inclusive(0, 99));
}

void EnemyActions::CountTowardKnockdown(DamageObject& d) {
  UpdateHitCounter();
  if (hitKnockDownCount < KnockDownHits && IsGrounded() && !d.knockDown) return;
  if (enemyState == KNOCKDOWN) return;
  hitKnockDownCount = 0;
  // The attacker's own record: its later blows knock down too.
  d.knockDown = true;
}

void EnemyActions::KnockDown(const DamageObject& d) {
  if (Picked_Item) Leave_Item();
  CamShake::ShakeMainCamera(engine(), kKnockdownShake);
  if (d.animTrigger == "GrabCombo") SendToHud("Make_Ui_Buttons_True");
  if (d.animTrigger == "GRABCOMBOHIT3KNOCK") Allowed_Grab = false;
  SetAI(*this, true);
  start_routine(KnockDownSequence(d.inflictor), "KnockDownSequence");
}

void EnemyActions::Stagger(const DamageObject& d) {
  AnimTrigger("Hit" + std::to_string(engine().random().range_inclusive(1, 2)));
  SetState(HIT);
  LookAtTarget(d.inflictor.get());
  if (UnitAnimator* a = animator.get()) a->AddForce(-KnockbackForce);
  if (enemyTactic != ENEMYTACTIC::ENGAGE) EnemyManager::of(engine()).setAgressive(&object());
  invoke("Ready", hitRecoveryTime);
}

void EnemyActions::HitFeedback(const DamageObject& d) {
  const engine::Vec3 at = object().position();
  GlobalAudioPlayer::PlaySFXAtPosition(engine(), d.hitSFX, at);
  const engine::SceneObject* attacker = d.inflictor.get();
  if (d.animTrigger == "RunningKick" && attacker) {
    const PlayerCombat* combat = attacker->get_component<PlayerCombat>();
    if (const engine::SceneObject* knee = combat ? combat->Knee_Point.get() : nullptr) {
      ShowHitEffectAtPosition(knee->position(), d);
    }
  }
  const float height = (attacker ? attacker->position().y : at.y) + d.collHeight;
  ShowHitEffectAtPosition({at.x, height, at.z}, d);
  if (const float strength = BlowStrength(d); strength >= kFlashingBlow)
    HitFlash::Flash(object(), strength);
  CamShake::ShakeMainCamera(engine(), kHitShake);
  if (d.slowMotionEffect) {
    engine::SceneObject* camera = MainCamera(engine());
    if (auto* slow = camera ? camera->get_component<SlowMotionEffect>() : nullptr) {
      slow->StartSlowMotionEffect(kSlowMotionSeconds);
    }
  }
}

void EnemyActions::Defend() {
  SetState(DEFEND);
  UnitAnimator* a = animator.get();
  if (a) a->ShowDefendEffect();
  AnimTrigger("Defend");
  GlobalAudioPlayer::PlaySFX(engine(), "DefendHit");
  if (a) a->SetDirection(currentDirection);
}

void EnemyActions::UpdateHitCounter() {
  const float now = Now();
  hitKnockDownCount = now - LastHitTime < hitKnockDownResetTime ? hitKnockDownCount + 1 : 1;
  LastHitTime = now;
}

void EnemyActions::ShowHitEffectAtPosition(engine::Vec3 pos, const DamageObject& d) {
  const bool white = d.animTrigger == "MAGICKICK" || d.animTrigger == "RunningKick";
  if (const engine::SceneObject* effect =
          engine().template_prototype(white ? "hit-white-1" : "hit-red-1")) {
    ShowScaledEffect(engine(), *effect, pos, BlowStrength(d));
  }
}

engine::Routine EnemyActions::KnockDownSequence(engine::ObjectRef inflictor) {
  SetState(KNOCKDOWN);
  co_await engine::next_fixed_step();
  FreeHudJoystick();

  const engine::SceneObject* by = inflictor.get();
  const DIRECTION dir =
      !by || by->position().x > object().position().x ? DIRECTION::Left : DIRECTION::Right;
  currentDirection = dir;
  if (UnitAnimator* a = animator.get()) a->SetDirection(dir);
  TurnToDir(dir);
  AnimTrigger("KnockDown_Up");

  // Thrown away from the attacker and up, from the street it stands on.
  const float street_y = object().position().y;
  const float away = -static_cast<float>(sign_of(dir));
  co_await KnockdownFlight::Rise(*this, {KnockbackForce * away, KnockdownUpForce, 0});
  AnimTrigger("KnockDown_Down");
  co_await KnockdownFlight::Fall(*this);
  Land();
  co_await KnockdownFlight::Slide(*this, engine());
  co_await RollOffProp(street_y, away);
  Move(engine::Vec3::zero(), 0);

  co_await engine::wait_seconds(KnockdownTimeout);
  AnimTrigger("StandUp");
  Allowed_Grab = true;
  co_await engine::wait_seconds(standUpTime);
  SetState(STANDUP);
  invoke("Ready", standUpTime);
}

engine::Routine EnemyActions::GroundHit() {
  CancelPendingCalls();
  GlobalAudioPlayer::PlaySFXAtPosition(engine(), "EnemyGroundPunchHit", object().position());
  AnimTrigger("GroundHit");
  co_await engine::wait_seconds(KnockdownTimeout);
  if (isDead) co_return;
  AnimTrigger("StandUp");
  invoke("Ready", standUpTime);
}

void EnemyActions::KnockDown_AFter_Death() {
  SetState(KNOCKDOWN);
  currentDirection = DIRECTION::Left;
  if (UnitAnimator* a = animator.get()) a->SetDirection(currentDirection);
  TurnToDir(DIRECTION::Left);
  AnimTrigger("KnockDown_Up");
  if (IsGrounded()) SetVelocity({-KnockbackForce, KnockdownUpForce, 0});
  AnimTrigger("KnockDown_Down");
  Land();
}

void EnemyActions::Land() {
  AnimTrigger("KnockDown_End");
  GlobalAudioPlayer::PlaySFXAtPosition(engine(), "Drop", object().position());
  AnimFloat("MovementSpeed", 0);
  UnitAnimator* a = animator.get();
  if (a) a->ShowDustEffectLand();
  SetState(KNOCKDOWNGROUNDED);
  Move(engine::Vec3::zero(), 0);
  CamShake::ShakeMainCamera(engine(), kLandingShake);
  if (a) a->ShowDustEffectLand();
  count = 0;
  once = false;
}

engine::Routine EnemyActions::RollOffProp(float street_y, float away) {
  const float step = static_cast<float>(engine().time().fixed_delta_time());
  auto raised = [&] { return object().position().y > street_y + kPropStepHeight; };
  // On along the flight first; a prop against a wall or a stack that holds the body that way
  // sends it to the middle of the street's depth instead.
  for (float t = 0; t < 2 * kRollSeconds && raised(); t += step) {
    const float z = object().position().z;
    const engine::Vec3 way = t < kRollSeconds || std::abs(z) < kRollSpeed * step
                                 ? engine::Vec3{away, 0, 0}
                                 : engine::Vec3{0, 0, z > 0 ? -1.0f : 1.0f};
    SetVelocity(way * kRollSpeed + engine::Vec3{0, KnockdownVelocity().y, 0});
    co_await engine::next_fixed_step();
  }
  co_await KnockdownFlight::Fall(*this);
}

void EnemyActions::Leave_Item() {
  EnemyAI* brain = BrainOf(*this);
  engine::SceneObject* item = brain ? brain->PlayerWeapon.get() : nullptr;
  if (!item || !item->compare_tag("Hand_Knife")) return;
  if (engine::SceneObject* part = item->child(0)) MakeItFall(*part);
  Picked_Item = false;
  item->set_parent(nullptr);
  invoke("Destroy_Weapon", kDroppedItemSeconds);
}

void EnemyActions::Destroy_Weapon() {
  EnemyAI* brain = BrainOf(*this);
  if (engine::SceneObject* item = brain ? brain->PlayerWeapon.get() : nullptr) {
    engine().destroy(*item);
  }
}

void EnemyActions::CancelActions() {
  stop_routine("KnockDownSequence");
  stop_routine("GroundHit");
  CancelPendingCalls();
}

void EnemyActions::CancelPendingCalls() {
  // Only what ends or continues the enemy's own action: the group's pause after a throw
  // ("Enable_Enemies") and the removal of a dropped knife must still happen.
  cancel_invoke("Ready");
  cancel_invoke("pickupItem");
}

void EnemyActions::HoldAtGrabPoint(const DamageObject& d) {
  SetAI(*this, false);
  const engine::SceneObject* player = d.inflictor ? d.inflictor.get() : target.get();
  const UnitState* state = player ? player->get_component<UnitState>() : nullptr;
  if (const engine::SceneObject* grab = state ? state->point_for_Grab.get() : nullptr) {
    object().set_position(grab->position());
    if (engine::Rigidbody* body = rb.get()) body->set_position(grab->position());
  }
  AnimTrigger("Grabed");
}

UIJoystick* EnemyActions::HudJoystick() {
  if (!Joystick) {
    if (engine::SceneObject* stick = engine().find_with_tag("JoyStick")) Joystick = stick->ref();
  }
  engine::SceneObject* stick = Joystick.get();
  return stick ? stick->get_component<UIJoystick>() : nullptr;
}

void EnemyActions::FreeHudJoystick() {
  if (UIJoystick* stick = HudJoystick()) stick->Release();
}

void EnemyActions::SendToHud(std::string_view message) {
  if (!ingameguiScript) {
    if (engine::SceneObject* gui = engine().find_with_tag("ingamegui"))
      ingameguiScript = gui->ref();
  }
  if (engine::SceneObject* gui = ingameguiScript.get()) gui->send_message(message);
}

engine::Vec3 EnemyActions::KnockdownVelocity() const {
  const engine::Rigidbody* body = rb.get();
  return body ? body->velocity() : engine::Vec3::zero();
}

void EnemyAI::Death() {
  CancelActions();
  isDead = true;
  enableAI = false;
  UnitAnimator* a = animator.get();
  if (a) a->SetAnimatorBool("isDead", true);
  Move(engine::Vec3::zero(), 0);
  EnemyManager::of(engine()).RemoveEnemyFromList(&object());
  // Hit boxes that look for enemies no longer find it.
  object().set_layer(engine().layers().layer_by_name("Default"));
  if (enemyState == KNOCKDOWNGROUNDED) {
    start_routine(GroundHit(), "GroundHit");
  } else {
    AnimTrigger("Death");
  }
  GlobalAudioPlayer::PlaySFXAtPosition(engine(), "EnemyDeath", object().position());
  SetState(DEATH);
  DestroyUnit();
  if (a) a->FlickerCoroutine(2);
}

}  // namespace game
