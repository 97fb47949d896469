#pragma once
// CamController, slow motion for a view: game time runs at 0.2 while this is enabled and at 1 once
// disabled.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace game {

class CamController : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "CamController";
  static void bind(engine::TypeBuilder<CamController>&) {}
  static constexpr double kSlowMotion = 0.2;

  void on_enable() override;
  void on_disable() override;
};

}  // namespace game
