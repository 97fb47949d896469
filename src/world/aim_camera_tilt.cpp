/*
 * Turns vertical mouse motion into the pitch of the object it sits on, and registers the camera
 * components with the engine. The pitch accumulates in rotationY, to which both update and
 * dorecoil add. Only update clamps it and writes it to the object, so a recoil becomes visible at
 * the next update.
 */
#include "world/aim_camera_tilt.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "world/camera_follow_cut.h"
#include "world/camera_follow_rotate.h"
#include "world/slow_motion_switch.h"

namespace game {

void camerarotate::bind(engine::TypeBuilder<camerarotate>& type) {
  type.field("sensitivityY", &camerarotate::sensitivityY)
      .field("minimumY", &camerarotate::minimumY, "degrees")
      .field("maximumY", &camerarotate::maximumY, "degrees")
      .field("rotationY", &camerarotate::rotationY, "degrees")
      .field("aimSens", &camerarotate::aimSens, "sensitivity while aiming")
      .field("normalSens", &camerarotate::normalSens)
      .field("speed", &camerarotate::speed)
      .field("smooth", &camerarotate::smooth)
      .operation("dorecoil", &camerarotate::dorecoil);
}

void camerarotate::update() {
  const engine::Input& input = engine::Input::of(engine());
  // Overwritten on each update, so a value set from outside does not last; tune aimSens and
  // normalSens instead.
  sensitivityY = input.get_button("Aim") ? aimSens : normalSens;
  const float dt = static_cast<float>(engine().time().delta_time());
  rotationY += input.get_axis("Mouse Y") * sensitivityY * smooth * (dt * speed);
  // This also bounds recoil added since the last update: with the default maximum, 69 plus a kick
  // of 3 ends at 70.
  rotationY = std::clamp(rotationY, minimumY, maximumY);
  // The yaw is read back and kept, so something else may turn the object sideways; roll is forced
  // to 0.
  const engine::Vec3 euler = object().local_rotation().euler_angles();
  object().set_local_rotation(engine::Quat::euler(-rotationY, euler.y, 0));
}

void camerarotate::dorecoil(float recoil) {
  rotationY += static_cast<float>(engine().time().delta_time()) * recoil * 20;
}

void register_camera_types(engine::TypeRegistry& registry) {
  registry.add_enum<Space>("Space", {{"Self", Space::Self}, {"World", Space::World}});
  registry.add<CameraFollowRotate>();
  registry.add<CameraFollowCut>();
  registry.add<CameraFollowCutscene>();
  registry.add<camerarotate>();
  registry.add<CamController>();
}

}  // namespace game
