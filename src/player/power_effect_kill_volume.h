#pragma once
// ParticalCOntroller, the kill volume of a power effect: every physics step, each living, visible
// enemy inside the effect's trigger is sent "Death".

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace engine {
class Collider;
}

namespace game {

class ParticalCOntroller : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "ParticalCOntroller";
  static void bind(engine::TypeBuilder<ParticalCOntroller>&) {}

  void on_trigger_stay(engine::Collider& other) override;
};

}  // namespace game
