#include "units/hit_impact.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/particle_system.h"
#include "units/damage_object.h"

namespace game {

namespace {
// Damage that doubles a blow's sparks over an ordinary punch's.
constexpr float kDamagePerStrength = 15;
constexpr float kKnockdownBonus = 1.3f;
constexpr float kMinStrength = 0.75f;
}  // namespace

float BlowStrength(const DamageObject& d) {
  float k = 0.7f + static_cast<float>(d.damage) / kDamagePerStrength;
  if (d.knockDown) k *= kKnockdownBonus;
  return std::clamp(k, kMinStrength, kMaxBlowStrength);
}

void ShowScaledEffect(engine::Engine& engine, const engine::SceneObject& effect, engine::Vec3 at,
                      float strength) {
  engine::SceneObject* shown = engine.instantiate(effect, at, engine::Quat::identity());
  if (!shown) return;
  // Scaled before its first frame, when the burst leaves.
  for (engine::ParticleSystem* p : shown->get_components_in_children<engine::ParticleSystem>())
    p->scale_effect(strength);
}

}  // namespace game
