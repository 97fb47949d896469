#pragma once
// Removes its object a fixed time after it starts: effects and debris that clean up after
// themselves.

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace game {

class destroy_after : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "destroy_after";
  static void bind(engine::TypeBuilder<destroy_after>& type);

  float seconds = 2;  // of game time

  void start() override;
};

}  // namespace game
