/*
 * Swaps two sets of HUD buttons and keeps the bat in the player's hand in step with them. The
 * button handler only changes which set shows and messages the player; update() checks each frame
 * whether the bat set is really visible and creates or removes the bat, so a set hidden from
 * elsewhere is noticed too.
 */
#include "player/switch_controls.h"

#include "engine/core/engine.h"
#include "player/player_combat.h"

namespace game {

void SwitchControls::bind(engine::TypeBuilder<SwitchControls>& type) {
  type.field("Fight_Controls", &SwitchControls::Fight_Controls)
      .field("BaseBallBat_Controls", &SwitchControls::BaseBallBat_Controls)
      .field("ControlIn_Use", &SwitchControls::ControlIn_Use, "1 fight controls, 2 bat controls")
      .field("Bat", &SwitchControls::Bat, "the bat held while the bat controls show (template)")
      .operation("Switch_Controls_BTN", &SwitchControls::Switch_Controls_BTN);
}

void SwitchControls::Switch_Controls_BTN() {
  auto show = [](const engine::ObjectRef& ref, bool on) {
    if (engine::SceneObject* o = ref.get()) o->set_active(on);
  };
  engine::SceneObject* player = engine().find_with_tag("Player");
  if (ControlIn_Use == 2) {
    show(BaseBallBat_Controls, false);
    show(Fight_Controls, true);
    ControlIn_Use = 1;
    if (player) player->send_message("Un_Draw_BaseBallBat");
  } else if (ControlIn_Use == 1) {
    show(Fight_Controls, false);
    show(BaseBallBat_Controls, true);
    ControlIn_Use = 2;
    if (player) player->send_message("Draw_BaseBallBat");
  }
}

void SwitchControls::update() {
  const engine::SceneObject* bat_set = BaseBallBat_Controls.get();
  const bool wanted = bat_set && bat_set->active_in_hierarchy();
  if (!wanted) {
    PutBatAway();
    return;
  }
  // The reference stays empty while no player with a PlayerCombat is found, so the next frame
  // tries again.
  if (bat_in_hand_ || !Bat) return;
  engine::SceneObject* player = engine().find_with_tag("Player");
  if (auto* combat = player ? player->get_component<PlayerCombat>() : nullptr)
    bat_in_hand_ = combat->HoldInHand(*Bat);
}

// Called every frame while the bat set is hidden, so an empty hand must be accepted.
void SwitchControls::PutBatAway() {
  if (engine::SceneObject* bat = bat_in_hand_.get()) engine().destroy(*bat);
  bat_in_hand_.reset();
}

}  // namespace game
