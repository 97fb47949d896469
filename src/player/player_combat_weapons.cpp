// PlayerCombat, weapon half: using the carried weapon, picking weapons up, arming and breaking,
// and what the level type puts in the fighter's hands.

#include "engine/anim/animator.h"
#include "engine/anim/bone_pose.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "level/game_starter.h"
#include "level/ingame_gui.h"
#include "player/player_combat.h"
#include "units/global_audio_player.h"

namespace game {
namespace {

// The mannequin builds its bones when it wakes, so content cannot point at the hand: the right
// hand holds weapons unless a template names another bone.
constexpr std::string_view kDefaultWeaponBone = "hand_r";

}  // namespace

void PlayerCombat::BindWeapons(engine::TypeBuilder<PlayerCombat>& type) {
  type.field("currentWeapon", &PlayerCombat::currentWeapon, "the carried weapon; none on start")
      .field("itemInRange", &PlayerCombat::itemInRange, "the pickup the fighter stands at")
      .field("Gun", &PlayerCombat::Gun, "the fighter's own gun, given by pickups")
      .field("GunAnimator", &PlayerCombat::GunAnimator, "controller asset played while armed")
      .field("GunInHand", &PlayerCombat::GunInHand, "hand model shown while armed")
      .field("SwordInHand", &PlayerCombat::SwordInHand, "shown in sword levels")
      .field("BaseBallBatInHand", &PlayerCombat::BaseBallBatInHand, "shown in bat levels")
      .field("SwordsInHands", &PlayerCombat::SwordsInHands, "shown in sword levels")
      .field("weaponBone", &PlayerCombat::weaponBone, "hand bone; the model's right hand if unset")
      .field("BulletSpawnPos", &PlayerCombat::BulletSpawnPos, "where shots leave")
      .operation("useCurrentWeapon", &PlayerCombat::useCurrentWeapon)
      .operation("interactWithItem", &PlayerCombat::interactWithItem)
      .operation("pickupItem", &PlayerCombat::pickupItem)
      .operation("ItemInRange", &PlayerCombat::ItemInRange)
      .operation("ItemOutOfRange", &PlayerCombat::ItemOutOfRange)
      .operation("destroyCurrentWeapon", &PlayerCombat::destroyCurrentWeapon)
      .operation("Switch_COntrols", &PlayerCombat::Switch_COntrols)
      .operation("Draw_BaseBallBat", &PlayerCombat::Draw_BaseBallBat)
      .operation("Un_Draw_BaseBallBat", &PlayerCombat::Un_Draw_BaseBallBat);
}

void PlayerCombat::FindWeaponBone() {
  if (weaponBone) return;
  // Equipping may come before this component starts and finds its animator.
  UnitAnimator* a = animator ? animator.get() : object().get_component_in_children<UnitAnimator>();
  if (a) weaponBone = engine::find_descendant(a->object(), kDefaultWeaponBone);
}

void PlayerCombat::useCurrentWeapon() {
  if (!currentWeapon) return;
  Weapon& weapon = *currentWeapon;
  DamageObject& attack = weapon.damageObject;
  SetState(USEWEAPON);
  FaceSomewhere();
  TurnToDir(currentDirection);
  lastAttackInput = "WeaponAttack";
  lastAttackTime = static_cast<float>(engine().time().time());
  lastAttack = &attack;
  attack.inflictor = object().ref();
  lastAttackDirection = currentDirection;
  if (!attack.animTrigger.empty()) AnimTrigger(attack.animTrigger);
  if (!weapon.useSound.empty()) GlobalAudioPlayer::PlaySFX(engine(), weapon.useSound);
  cancel_invoke("Ready");
  invoke("Ready", attack.duration);
  if (weapon.DegeneratesOnUse()) {
    weapon.useWeapon();
    ShowShotsLeft();
    if (weapon.timesToUse == 0) {
      start_routine(destroyCurrentWeapon(attack.duration), "destroyCurrentWeapon");
    }
  } else if (weapon.timesToUse == 1) {
    // The last use breaks the weapon whether or not it lands.
    start_routine(destroyCurrentWeapon(attack.duration), "destroyCurrentWeapon");
  }
}

bool PlayerCombat::WeaponPunchRules(const std::string& action) {
  if (action != "Punch") return false;
  if (itemInRange && !currentWeapon) {
    ReleaseGrab();
    interactWithItem();
    return true;
  }
  if (currentWeapon) {
    ReleaseGrab();
    useCurrentWeapon();
    return true;
  }
  return false;
}

void PlayerCombat::interactWithItem() {
  if (!itemInRange) return;
  AnimTrigger("Pickup");
  SetState(PICKUPITEM);
  SetVelocity(engine::Vec3::zero());
  // The pickup ends the action in progress: its own end comes in 0.3 s.
  cancel_invoke("Ready");
  invoke("Ready", 0.3);
  invoke("pickupItem", 0.2);
}

void PlayerCombat::pickupItem() {
  // The fighter may have walked off the item meanwhile.
  if (engine::SceneObject* item = itemInRange.get()) item->send_message("OnPickup", &object());
}

void PlayerCombat::ItemInRange(engine::SceneObject* item) {
  itemInRange = item;
}

void PlayerCombat::ItemOutOfRange(engine::SceneObject* item) {
  if (item && itemInRange == item) itemInRange.reset();
}

void PlayerCombat::equipWeapon(Weapon weapon) {
  // A weapon picked up over another replaces it, hand model included.
  DropCurrentWeapon();
  currentWeapon = std::move(weapon);
  ++weaponsEquipped_;
  currentWeapon->damageObject.inflictor = object().ref();
  UseGunAnimator();
  UseShootingControls();
  // The gun goes from the back into the hand.
  if (object().child_count() > 0) object().child(0)->send_message("Hide_Weapon");
  ShowModel(GunInHand);
  if (const engine::SceneObject* hand_model = currentWeapon->playerHandPrefab.get())
    currentWeapon->playerHandPrefab = HoldInHand(*hand_model);
  ShowShotsLeft();
}

engine::SceneObject* PlayerCombat::HoldInHand(const engine::SceneObject& model) {
  FindWeaponBone();
  engine::SceneObject* holder = weaponBone ? weaponBone.get() : &object();
  return engine().instantiate(model, holder);
}

void PlayerCombat::UseShootingControls() {
  game_starter* starter = engine().find_object_of_type<game_starter>();
  if (!starter || !starter->ShootingControls) return;  // a street without a shooting set
  starter->ShowControls(starter->ShootingControls);
}

void PlayerCombat::ShowShotsLeft() {
  if (!currentWeapon || !currentWeapon->DegeneratesOnUse()) return;
  if (IngameGui* hud = ingame_gui_Script ? ingame_gui_Script.get() : IngameGui::Find(engine()))
    hud->display_bullets(currentWeapon->timesToUse);
}

void PlayerCombat::UseGunAnimator() {
  if (GunAnimator.empty() || object().child_count() == 0) return;
  auto* controller = object().child(0)->get_component<engine::Animator>();
  if (controller && controller->controller != GunAnimator) controller->set_controller(GunAnimator);
}

void PlayerCombat::ShowModel(const engine::ObjectRef& model) {
  if (engine::SceneObject* o = model.get()) o->set_active(true);
}

engine::Routine PlayerCombat::destroyCurrentWeapon(float delay) {
  const int weapon_meant = weaponsEquipped_;
  co_await engine::wait_seconds(delay);
  // A weapon picked up meanwhile is not the one that wore out.
  if (!currentWeapon || weaponsEquipped_ != weapon_meant) co_return;
  Weapon& weapon = *currentWeapon;
  if (weapon.DegeneratesOnUse() && !weapon.breakSound.empty()) {
    GlobalAudioPlayer::PlaySFX(engine(), weapon.breakSound);
  }
  weapon.BreakWeapon();
  DropCurrentWeapon();
}

void PlayerCombat::DropCurrentWeapon() {
  if (!currentWeapon) return;
  if (engine::SceneObject* hand_model = currentWeapon->HandCopy()) engine().destroy(*hand_model);
  if (lastAttack == &currentWeapon->damageObject) lastAttack = nullptr;
  currentWeapon.reset();
  // The chosen weapon is carried on the back again.
  if (object().child_count() > 0) object().child(0)->send_message("Show_Weapon");
}

void PlayerCombat::Switch_COntrols(Level_Type leveType) {
  switch (leveType) {
    case Level_Type::Fighting:
      break;
    case Level_Type::Shooting:
      UseGunAnimator();
      equipWeapon(Gun);
      ShowModel(GunInHand);
      break;
    case Level_Type::Sword:
      ShowModel(SwordInHand);
      for (const engine::ObjectRef& sword : SwordsInHands)
        ShowModel(sword);
      break;
    case Level_Type::BaseBallBat:
      ShowModel(BaseBallBatInHand);
      break;
  }
}

}  // namespace game
