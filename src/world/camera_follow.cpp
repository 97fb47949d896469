/*
 * Places the camera by the average position of the objects tagged "Player". They are collected
 * into targets at start, and a unit spawned later is not followed until UpdatePlayerTargets runs
 * again. On each update the camera eases toward its goal axis by axis, then takes a fixed
 * rotation. While a wave area holds the camera only its position is frozen; the rotation is still
 * written.
 */
#include "world/camera_follow.h"

#include "engine/core/engine.h"

namespace game {

void CameraFollow::bind(engine::TypeBuilder<CameraFollow>& type) {
  type.field("distanceToTarget", &CameraFollow::distanceToTarget,
             "camera z: the midpoint's z plus this when following depth, else this itself")
      .field("heightOffset", &CameraFollow::heightOffset, "subtracted from the midpoint's y")
      .field("viewAngle", &CameraFollow::viewAngle, "tilt of the fixed camera rotation")
      .field("AdditionalOffset", &CameraFollow::AdditionalOffset)
      .field("FollowZAxis", &CameraFollow::FollowZAxis)
      .field("DampX", &CameraFollow::DampX, "follow rate per second along x")
      .field("DampY", &CameraFollow::DampY)
      .field("DampZ", &CameraFollow::DampZ)
      .field("UseWaveAreaCollider", &CameraFollow::UseWaveAreaCollider,
             "hold still while a wave area is set")
      .field("CurrentAreaCollider", &CameraFollow::CurrentAreaCollider)
      .field("Player_Pos_For_Magic_Kick", &CameraFollow::Player_Pos_For_Magic_Kick)
      .field("Position_For_Enemy", &CameraFollow::Position_For_Enemy,
             "enemy spawn points that travel with the camera")
      .field("Enemy_pos", &CameraFollow::Enemy_pos)
      .field("MinLeft", &CameraFollow::MinLeft)
      .field("MaxRight", &CameraFollow::MaxRight)
      .field("AreaColliderViewOffset", &CameraFollow::AreaColliderViewOffset)
      .operation("UpdatePlayerTargets", &CameraFollow::UpdatePlayerTargets);
}

void CameraFollow::start() {
  UpdatePlayerTargets();
  // Makes the next update that has targets jump straight to the goal instead of easing in from the
  // authored position.
  firstFrameActive = true;
}

void CameraFollow::UpdatePlayerTargets() {
  targets.clear();
  for (engine::SceneObject* player : engine().find_all_with_tag("Player")) {
    targets.push_back(player->ref());
  }
}

bool CameraFollow::Midpoint(engine::Vec3& out) const {
  // With no targets, out is left untouched and update returns before it moves or turns the camera.
  if (targets.empty()) return false;
  if (targets.size() == 1) {
    const engine::SceneObject* only = targets.front().get();
    out = only ? only->position() : engine::Vec3::zero();
    return true;
  }
  engine::Vec3 sum;
  int alive = 0;
  for (const engine::ObjectRef& t : targets) {
    // A target whose object is gone is left out of both the sum and the count: with units at x 2
    // and 6 and a third one gone, the result is 4.
    if (const engine::SceneObject* o = t.get()) {
      sum += o->position();
      ++alive;
    }
  }
  out = alive > 0 ? sum / static_cast<float>(alive) : engine::Vec3::zero();
  return true;
}

void CameraFollow::update() {
  engine::Vec3 mid;
  if (!Midpoint(mid)) return;
  MiddlePosition = mid;
  // Damp from where the camera would be without its offset: damping from the offset position
  // itself would add the offset again every frame and let the camera drift off.
  const engine::Vec3 c = object().position() - AdditionalOffset;
  const float dt = static_cast<float>(engine().time().delta_time());
  // The factor is the share of the remaining distance closed in this frame: DampX 3 at a frame
  // time of 0.02 s closes 6%.
  float x = engine::mathf::lerp(c.x, mid.x, DampX * dt);
  // heightOffset is subtracted, so the default of -2 puts the camera 2 units above the midpoint.
  float y = engine::mathf::lerp(c.y, mid.y - heightOffset, DampY * dt);
  // Without FollowZAxis, distanceToTarget is an absolute world z, not a distance from the players.
  float z = FollowZAxis ? engine::mathf::lerp(c.z, mid.z + distanceToTarget, DampZ * dt)
                        : distanceToTarget;
  if (firstFrameActive) {
    x = mid.x;
    y = mid.y - heightOffset;
    z = FollowZAxis ? mid.z + distanceToTarget : distanceToTarget;
    firstFrameActive = false;
  }
  // Losing the collider also clears the flag, so assigning a new collider later does not hold the
  // camera until the flag is set again.
  if (!CurrentAreaCollider) UseWaveAreaCollider = false;
  if (!(CurrentAreaCollider && UseWaveAreaCollider)) {
    object().set_position(engine::Vec3{x, y, z} + AdditionalOffset);
  }
  // A half turn about an axis tipped toward the street: the camera looks along -z, pitched down.
  object().set_rotation(engine::Quat{0, 180, viewAngle, 0}.normalized());
}

}  // namespace game
