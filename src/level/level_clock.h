#pragma once
// time_controller, the level clock: counts the game time spent in the level into the HUD's timer.
// It stands still while the game is paused (time scale 0) and once the level has ended.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace game {

class IngameGui;

class time_controller : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "time_controller";
  static void bind(engine::TypeBuilder<time_controller>& type);

  void start() override;
  void update() override;

  float init_time = 0;  // seconds of the level so far
  engine::Ref<IngameGui> gui_script;
};

void register_time_controller_types(engine::TypeRegistry& registry);

}  // namespace game
