/*
 * Whitens every mesh under a unit, remembering each colour and glow first, and writes them back
 * when the real-time deadline passes or the component is disabled. The saved list and the deadline
 * are set and cleared together.
 */
#include "units/hit_flash.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/mesh_renderer.h"
#include "units/hit_impact.h"

namespace game {

namespace {
// How far towards white a flash takes a mesh at full strength, and the glow it adds.
constexpr float kWhiteAtFull = 0.8f;
constexpr float kGlowAtFull = 0.9f;
}  // namespace

void HitFlash::bind(engine::TypeBuilder<HitFlash>& type) {
  type.field("seconds", &HitFlash::seconds, "real seconds a flash lasts");
}

void HitFlash::Flash(engine::SceneObject& unit, float strength) {
  HitFlash* flash = unit.get_component<HitFlash>();
  if (!flash) flash = &unit.add_component<HitFlash>();
  // Strength 1.6 gives 0.6 / 1.4, about 0.43. The floor of 0.3 keeps weak blows visible, and
  // kMaxBlowStrength gives 1.
  flash->Start(std::clamp((strength - 1) / (kMaxBlowStrength - 1), 0.3f, 1.0f));
}

void HitFlash::Start(float amount) {
  // Must come first: a second flash during a running one would otherwise save the whitened colours
  // as the unit's own.
  Restore();
  for (engine::MeshRenderer* r : object().get_components_in_children<engine::MeshRenderer>()) {
    kept_.push_back({engine::Ref<engine::MeshRenderer>(r), r->material.color,
                     r->material.get_float("emission")});
    r->material.color =
        engine::Color::lerp(r->material.color, engine::Color::white(), kWhiteAtFull * amount);
    // The blend moves alpha as well, so the mesh's own transparency is put back.
    r->material.color.a = kept_.back().color.a;
    // A mesh that already glows more strongly is not dimmed.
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

void register_hit_flash_types(engine::TypeRegistry& registry) {
  registry.add<HitFlash>();
}

}  // namespace game
