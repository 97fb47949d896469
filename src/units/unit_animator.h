#pragma once
// The component on a unit's visible model: the one way game code sets animation parameters
// (names pass through unchanged), and the target of the operations the attack and reaction
// clips call by name at their frames (effects, pushes, ragdoll switches, the fade-out of dead
// units).

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/type_registry.h"
#include "units/unit_state.h"

namespace game {

class EnemyAI;
class PlayerCombat;

class UnitAnimator : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "UnitAnimator";
  static void bind(engine::TypeBuilder<UnitAnimator>& type);

  engine::Ref<engine::Animator> animator;
  bool isplayer = false;
  DIRECTION currentDirection = DIRECTION::Right;
  bool IsEmeny = false;  // only enemies switch ragdolls
  engine::ObjectRef DustEffectLand, DustEffectJump, HitEffect, DefendEffect;  // templates
  engine::ObjectRef Pos_For_Running_Kick;
  engine::ObjectRef Sherll;  // the spent shell case template
  engine::ObjectRef ShellSpawnPos;
  engine::ObjectRef SlashPosition;
  std::vector<engine::ObjectRef> SlashForSword;  // templates, one picked per slash
  engine::ObjectRef ThunderPartical;             // template
  engine::ObjectRef Partical;                    // the thunder effect on screen

  void awake() override;
  void preload() override;

  void SetAnimatorTrigger(std::string triggerName);
  void SetAnimatorBool(std::string name, bool state);
  void SetAnimatorFloat(std::string name, float value);
  // Stores the model's notion of facing; turning the body is the movement's work.
  void SetDirection(DIRECTION dir) { currentDirection = dir; }
  // The end of an attack or reaction animation: the unit is ready for the next action.
  void Ready();

  // Reads a bool back from the controller (combat reads "isGrounded" this way).
  bool GetAnimatorBool(std::string_view name) const;

  // Effects, copied into the world at the model with no rotation; they remove themselves.
  void ShowHitEffect();
  void ShowDefendEffect();
  void ShowDustEffectLand();
  void ShowDustEffectJump();
  // A short push along the facing that eases back to the body's own vertical speed.
  void AddForce(float force);
  // Blinks the model faster and faster, then removes the whole unit (dead enemies).
  void FlickerCoroutine(float delayBeforeStart);
  void SpawnSlashOnSword();
  void Onrigbody();
  void Offrigbody();
  // The frame where the blow lands: the unit's combat logic checks its hit box now.
  void Check4Hit();
  // A sound effect at the unit, a little above its feet.
  void PlaySFX(std::string sfxName);
  // Shakes the main camera when it has a shake.
  void CamShake(float intensity);
  // Throws or fires the projectile of the weapon the unit holds (the throw and shot clips call
  // it at the frame it leaves the hand); the weapon, not `name`, decides what flies.
  void SpawnProjectile(std::string name);
  // Re-opens attack input (the player's clips call it at the end of a long move).
  void Allow_Attack();
  // The player's cinematic cameras and the buttons that must not be pressed meanwhile.
  void OFF_ScondCamera();
  void Disable_Cameras();
  void Enable_Cameras();
  // Called by the bat clips; the bat stays in the hand, so there is nothing to do.
  void HideShoulder_BaseBallBat() {}
  void ShowShoulder_BaseBallBat() {}
  // The thunder power: enemies facing the other way fall, and the bolt shows at the player
  // until the clip ends it.
  void ThrowThunderPartical();
  void EndThunderPartical();
  // The magic kick: the enemy is put into the held pose, then control is handed back.
  void Set_Enemy_Pose_For_Magic_Kick();
  void Reset_After_Magic_Kick();
  // Hands a clip event to the unit's logic on the root (the player's combat, the enemy's
  // brain): clip events reach only the model's own components.
  void ToUnit(std::string operation);

  // How long a push lasts: it eases out over 1/speed seconds of physics steps.
  static constexpr float kPushSpeed = 8;

 private:
  engine::Animator* controller() const;
  void ShowEffect(const engine::ObjectRef& effect, engine::Vec3 offset);
  engine::Routine Push(float force);
  engine::Routine Flicker(float delayBeforeStart);
  PlayerCombat* Combat() const;
  // unit_animator_projectiles.cpp
  void PlayerShot(PlayerCombat& combat);
  void EnemyShot(EnemyAI& ai);
  engine::SceneObject* CopyProjectile(std::string_view template_name, engine::Vec3 at);
  engine::Vec3 ShotOrigin(const engine::ObjectRef& spawn_point,
                          const engine::ObjectRef& hand) const;
  void EjectShell();
};

void register_unit_animator_types(engine::TypeRegistry& registry);

}  // namespace game
