/*
 * Eases its object toward a point offset from the target and turns it to face the target, once per
 * physics step. Without a target it stays where it is.
 */
#include "world/camera_follow_cut.h"

#include "engine/core/scene_object.h"

namespace game {

void CameraFollowCut::bind(engine::TypeBuilder<CameraFollowCut>& type) {
  type.field("target", &CameraFollowCut::target)
      .field("offset", &CameraFollowCut::offset)
      .field("smoothSpeed", &CameraFollowCut::smoothSpeed, "share of the way closed per step");
}

void CameraFollowCut::fixed_update() {
  engine::SceneObject* followed = target.get();
  if (!followed) return;
  // The offset is added along world axes, so it does not swing round when the target turns.
  const engine::Vec3 desired = followed->position() + offset;
  // The share is per step and not scaled by time: at 0.125 a gap of 8 shrinks to 7, then to 6.125.
  object().set_position(engine::Vec3::lerp(object().position(), desired, smoothSpeed));
  object().look_at(followed->position());
}

}  // namespace game
