#pragma once
// How hard a blow looks where it lands: its sparks grow with it, and a strong one flashes the
// unit it struck white for a moment (units/hit_flash.h). Presentation only: nothing here touches
// game time, bodies or states, so a seeded fight plays out the same with or without it.

#include "engine/core/math.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace game {

struct DamageObject;

// 1 for an ordinary punch, up to kMaxBlowStrength for the heaviest knockdown blows.
constexpr float kMaxBlowStrength = 2.4f;
float BlowStrength(const DamageObject& d);
// A blow that flashes its victim.
constexpr float kFlashingBlow = 1.6f;

// Creates an effect template at `at` with its particle bursts scaled by `strength`.
void ShowScaledEffect(engine::Engine& engine, const engine::SceneObject& effect, engine::Vec3 at,
                      float strength);

}  // namespace game
