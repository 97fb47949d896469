/*
 * Moves its own object along three curves, writing the local position once a frame and zero at the
 * end. ShakeMainCamera finds the tagged camera and passes the intensity to Shake, which starts the
 * routine. shaking_ counts routines under way, so on_disable can tell whether one was cut short.
 */
#include "units/cam_shake.h"

#include "engine/core/engine.h"

namespace game {

void CamShake::bind(engine::TypeBuilder<CamShake>& type) {
  type.field("camShakeX", &CamShake::camShakeX, "x offset over the shake's progress")
      .field("camShakeY", &CamShake::camShakeY, "y offset over the shake's progress")
      .field("camShakeZ", &CamShake::camShakeZ, "z offset over the shake's progress")
      .field("multiplier", &CamShake::multiplier, "scales every shake")
      .field("randomize", &CamShake::randomize, "flip each axis at random per shake")
      .field("time", &CamShake::time, "curve range sampled; the shake lasts time squared")
      .operation("Shake", &CamShake::Shake);
}

void CamShake::ShakeMainCamera(engine::Engine& engine, float intensity) {
  engine::SceneObject* camera = engine.find_with_tag("MainCamera");
  if (auto* shake = camera ? camera->get_component<CamShake>() : nullptr) shake->Shake(intensity);
}

void CamShake::Shake(float intensity) {
  start_routine(ShakeRoutine(intensity), "Shake");
}

engine::Routine CamShake::ShakeRoutine(float intensity) {
  ++shaking_;
  engine::Random& random = engine().random();
  auto sign = [&random] { return random.range_inclusive(0, 1) == 0 ? -1.0f : 1.0f; };
  // Drawn once per shake, so an axis keeps its sign throughout instead of jumping from frame to
  // frame.
  const engine::Vec3 flip{sign(), sign(), sign()};
  const float s = intensity * multiplier;
  float t = 0;
  while (t < time) {
    engine::Vec3 offset{camShakeX.evaluate(t) * s, camShakeY.evaluate(t) * s,
                        camShakeZ.evaluate(t) * s};
    if (randomize) offset = {offset.x * flip.x, offset.y * flip.y, offset.z * flip.z};
    object().set_local_position(offset);
    // With the default time of 0.5, t grows by 2 per second and reaches 0.5 after 0.25 s. A time
    // of zero never enters the loop, so nothing is divided by it.
    t += static_cast<float>(engine().time().delta_time()) / time;
    co_await engine::next_frame();
  }
  object().set_local_position(engine::Vec3::zero());
  --shaking_;
}

void CamShake::on_disable() {
  // Deactivation stops the shake midway: put the camera back at rest rather than leave it off.
  if (shaking_ > 0 && !object().active_in_hierarchy()) {
    object().set_local_position(engine::Vec3::zero());
    // The stopped routine never reaches its own decrement, so the count is cleared here.
    shaking_ = 0;
  }
}

}  // namespace game
