#pragma once
// The level's music on the object the HUD switches off while paused, in the store and after
// the end: every time the object comes on again its looping source starts over, because a
// source that was switched off stays silent otherwise.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace game {

class level_music : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "level_music";
  static void bind(engine::TypeBuilder<level_music>& type);

  void on_enable() override;
};

void register_level_music_types(engine::TypeRegistry& registry);

}  // namespace game
