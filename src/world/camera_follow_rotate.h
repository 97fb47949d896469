#pragma once
// A follow-and-orbit rig: the camera sits at an offset from its target (in the target's own
// frame or the world's), looking at it, and can be slid towards a left or a right anchor.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace game {

enum class Space { Self = 0, World = 1 };

class CameraFollowRotate : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "CameraFollowRotate";
  static void bind(engine::TypeBuilder<CameraFollowRotate>& type);

  void start() override;
  // After the frame's movement.
  void late_update() override { Refresh(); }

  // 1 slides `cam_obj` towards `left_obj`, -1 towards `right_obj`; other values do nothing.
  void change_direction(int i);
  void Refresh();

  engine::ObjectRef target;
  engine::Vec3 offsetPosition;
  Space offsetPositionSpace = Space::Self;
  bool lookAt = true;
  float speed = 0.1f;
  engine::ObjectRef cam_obj;
  engine::ObjectRef left_obj;
  engine::ObjectRef right_obj;
};

}  // namespace game
