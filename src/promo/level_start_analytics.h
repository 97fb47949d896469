#pragma once
// level_Start_analytics: on an object of the level scene. When it starts it reports the level
// being played as started ("_Level_Start") the first time the player reaches it: only when
// the level is the next one not yet reported ("level_start_count"), which then moves on.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace game {

class Get_Data_From_Server;

class level_Start_analytics : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "level_Start_analytics";
  static void bind(engine::TypeBuilder<level_Start_analytics>&) {}

  void start() override;

  engine::Ref<Get_Data_From_Server> server_script;
};

}  // namespace game
