#pragma once
// SwordPower: the sword power behind the HUD's sword button. It sits on the sword's countdown
// label (the object tagged "Time_Controller_sword") and answers the same "Start_Work" the HUD
// sends the countdown: for `Duration` seconds the sword shows in the fighter's hand, the sword's
// control set (`Controls`) takes the place of the set on screen, and the listed attack buttons
// swing it (their action becomes `SwordAction`) until it is put away. The set it replaced comes
// back then, unless another one (a gun drawn meanwhile) has taken over.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace game {

class SwordPower : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "SwordPower";
  static void bind(engine::TypeBuilder<SwordPower>& type);

  void update() override;
  void on_disable() override { PutAway(); }

  void Start_Work();
  bool Drawn() const { return remaining_ > 0; }

  float Duration = 12;
  std::string SwordAction = "AllinOne_Sword";
  std::vector<engine::ObjectRef> Buttons;  // the HUD buttons (UIButton) that swing the sword
  engine::ObjectRef Sword;                 // the sword in the hand (template)
  engine::ObjectRef Controls;              // the control set shown while the sword is out

 private:
  void PutAway();
  void ShowSwordControls();
  void GiveBackControls();
  std::vector<std::string> actions_;  // the buttons' own actions while the sword is out
  engine::ObjectRef sword_in_hand_;
  engine::ObjectRef replaced_controls_;
  float remaining_ = 0;
};

}  // namespace game
