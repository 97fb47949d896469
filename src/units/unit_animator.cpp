/*
 * Carries out what a unit's animation clips and game code ask of its visible model. Calls act in
 * one of three places: on the model's own animation controller, on the parent object (the unit's
 * root, which holds the combat or enemy logic), or in the world, where effect templates are
 * copied. Setup has to come first, because it finds the controller and learns from the parent's
 * tag whether this is the player, and later calls branch on that. The facing stored on the model
 * steers the pushes, the thunder strike, the sword slash and the magic kick. Pushes and the
 * fade-out run as routines over many frames; the rest finishes within the call.
 */
#include "units/unit_animator.h"

#include <algorithm>

#include "enemies/enemy_ai.h"
#include "engine/core/engine.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/renderer.h"
#include "level/ingame_gui.h"
#include "player/player_combat.h"
#include "units/cam_shake.h"
#include "units/flicker_effect.h"
#include "units/global_audio_player.h"
#include "units/hit_flash.h"
#include "units/math_utilities.h"

namespace game {

// The strings are the names by which clips and stored data reach these members, so each must stay
// exactly as spelled even if the C++ member is renamed. SetAnimatorBool, SetAnimatorFloat and
// GetAnimatorBool are not listed: they are for C++ callers, not for clips. Partical is left out
// too, as it only holds the effect made at run time.
void UnitAnimator::bind(engine::TypeBuilder<UnitAnimator>& type) {
  type.field("animator", &UnitAnimator::animator,
             "the model's animation controller; this object's own when not set")
      .field("isplayer", &UnitAnimator::isplayer, "set on creation from the parent's tag")
      .field("currentDirection", &UnitAnimator::currentDirection)
      .field("IsEmeny", &UnitAnimator::IsEmeny, "an enemy: ragdoll switches act")
      .field("DustEffectLand", &UnitAnimator::DustEffectLand, "effect template")
      .field("DustEffectJump", &UnitAnimator::DustEffectJump, "effect template")
      .field("HitEffect", &UnitAnimator::HitEffect, "effect template")
      .field("DefendEffect", &UnitAnimator::DefendEffect, "effect template")
      .field("Pos_For_Running_Kick", &UnitAnimator::Pos_For_Running_Kick)
      .field("Sherll", &UnitAnimator::Sherll, "shell case template")
      .field("ShellSpawnPos", &UnitAnimator::ShellSpawnPos)
      .field("SlashPosition", &UnitAnimator::SlashPosition)
      .field("SlashForSword", &UnitAnimator::SlashForSword, "sword slash effect templates")
      .field("ThunderPartical", &UnitAnimator::ThunderPartical, "thunder effect template")
      .operation("SetAnimatorTrigger", &UnitAnimator::SetAnimatorTrigger)
      .operation("SetDirection", &UnitAnimator::SetDirection)
      .operation("Ready", &UnitAnimator::Ready)
      .operation("ShowHitEffect", &UnitAnimator::ShowHitEffect)
      .operation("ShowDefendEffect", &UnitAnimator::ShowDefendEffect)
      .operation("ShowDustEffectLand", &UnitAnimator::ShowDustEffectLand)
      .operation("ShowDustEffectJump", &UnitAnimator::ShowDustEffectJump)
      .operation("AddForce", &UnitAnimator::AddForce)
      .operation("FlickerCoroutine", &UnitAnimator::FlickerCoroutine)
      .operation("SpawnSlashOnSword", &UnitAnimator::SpawnSlashOnSword)
      .operation("Onrigbody", &UnitAnimator::Onrigbody)
      .operation("Offrigbody", &UnitAnimator::Offrigbody)
      .operation("Check4Hit", &UnitAnimator::Check4Hit)
      .operation("PlaySFX", &UnitAnimator::PlaySFX)
      .operation("CamShake", &UnitAnimator::CamShake)
      .operation("SpawnProjectile", &UnitAnimator::SpawnProjectile)
      .operation("Allow_Attack", &UnitAnimator::Allow_Attack)
      .operation("OFF_ScondCamera", &UnitAnimator::OFF_ScondCamera)
      .operation("Disable_Cameras", &UnitAnimator::Disable_Cameras)
      .operation("Enable_Cameras", &UnitAnimator::Enable_Cameras)
      .operation("HideShoulder_BaseBallBat", &UnitAnimator::HideShoulder_BaseBallBat)
      .operation("ShowShoulder_BaseBallBat", &UnitAnimator::ShowShoulder_BaseBallBat)
      .operation("ThrowThunderPartical", &UnitAnimator::ThrowThunderPartical)
      .operation("EndThunderPartical", &UnitAnimator::EndThunderPartical)
      .operation("Set_Enemy_Pose_For_Magic_Kick", &UnitAnimator::Set_Enemy_Pose_For_Magic_Kick)
      .operation("Reset_After_Magic_Kick", &UnitAnimator::Reset_After_Magic_Kick)
      .operation("ToUnit", &UnitAnimator::ToUnit);
}

// The controller is looked up before Offrigbody runs, because Offrigbody switches it on. The
// values of isplayer and currentDirection are overwritten here, so whatever was stored for them
// does not last.
void UnitAnimator::awake() {
  if (!animator) animator = object().get_component<engine::Animator>();
  engine::SceneObject* parent = object().parent();
  isplayer = parent && parent->compare_tag("Player");
  currentDirection = DIRECTION::Right;
  // Enemies start with their bones held by the animation, not by physics. For units without
  // IsEmeny this call returns at once.
  Offrigbody();
}

// Used by the setters, so a missing controller is logged once and the request is dropped. Callers
// must still check for null.
engine::Animator* UnitAnimator::controller() const {
  engine::Animator* a = animator.get();
  if (!a) {
    engine().log().once(engine::LogLevel::kWarning,
                        "no animation controller on " + object().name());
  }
  return a;
}

void UnitAnimator::SetAnimatorTrigger(std::string triggerName) {
  if (engine::Animator* a = controller()) a->set_trigger(triggerName);
}

void UnitAnimator::SetAnimatorBool(std::string name, bool state) {
  if (engine::Animator* a = controller()) a->set_bool(name, state);
}

void UnitAnimator::SetAnimatorFloat(std::string name, float value) {
  if (engine::Animator* a = controller()) a->set_float(name, value);
}

// Reads the reference directly instead of through controller(), so a missing controller gives
// false without a log line.
bool UnitAnimator::GetAnimatorBool(std::string_view name) const {
  const engine::Animator* a = animator.get();
  return a && a->get_bool(name);
}

// A model without a parent has nobody to tell and does nothing. For the player the notice is held
// back in the states listed below; enemies always pass it on.
void UnitAnimator::Ready() {
  engine::SceneObject* root = object().parent();
  if (!root) return;
  if (isplayer) {
    // The clip's end notice ends attacks. Inside a grab combo the combo decides when the player
    // is free again, and a blow that cuts an attack short starts a reaction with its own end.
    static constexpr UNITSTATE kOwnEnd[] = {GRABCOMBO,         HIT,     KNOCKDOWN,
                                            KNOCKDOWNGROUNDED, STANDUP, DEATH};
    // The match is on exact states: GRABCOMBO (23) stops the notice, while the opener GrabCombo
    // (22) lets it through. A player root without a UnitState passes it on as well.
    const UnitState* state = root->get_component<UnitState>();
    if (state && std::find(std::begin(kOwnEnd), std::end(kOwnEnd), state->currentState) !=
                     std::end(kOwnEnd)) {
      return;
    }
  }
  // The unit's logic on the root (the player's combat, the enemy's brain) takes it from here.
  root->send_message("Ready");
}

// The name is worked out before any check, so the warnings can name the model itself when there is
// no root. The player's combat is called directly, the enemy's logic by message.
void UnitAnimator::Check4Hit() {
  engine::SceneObject* root = object().parent();
  const std::string name = root ? root->name() : object().name();
  if (isplayer) {
    if (PlayerCombat* combat = root ? root->get_component<PlayerCombat>() : nullptr) {
      combat->CheckForHit();
    } else {
      engine().log().write(engine::LogLevel::kWarning,
                           "no player combat component found on gameObject '" + name + "'.");
    }
    return;
  }
  // The enemies' brain takes the hit check by name; a root without one is reported.
  if (!root || root->send_message("CheckForHit") == 0) {
    engine().log().write(engine::LogLevel::kWarning,
                         "no enemy AI component found on gameObject '" + name + "'.");
  }
}

void UnitAnimator::PlaySFX(std::string sfxName) {
  GlobalAudioPlayer::PlaySFXAtPosition(engine(), sfxName, object().position() + engine::Vec3::up());
}

void UnitAnimator::CamShake(float intensity) {
  // The namespace has to be written out: inside this class a plain CamShake means the method, not
  // the type.
  game::CamShake::ShakeMainCamera(engine(), intensity);
}

// Looks upwards from the model, because the combat component sits on the root. It gives null on
// units without one, such as enemies, so each caller checks.
PlayerCombat* UnitAnimator::Combat() const {
  return object().get_component_in_parent<PlayerCombat>();
}

void UnitAnimator::Allow_Attack() {
  if (PlayerCombat* combat = Combat()) {
    combat->CanAttack = true;
    combat->CanAttackNext = true;
  }
}

// Ends the cinematic view: side cameras off, then the main camera on, then the buttons take
// touches again. Without a SecondCamera none of these steps is taken.
void UnitAnimator::OFF_ScondCamera() {
  PlayerCombat* combat = Combat();
  if (!combat || !combat->SecondCamera) return;
  Disable_Cameras();
  if (engine::SceneObject* main = combat->MainCamera.get()) main->set_active(true);
  combat->SetButtonsTakeTouches(true);
}

void UnitAnimator::Disable_Cameras() {
  PlayerCombat* combat = Combat();
  if (!combat) return;
  // The list holds pointers so that the two camera vectors are not copied. Entries whose object is
  // gone are skipped.
  for (const auto* list : {&combat->Second_Cams_Left, &combat->SecondCams_Right}) {
    for (const engine::ObjectRef& camera : *list) {
      if (engine::SceneObject* o = camera.get()) o->set_active(false);
    }
  }
}

// Switches no camera itself; it only stops the buttons from taking touches.
void UnitAnimator::Enable_Cameras() {
  if (PlayerCombat* combat = Combat()) combat->SetButtonsTakeTouches(false);
}

void UnitAnimator::ThrowThunderPartical() {
  engine::SceneObject* root = object().parent();
  if (!root) return;
  for (engine::SceneObject* enemy : engine().find_all_with_tag("Enemy")) {
    // With the player facing Right, an enemy facing Left gets the message and one facing Right is
    // passed over. A tagged object without an EnemyAI has no facing to compare and is struck too.
    const EnemyAI* ai = enemy->get_component<EnemyAI>();
    // A unit already dying keeps its tag until its death ends; striking it again would replay
    // the death.
    if (ai && (ai->isDead || ai->currentDirection == currentDirection)) continue;
    enemy->send_message("Death");
  }
  // The enemies have been struck by now, so a missing template costs only the visible bolt.
  const engine::SceneObject* bolt = ThunderPartical.get();
  if (!bolt) return;
  const PlayerCombat* combat = root->get_component<PlayerCombat>();
  const engine::SceneObject* anchor = combat ? combat->ThunderParticalPos.get() : nullptr;
  // Without the anchor point the bolt appears at the root's own position.
  const engine::Vec3 at = anchor ? anchor->position() : root->position();
  engine::SceneObject* shown = engine().instantiate(*bolt, at, engine::Quat::identity());
  shown->set_parent(root, true);
  shown->set_local_euler_angles({0, currentDirection == DIRECTION::Right ? -180.0f : 180.0f, 0});
  // Only one bolt is remembered, so each throw needs its EndThunderPartical before the next one.
  Partical = engine::ObjectRef(*shown);
}

// Clearing the reference makes a repeated call harmless to the bolt. The player can be hit again
// and the HUD parts come back even if no bolt was ever shown.
void UnitAnimator::EndThunderPartical() {
  if (engine::SceneObject* shown = Partical.get()) engine().destroy(*shown);
  Partical = engine::ObjectRef();
  if (PlayerCombat* combat = Combat()) combat->Can_Get_Hit = true;
  if (IngameGui* hud = IngameGui::Find(engine())) {
    for (const engine::ObjectRef& shown_again : {hud->Joy_stick, hud->ingame_panel}) {
      if (engine::SceneObject* o = shown_again.get()) o->set_active(true);
    }
  }
}

// Poses only the one enemy the tag search returns; if that one is dead, no other is tried. The
// enemy is turned to the same direction as this model, not towards it.
void UnitAnimator::Set_Enemy_Pose_For_Magic_Kick() {
  engine::SceneObject* enemy = engine().find_with_tag("Enemy");
  EnemyAI* ai = enemy ? enemy->get_component<EnemyAI>() : nullptr;
  if (!ai || ai->isDead) return;
  ai->TurnToDir(currentDirection);
  if (UnitAnimator* pose = ai->animator.get()) pose->SetAnimatorTrigger("Grabed");
}

// Root motion is switched off on the model named by UnitState, which need not be this object. Each
// step checks its own parts, so a missing HUD or model does not keep the player from getting
// control back.
void UnitAnimator::Reset_After_Magic_Kick() {
  engine::SceneObject* root = object().parent();
  const UnitState* state = root ? root->get_component<UnitState>() : nullptr;
  engine::SceneObject* model = state ? state->Player_Animator.get() : nullptr;
  if (auto* controller = model ? model->get_component<engine::Animator>() : nullptr) {
    controller->set_apply_root_motion(false);
  }
  if (IngameGui* hud = IngameGui::Find(engine())) hud->Make_Ui_Buttons_True();
  if (PlayerCombat* combat = Combat()) {
    combat->FreeJoystick();
    combat->Can_Get_Hit = true;
  }
}

void UnitAnimator::ToUnit(std::string operation) {
  engine::SceneObject* root = object().parent();
  if (!root || root->send_message(operation) == 0) {
    engine().log().once(
        engine::LogLevel::kWarning,
        "no receiver of '" + operation + "' on the unit of '" + object().name() + "'");
  }
}

// The offset is in world axes and does not turn with the model. An unset template shows nothing.
void UnitAnimator::ShowEffect(const engine::ObjectRef& effect, engine::Vec3 offset) {
  if (const engine::SceneObject* original = effect.get()) {
    engine().instantiate(*original, object().position() + offset, engine::Quat::identity());
  }
}

void UnitAnimator::ShowHitEffect() {
  ShowEffect(HitEffect, {0, 1.6f, 0});
}
// For a model at (2, 0, 5) the effect appears at (2, 1.3, 6), whichever way the unit faces.
void UnitAnimator::ShowDefendEffect() {
  ShowEffect(DefendEffect, {0, 1.3f, 1});
}
void UnitAnimator::ShowDustEffectLand() {
  ShowEffect(DustEffectLand, {0, 0.13f, 0});
}
void UnitAnimator::ShowDustEffectJump() {
  ShowEffect(DustEffectJump, {0, 0.13f, 0});
}

void UnitAnimator::AddForce(float force) {
  start_routine(Push(force), "AddForce");
}

// The facing is read once, so turning during the push does not bend it. Right pushes toward -x and
// Left toward +x; Up and Down count as 2 and -2 here and would double the speed.
engine::Routine UnitAnimator::Push(float force) {
  const float start_dir = static_cast<float>(sign_of(currentDirection));
  engine::SceneObject* root = object().parent();
  const engine::Ref<engine::Rigidbody> body(root ? root->get_component<engine::Rigidbody>()
                                                 : nullptr);
  float t = 0;
  do {
    co_await engine::next_fixed_step();
    // The body is fetched anew after each wait, because the unit may be destroyed in between. A
    // unit without a root or body ends here too.
    engine::Rigidbody* rb = body.get();
    if (!rb) co_return;
    const float v = rb->velocity().y;
    rb->set_velocity(
        {start_dir * engine::mathf::lerp(force, v, MathUtilities::Sinerp(0, 1, t)), 0, 0});
    // With a fixed step of 0.02 s, t grows by 0.16 a pass, so the velocity is written 7 times (t
    // is 0.96 after six passes and 1.12 after seven).
    t += static_cast<float>(engine().time().fixed_delta_time()) * kPushSpeed;
    co_await engine::next_frame();
  } while (t < 1);
}

void UnitAnimator::FlickerCoroutine(float delayBeforeStart) {
  start_routine(Flicker(delayBeforeStart), "FlickerCoroutine");
}

// After the delay it collects the parts once, blinks them, then destroys the root, and this model
// with it. The parts are kept as references that are checked on each use, since some may vanish
// while the blinking runs.
engine::Routine UnitAnimator::Flicker(float delayBeforeStart) {
  co_await engine::wait_seconds(delayBeforeStart);
  engine::SceneObject& unit = object().parent() ? *object().parent() : object();
  std::vector<engine::Ref<engine::Renderer>> renderers;
  for (engine::Renderer* r : object().get_components_in_children<engine::Renderer>(true)) {
    renderers.emplace_back(r);
  }
  // The shadow on the ground belongs to the body: it blinks and goes with it.
  std::vector<engine::Ref<engine::BlobShadow>> shadows;
  // Searched from the root, while the renderers are searched from the model, so a shadow placed
  // beside the model is found too.
  for (engine::BlobShadow* s : unit.get_components_in_children<engine::BlobShadow>(true)) {
    shadows.emplace_back(s);
  }
  auto show_body = [&](bool show) {
    for (const auto& r : renderers) {
      if (engine::Renderer* part = r.get()) part->set_enabled(show);
    }
    for (const auto& s : shadows) {
      if (engine::BlobShadow* shadow = s.get()) shadow->set_enabled(show);
    }
  };
  // A model with no renderers skips the blinking and is removed right after the delay.
  if (!renderers.empty()) {
    float t = 0;
    while (t < 1) {
      const float rate = engine::mathf::lerp(15, 35, MathUtilities::Coserp(0, 1, t));
      show_body(FlickerShows(rate, engine().time().time()));
      // Half a unit per second makes the blinking last about 2 s, whatever the frame rate.
      t += static_cast<float>(engine().time().delta_time()) * 0.5f;
      co_await engine::next_frame();
    }
    // The last blink may have ended on either phase, so the body is hidden for certain before it
    // is removed.
    show_body(false);
  }
  engine().destroy(unit);
}

void UnitAnimator::SpawnSlashOnSword() {
  engine::SceneObject* anchor = SlashPosition.get();
  // The empty list must be turned away before the draw below, which needs at least one entry.
  // Facing Left spawns no slash.
  if (SlashForSword.empty() || !anchor || currentDirection == DIRECTION::Left) return;
  // The upper bound is excluded: three templates give 0, 1 or 2. If the picked entry is unset,
  // this swing shows no slash.
  const int pick = engine().random().range_exclusive(0, static_cast<int>(SlashForSword.size()));
  const engine::SceneObject* original = SlashForSword[static_cast<size_t>(pick)].get();
  if (!original) return;
  engine::SceneObject* slash = engine().instantiate(*original, anchor);
  // Replaces the template's own placement, so the slash sits exactly in the anchor's pose and
  // size.
  slash->set_local_position(engine::Vec3::zero());
  slash->set_local_rotation(engine::Quat::identity());
  slash->set_local_scale(engine::Vec3::one());
}

namespace {
// The model and everything below it: the ragdoll's bones.
template <class Fn>
void for_each_in_subtree(engine::SceneObject& top, Fn&& fn) {
  fn(top);
  // Walks a copy of the child list, so a callback that changes the hierarchy does not upset the
  // loop.
  for (engine::SceneObject* child : std::vector<engine::SceneObject*>(top.children())) {
    for_each_in_subtree(*child, fn);
  }
}
}  // namespace

// Hands the bones from the animation to physics. The controller goes off first, or it would keep
// posing the bones that physics now moves.
void UnitAnimator::Onrigbody() {
  if (!IsEmeny) return;
  if (engine::Animator* a = animator.get()) a->set_enabled(false);
  for_each_in_subtree(object(), [](engine::SceneObject& o) {
    if (auto* body = o.get_component<engine::Rigidbody>()) body->set_is_kinematic(false);
    // Added only where missing, so a second call does not stack joints.
    if (!o.get_component<engine::CharacterJoint>()) o.add_component<engine::CharacterJoint>();
    if (auto* capsule = o.get_component<engine::CapsuleCollider>()) capsule->set_enabled(true);
  });
}

// Gives the bones back to the animation. It also runs from awake, so joints that came with an
// enemy's model are removed at the start and Onrigbody adds new ones.
void UnitAnimator::Offrigbody() {
  if (!IsEmeny) return;
  if (engine::Animator* a = animator.get()) a->set_enabled(true);
  for_each_in_subtree(object(), [this](engine::SceneObject& o) {
    if (auto* body = o.get_component<engine::Rigidbody>()) {
      body->set_is_kinematic(true);
      body->set_detect_collisions(false);
    }
    if (auto* joint = o.get_component<engine::CharacterJoint>()) {
      joint->set_connected_body(nullptr);
      engine().destroy(*joint);
    }
    if (auto* capsule = o.get_component<engine::CapsuleCollider>()) capsule->set_enabled(false);
  });
}

// Also registers FlickerEffect and the hit flash types, so one call covers this group.
void register_unit_animator_types(engine::TypeRegistry& registry) {
  registry.add<UnitAnimator>();
  registry.add<FlickerEffect>();
  register_hit_flash_types(registry);
}

}  // namespace game
