#pragma once
// FocusLossPause, on the level HUD next to IngameGui: when the player switches to another
// window in the middle of a fight, the level pauses as its pause button would, so nobody is
// beaten while away. The stored preference "pause_on_focus_loss" at 0 turns it off.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace game {

class FocusLossPause : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "FocusLossPause";
  static void bind(engine::TypeBuilder<FocusLossPause>& type);

  void update() override;

 private:
  bool FightUnderWay();
};

void register_focus_loss_pause_types(engine::TypeRegistry& registry);

}  // namespace game
