#include "units/hit_impact.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "units/damage_object.h"

namespace game {

namespace {
// Damage that doubles a blow's sparks over an ordinary punch's.
constexpr float kDamagePerStrength = 15;
constexpr float kKnockdownBonus = 1.3f;
constexpr float kMinStrength = 0.75f;
constexpr float kMaxStrength = 2.4f;
// How far towards white a flash takes a mesh at full strength, and the glow it adds.
constexpr float kWhiteAtFull = 0.8f;
constexpr float kGlowAtFull = 0.9f;
}  // namespace

float BlowStrength(const DamageObject& d) {
  float k = 0.7f + static_cast<float>(d.damage) / kDamagePerStrength;
  if (d.knockDown) k *= kKnockdownBonus;
  return std::clamp(k, kMinStrength, kMaxStrength);
}

void ShowScaledEffect(engine::Engine& engine, const engine::SceneObject& effect, engine::Vec3 at,
                      float strength) {
  engine::SceneObject* shown = engine.instantiate(effect, at, engine::Quat::identity());
  if (!shown) return;
  // Scaled before its first frame, when the burst leaves.
  for (engine::ParticleSystem* p : shown->get_components_in_children<engine::ParticleSystem>())
    p->scale_effect(strength);
}

void HitFlash::bind(engine::TypeBuilder<HitFlash>& type) {
  type.field("seconds", &HitFlash::seconds, "real seconds a flash lasts");
}

void HitFlash::Flash(engine::SceneObject& unit, float strength) {
  HitFlash* flash = unit.get_component<HitFlash>();
  if (!flash) flash = &unit.add_component<HitFlash>();
  flash->Start(std::clamp((strength - 1) / (kMaxStrength - 1), 0.3f, 1.0f));
}

void HitFlash::Start(float amount) {
  Restore();
  for (engine::MeshRenderer* r : object().get_components_in_children<engine::MeshRenderer>()) {
    kept_.push_back({engine::Ref<engine::MeshRenderer>(r), r->material.color,
                     r->material.get_float("emission")});
    r->material.color =
        engine::Color::lerp(r->material.color, engine::Color::white(), kWhiteAtFull * amount);
    r->material.color.a = kept_.back().color.a;
    r->material.set_float("emission", std::max(kept_.back().emission, kGlowAtFull * amount));
  }
  until_ = engine().time().real_time() + seconds;
}

void HitFlash::Restore() {
  for (const Kept& k : kept_) {
    engine::MeshRenderer* r = k.renderer.get();
    if (!r) continue;
    r->material.color = k.color;
    r->material.set_float("emission", k.emission);
  }
  kept_.clear();
  until_ = -1;
}

void HitFlash::update() {
  if (until_ >= 0 && engine().time().real_time() >= until_) Restore();
}

void register_hit_impact_types(engine::TypeRegistry& registry) {
  registry.add<HitFlash>();
}

}  // namespace game
