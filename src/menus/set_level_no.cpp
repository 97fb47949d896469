/*
 * Holds a button's level number and writes it to the label on request; SetMyLevelNum changes only
 * the number, so ShowMyLevelNum has to follow for it to be seen.
 */
#include "menus/set_level_no.h"

#include <string>

namespace game {

void SetLevelNo::bind(engine::TypeBuilder<SetLevelNo>& type) {
  type.field("LevelNum", &SetLevelNo::LevelNum, "the level number this button starts")
      .field("MyText", &SetLevelNo::MyText, "the number shown on the button")
      .operation("SetMyLevelNum", &SetLevelNo::SetMyLevelNum);
}

void SetLevelNo::ShowMyLevelNum() {
  if (engine::UiText* text = MyText.get()) text->set_text(std::to_string(LevelNum));
}

void register_set_level_no_types(engine::TypeRegistry& registry) {
  registry.add<SetLevelNo>();
}

}  // namespace game
