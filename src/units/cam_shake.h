#pragma once
// Shakes the camera after strong hits: for a short time its local position follows three
// authored curves, scaled by the blow's intensity, and then returns to rest at zero. The
// camera sits under the rig that follows the fighters, so the shake adds to the follow.

#include "engine/anim/animation_curve.h"
#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace game {

class CamShake : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "CamShake";
  static void bind(engine::TypeBuilder<CamShake>& type);

  engine::AnimationCurve camShakeX;
  engine::AnimationCurve camShakeY;
  engine::AnimationCurve camShakeZ;
  float multiplier = 1;
  bool randomize = false;  // flip each axis at random per shake
  // The curves are sampled over 0..time while progress runs at 1/time per second, so a shake
  // lasts time x time seconds.
  float time = 0.5f;

  void Shake(float intensity);
  // Shakes the main camera (the object tagged "MainCamera") when it carries a shake.
  static void ShakeMainCamera(engine::Engine& engine, float intensity);

  void on_disable() override;

 private:
  engine::Routine ShakeRoutine(float intensity);

  int shaking_ = 0;  // shakes under way
};

}  // namespace game
