#pragma once
// Swaps the HUD between the fighting buttons and the baseball-bat buttons.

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

  void Switch_Controls_BTN();
};

}  // namespace game
