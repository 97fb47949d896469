#pragma once
// The directional light (the sun): shines along its object's forward. The first enabled light
// lights the scene; its ambient colour lifts the shadowed sides.

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace engine {

class Engine;

class Light : public Component {
 public:
  static constexpr std::string_view kTypeName = "Light";
  static void bind(TypeBuilder<Light>& type);

  static Light* main(Engine& engine);

  Color color{1, 0.96f, 0.88f, 1};
  float intensity = 1;
  Color ambient{0.38f, 0.4f, 0.46f, 1};

  Vec3 direction() const;

  void on_enable() override;
  void on_disable() override;
};

}  // namespace engine
