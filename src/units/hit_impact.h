#pragma once
// How hard a blow looks where it lands: its sparks grow with it, and a strong one flashes the
// unit it struck white for a moment (HitFlash). Presentation only: nothing here touches game
// time, bodies or states, so a seeded fight plays out the same with or without it.

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"

namespace engine {
class Engine;
class MeshRenderer;
class SceneObject;
}  // namespace engine

namespace game {

struct DamageObject;

// 1 for an ordinary punch, up to 2.4 for the heaviest knockdown blows.
float BlowStrength(const DamageObject& d);
// A blow that flashes its victim.
constexpr float kFlashingBlow = 1.6f;

// Creates an effect template at `at` with its particle bursts scaled by `strength`.
void ShowScaledEffect(engine::Engine& engine, const engine::SceneObject& effect, engine::Vec3 at,
                      float strength);

// HitFlash: lights a unit's meshes towards white for a few hundredths of a second of real time
// and puts their own colours back. Added to a unit the first time a blow flashes it.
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

void register_hit_impact_types(engine::TypeRegistry& registry);

}  // namespace game
