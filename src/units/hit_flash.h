#pragma once
// HitFlash lights a unit's meshes towards white for a few hundredths of a second of real time
// and puts their own colours back. Added to a unit the first time a strong blow flashes it
// (see units/hit_impact.h for how strong a blow is). Presentation only.

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"

namespace engine {
class MeshRenderer;
class SceneObject;
}  // namespace engine

namespace game {

class HitFlash : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "HitFlash";
  static void bind(engine::TypeBuilder<HitFlash>& type);

  // Flashes `unit` (its meshes and those of everything under it) by a blow of `strength`.
  static void Flash(engine::SceneObject& unit, float strength);

  void update() override;
  void on_disable() override { Restore(); }
  bool flashing() const { return until_ >= 0; }

  float seconds = 0.08f;

 private:
  struct Kept {
    engine::Ref<engine::MeshRenderer> renderer;  // a part may go during the flash
    engine::Color color;
    float emission;
  };
  void Start(float amount);
  void Restore();

  std::vector<Kept> kept_;
  double until_ = -1;  // real time the flash ends; below 0 none
};

void register_hit_flash_types(engine::TypeRegistry& registry);

}  // namespace game
