#pragma once
// Level_Fail_Analytics: on the level's failure panel. When it starts, a failure of one of the
// first five levels is reported ("_Level_no_" + N) with the failures counted before, and the
// level's stored failure count moves on.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace game {

class Get_Data_From_Server;

class Level_Fail_Analytics : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "Level_Fail_Analytics";
  static constexpr int kReportedLevels = 5;
  static void bind(engine::TypeBuilder<Level_Fail_Analytics>&) {}

  void start() override;

  engine::Ref<Get_Data_From_Server> server_script;
};

}  // namespace game
