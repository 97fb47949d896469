/*
 * Holds its object at an offset from a target, refreshed late in each frame, and can nudge a
 * separately assigned object, cam_obj, toward one of two anchors. The nudge reads neither the
 * target nor the offset.
 */
#include "world/camera_follow_rotate.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace game {

void CameraFollowRotate::bind(engine::TypeBuilder<CameraFollowRotate>& type) {
  type.field("target", &CameraFollowRotate::target, "what the camera follows (the player)")
      .field("offsetPosition", &CameraFollowRotate::offsetPosition)
      .field("offsetPositionSpace", &CameraFollowRotate::offsetPositionSpace, "Self or World")
      .field("lookAt", &CameraFollowRotate::lookAt)
      .field("speed", &CameraFollowRotate::speed, "slide rate towards an anchor, per second")
      .field("cam_obj", &CameraFollowRotate::cam_obj)
      .field("left_obj", &CameraFollowRotate::left_obj)
      .field("right_obj", &CameraFollowRotate::right_obj)
      .operation("change_direction", &CameraFollowRotate::change_direction)
      .operation("Refresh", &CameraFollowRotate::Refresh);
}

void CameraFollowRotate::start() {
  // A tagged player replaces the target set in the scene, which is kept only when none is found.
  if (engine::SceneObject* player = engine().find_with_tag("Player")) target = player;
  change_direction(-1);
}

void CameraFollowRotate::change_direction(int i) {
  engine::SceneObject* cam = cam_obj.get();
  engine::SceneObject* anchor = i == 1 ? left_obj.get() : (i == -1 ? right_obj.get() : nullptr);
  if (!cam || !anchor) return;
  // One call covers only part of the way: speed 0.1 at a frame time of 0.02 s moves 0.2% of the
  // gap, so a visible slide needs a call on every frame. The clamp keeps a long frame from
  // overshooting the anchor.
  const float t = std::clamp(speed * static_cast<float>(engine().time().delta_time()), 0.0f, 1.0f);
  cam->set_position(engine::Vec3::lerp(cam->position(), anchor->position(), t));
}

void CameraFollowRotate::Refresh() {
  engine::SceneObject* followed = target.get();
  if (!followed) return;
  // Self passes the offset through the target's transform, so the camera swings round as the
  // target turns; World ignores the target's rotation.
  object().set_position(offsetPositionSpace == Space::Self
                            ? followed->transform_point(offsetPosition)
                            : followed->position() + offsetPosition);
  if (lookAt) object().look_at(followed->position());
}

}  // namespace game
