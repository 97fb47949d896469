#pragma once
// level_complete_analytics: on the level's success panel. Reports a level completed for the
// first time ("_Level_Complete"): when the panel first shows for a level not yet passed, and
// when the level end calls push_level_complete_data.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace game {

class Get_Data_From_Server;

class level_complete_analytics : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "level_complete_analytics";
  static void bind(engine::TypeBuilder<level_complete_analytics>& type);

  void start() override;
  void push_level_complete_data(int level_no);

  engine::Ref<Get_Data_From_Server> server_script;
};

}  // namespace game
