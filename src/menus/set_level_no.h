#pragma once
// Sits on each level button: the level number the button starts, and the text that shows it.
// The level grids number their buttons; the main menu reads the number of the button pressed.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/ui/ui_text.h"

namespace game {

class SetLevelNo : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "SetLevelNo";
  static void bind(engine::TypeBuilder<SetLevelNo>& type);

  void SetMyLevelNum(int Pr_Num) { LevelNum = Pr_Num; }
  // Writes LevelNum into MyText, when there is one.
  void ShowMyLevelNum();

  int LevelNum = 0;
  engine::Ref<engine::UiText> MyText;
};

void register_set_level_no_types(engine::TypeRegistry& registry);

}  // namespace game
