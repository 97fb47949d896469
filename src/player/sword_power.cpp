/*
 * Lends the player a sword for a limited time and undoes every swap when the time is up.
 * Start_Work() saves and replaces the buttons' actions, puts the sword in the hand and shows its
 * controls; update() counts down and PutAway() restores what was saved. A positive remaining_
 * marks the power as active.
 */
#include "player/sword_power.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "level/game_starter.h"
#include "player/player_combat.h"
#include "player/ui_button.h"

namespace game {

void SwordPower::bind(engine::TypeBuilder<SwordPower>& type) {
  type.field("Duration", &SwordPower::Duration, "seconds the sword stays drawn")
      .field("SwordAction", &SwordPower::SwordAction, "what the buttons send while it is out")
      .field("Buttons", &SwordPower::Buttons, "the HUD buttons that swing the sword")
      .field("Sword", &SwordPower::Sword, "the sword in the hand (template)")
      .field("Controls", &SwordPower::Controls, "the control set shown while the sword is out")
      .operation("Start_Work", &SwordPower::Start_Work);
}

void SwordPower::Start_Work() {
  // While active, another call only refills the time. Saving again would record SwordAction as the
  // buttons' original action.
  if (remaining_ <= 0) {
    actions_.clear();
    for (const engine::ObjectRef& b : Buttons) {
      UIButton* button = b ? b->get_component<UIButton>() : nullptr;
      // Empty slots get an entry too, so that indexes still match Buttons in PutAway().
      actions_.push_back(button ? button->actionDown : std::string());
      if (button) button->actionDown = SwordAction;
    }
    engine::SceneObject* player = engine().find_with_tag("Player");
    auto* combat = player ? player->get_component<PlayerCombat>() : nullptr;
    if (engine::SceneObject* sword = Sword.get(); sword && combat)
      sword_in_hand_ = combat->HoldInHand(*sword);
    if (combat) combat->CanAttackNext = true;
    ShowSwordControls();
  }
  remaining_ = Duration;
}

void SwordPower::ShowSwordControls() {
  game_starter* starter = engine().find_object_of_type<game_starter>();
  if (!starter || !Controls) return;
  replaced_controls_ = starter->ShownControls();
  starter->ShowControls(Controls);
}

void SwordPower::GiveBackControls() {
  game_starter* starter = engine().find_object_of_type<game_starter>();
  // If another set has replaced the sword's controls meanwhile, it is left on screen.
  if (starter && replaced_controls_ && starter->ShownControls() == Controls)
    starter->ShowControls(replaced_controls_);
  replaced_controls_.reset();
}

void SwordPower::update() {
  if (remaining_ <= 0) return;
  remaining_ -= static_cast<float>(engine().time().delta_time());
  if (remaining_ <= 0) PutAway();
}

void SwordPower::PutAway() {
  // Bounded by both lists, in case Buttons changed size while the sword was out.
  for (size_t i = 0; i < Buttons.size() && i < actions_.size(); ++i) {
    if (UIButton* button = Buttons[i] ? Buttons[i]->get_component<UIButton>() : nullptr)
      button->actionDown = actions_[i];
  }
  actions_.clear();
  GiveBackControls();
  if (engine::SceneObject* sword = sword_in_hand_.get()) engine().destroy(*sword);
  sword_in_hand_.reset();
  remaining_ = 0;
}

}  // namespace game
