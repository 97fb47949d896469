// The power strike of PlayerCombat: the "runkick" button spends one owned strike to dash at the
// enemy on screen and kick it, with the stick, the action buttons and the fighter's guard held
// until the kick is over.

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/platform/preferences.h"
#include "engine/render/camera.h"
#include "level/ingame_gui.h"
#include "player/player_combat.h"
#include "progress/pref_keys.h"
#include "progress/store_item_controller.h"
#include "progress/store_selection.h"
#include "units/enemy_target.h"

namespace game {

namespace {

const IEnemyTarget* TargetOf(const engine::SceneObject& enemy) {
  return enemy.get_component<IEnemyTarget>();
}

}  // namespace

// Decides between the store, a plain kick and the dash. The strike is spent in BeginPowerStrike,
// so the other paths leave the count alone.
void PlayerCombat::PowerStrike() {
  if (engine::preferences(engine()).get_int(pref_keys::kIntantPowerKill) < 1) {
    if (IngameGui* hud = ingame_gui_Script.get()) hud->OpenStore(store_selection::kPowerTab);
    return;
  }
  AnimBool("Run", false);
  ReleaseGrab();
  if (RunningKick.animTrigger.empty()) return;
  const std::vector<engine::SceneObject*> enemies = TaggedEnemies();
  if (enemies.empty()) {
    doAttack(RunningKick, ATTACK, "Kick");
    return;
  }
  if (enemies.size() == 1) {
    const IEnemyTarget* only = TargetOf(*enemies.front());
    // A lone enemy that is off screen gets neither dash nor plain kick.
    if (only && only->TargetVisible()) BeginPowerStrike(*enemies.front());
    return;
  }
  Enemy_Selected.reset();
  for (engine::SceneObject* enemy : enemies) {
    const IEnemyTarget* target = TargetOf(*enemy);
    // Each living enemy overwrites the one before, so the last in tag order is chosen, not the
    // nearest. Only objects with a target component get here, which is why TargetOf can be
    // dereferenced below.
    if (target && !target->TargetIsDead()) Enemy_Selected = enemy;
  }
  engine::SceneObject* chosen = Enemy_Selected.get();
  if (!chosen) {
    doAttack(RunningKick, ATTACK, "Kick");
    return;
  }
  if (TargetOf(*chosen)->TargetVisible()) BeginPowerStrike(*chosen);
}

// Takes the controls away and arms PowerStrikeDash, which does the moving. The destination is
// checked first, so a refusal leaves the count, stick and buttons untouched.
void PlayerCombat::BeginPowerStrike(engine::SceneObject& target) {
  const auto* model = target.get_component_in_children<UnitAnimator>();
  engine::SceneObject* point = model ? model->Pos_For_Running_Kick.get() : nullptr;
  if (!point) {
    // Nowhere to dash to: spend nothing rather than dash at the enemy's middle.
    engine().log().once(engine::LogLevel::kWarning,
                        "power strike: no Pos_For_Running_Kick on " + target.name());
    return;
  }
  Enemy_Selected = &target;
  if (engine::Camera* main = engine::Camera::main(engine())) {
    if (auto* move = main->object().get_component<engine::Animator>()) move->set_enabled(true);
  }
  IngameGui* hud = ingame_gui_Script.get();
  // Exactly one of the two branches spends the strike. PowerStrike has already seen a count of at
  // least 1, so the direct write goes no lower than 0.
  if (store_item_controller* store = hud ? hud->store_controller.get() : nullptr) {
    store->consume_power_strike();
  } else {
    engine::Preferences& prefs = engine::preferences(engine());
    prefs.set_int(pref_keys::kIntantPowerKill, prefs.get_int(pref_keys::kIntantPowerKill) - 1);
  }
  LockJoystick();
  if (hud) hud->Remove_Ui_Buttons();
  Can_Get_Hit = false;
  if (!isFacingTarget(target)) TurnAround();
  Dest_Pos = point;
  // Set last: from here PowerStrikeDash acts, and it takes an empty Dest_Pos to mean that the
  // enemy is gone.
  IS_Allow_Move = true;
}

// Left becomes Right, and any other value becomes Left.
void PlayerCombat::TurnAround() {
  FaceSomewhere();
  currentDirection = currentDirection == DIRECTION::Left ? DIRECTION::Right : DIRECTION::Left;
  TurnToDir(currentDirection);
  is_DirectionChanged = true;
}

// Does one step of the dash per call and nothing while IS_Allow_Move is false. kDashStep is a
// distance per call, not per second, so the dash speed follows the call rate.
void PlayerCombat::PowerStrikeDash() {
  if (!IS_Allow_Move) return;
  const engine::SceneObject* point = Dest_Pos.get();
  if (!point) {
    // The enemy went (killed by something else) before the fighter reached it.
    IS_Allow_Move = false;
    Enemy_Selected.reset();
    GiveBackControls();
    return;
  }
  // Read anew at each step, so the dash follows a point that moves with its enemy.
  const engine::Vec3 to = point->position();
  const engine::Vec3 at = engine::Vec3::move_towards(object().position(), to, kDashStep);
  object().set_position(at);
  // The body gets the same position as the object, so that the two do not disagree about where the
  // fighter is.
  if (engine::Rigidbody* body = rb.get()) body->set_position(at);
  if (engine::Vec3::distance(at, to) >= kDashArrival) return;
  // Cleared before the kick so that later calls cannot start it again.
  IS_Allow_Move = false;
  if (const engine::SceneObject* enemy = Enemy_Selected.get()) {
    // The enemy or the fighter may have crossed to the other side during the dash.
    if (!isFacingTarget(*enemy)) TurnAround();
  }
  Call_Do_Attack();
}

// Undoes the stick lock, the hidden buttons and the guard set by BeginPowerStrike, for a dash that
// ends without a kick.
void PlayerCombat::GiveBackControls() {
  FreeJoystick();
  if (IngameGui* hud = ingame_gui_Script.get()) hud->Make_Ui_Buttons_True();
  Can_Get_Hit = true;
}

}  // namespace game
