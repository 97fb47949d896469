/*
 * Plays a one-shot power from a HUD button and runs the recharge that follows. StartPower triggers
 * the player's animation, hides two panels, blocks the button and sets StartCouinting, the flag
 * that lets update advance TimeT. While the flag is set, update redraws the label and the fill
 * each frame; once TimeT reaches TimeToWait it clears the flag and unblocks the button. Show,
 * SetFill and SetPressable skip a missing widget, so the recharge runs on without it.
 */
#include "player/thunder_power_button.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/ui/ui_button.h"
#include "localisation/language_changer_manager.h"
#include "player/player_combat.h"
#include "units/unit_animator.h"

namespace game {

void ExtraPowerController::bind(engine::TypeBuilder<ExtraPowerController>& type) {
  type.field("FillImage", &ExtraPowerController::FillImage, "recharge indicator, fill 0..1")
      .field("StartCouinting", &ExtraPowerController::StartCouinting, "recharging")
      .field("TimeT", &ExtraPowerController::TimeT, "seconds recharged so far")
      .field("TimeToWait", &ExtraPowerController::TimeToWait, "recharge seconds")
      .field("ThunderParticalObj", &ExtraPowerController::ThunderParticalObj)
      .field("InGamePanel", &ExtraPowerController::InGamePanel, "hidden while the power plays")
      .field("JoyStickPanel", &ExtraPowerController::JoyStickPanel, "hidden while it plays")
      .field("_TextSec", &ExtraPowerController::_TextSec, "the button's label")
      .operation("StartPower", &ExtraPowerController::StartPower);
}

void ExtraPowerController::start() {
  Show(kReadyLabel);
}

// TimeT is not reset here but by update when a recharge ends, so a call in the middle of one
// carries on from the seconds already counted.
void ExtraPowerController::StartPower() {
  SetFill(0);
  StartCouinting = true;
  engine::set_active(InGamePanel, false);
  engine::set_active(JoyStickPanel, false);
  // The animator is searched for below the player and PlayerCombat on the tagged object itself; if
  // either is missing, the recharge still runs.
  if (engine::SceneObject* player = engine().find_with_tag("Player")) {
    if (auto* model = player->get_component_in_children<UnitAnimator>())
      model->SetAnimatorTrigger("Partical");
    if (auto* combat = player->get_component<PlayerCombat>()) combat->Can_Get_Hit = false;
  }
  SetPressable(false);
}

void ExtraPowerController::update() {
  if (!StartCouinting) return;
  TimeT += static_cast<float>(engine().time().delta_time());
  // The cast drops the fraction, so 3.9 seconds still reads 3.
  Show(std::to_string(static_cast<int>(TimeT)));
  // A tenth per second: 4 seconds fill 0.4, and the default TimeToWait of 10 ends at a full 1.
  SetFill(TimeT * 10 / 100);
  if (TimeT < TimeToWait) return;
  Show(kReadyLabel);
  StartCouinting = false;
  SetFill(1);
  TimeT = 0;
  SetPressable(true);
}

void ExtraPowerController::Show(std::string_view label) {
  engine::UiText* text = _TextSec.get();
  if (!text) return;
  // The ready caption in the player's language; the countdown's digits stay as they are.
  Language_Changer_Manager* words = Language_Changer_Manager::Instance(engine());
  // Without a language manager the ready caption appears as the raw label.
  text->set_text(words && label == kReadyLabel ? words->GetText(std::string(label))
                                               : std::string(label));
}

void ExtraPowerController::SetFill(float amount) {
  if (engine::UiImage* fill = FillImage.get()) fill->set_fill_amount(amount);
}

void ExtraPowerController::SetPressable(bool pressable) {
  // Only the recharge speaks here; whether the power may be used at all (one enemy left, clear
  // of the street's fixed points) is the button's ExtraPowerButtonHandler, which switches the
  // button component itself.
  if (auto* button = get_component<engine::UiButton>()) button->interactable = pressable;
}

}  // namespace game
