#pragma once
// The single grid of level buttons. Each time it is shown it re-reads the stored progress:
// levels up to the unlocked count of the selected mission are playable, the others show their
// locked cover, and the newest unlocked level's button pulses (its animation controller on,
// bool "unlocked" set). Every button is numbered with the level it starts.
//
// After the last level is won "levels_unlocked" is one more than the buttons: then every
// button is playable and none pulses, as there is no newest level left to play.

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "progress/game_data.h"

namespace game {

class level_selection_locking : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "level_selection_locking";
  static void bind(engine::TypeBuilder<level_selection_locking>& type);

  static constexpr int kLevels = game_data::kLevelCount;

  void on_enable() override;
  // The newest playable level's button; the last level's once every level is won.
  engine::SceneObject* NewestButton() const;

  std::vector<engine::ObjectRef> unlocked_levels;  // index k: level k's button (0 unused)
  std::vector<engine::ObjectRef> locked_levels;    // index k: level k's cover (0 unused)
  int levels_unlocked = 1;
  int mission_selected = 0;

 private:
  void Highlight(engine::SceneObject& button);
  void NumberTheButtons();
};

void register_level_selection_locking_types(engine::TypeRegistry& registry);

}  // namespace game
