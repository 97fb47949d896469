#pragma once
// SwitchControls, on the HUD's controls: the swap button's handler, which trades the fighting
// buttons for the baseball-bat buttons and back. The bat (`Bat`, a template) is in the
// fighter's hand exactly while the bat buttons are on screen, so it goes when another set
// takes their place (a gun drawn, the sword power) and comes back with them.

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace game {

class SwitchControls : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "SwitchControls";
  static void bind(engine::TypeBuilder<SwitchControls>& type);

  engine::ObjectRef Fight_Controls;
  engine::ObjectRef BaseBallBat_Controls;
  int ControlIn_Use = 1;  // 1: fight controls, 2: bat controls
  engine::ObjectRef Bat;  // the bat held while the bat controls show

  void update() override;
  void on_disable() override { PutBatAway(); }

  void Switch_Controls_BTN();
  bool BatInHand() const { return static_cast<bool>(bat_in_hand_); }

 private:
  void PutBatAway();
  engine::ObjectRef bat_in_hand_;
};

}  // namespace game
