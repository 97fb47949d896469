#pragma once
// camerarotate, the vertical mouse-look of an aiming view: the mouse's vertical motion tilts the
// camera up and down within [minimumY, maximumY] degrees, slower while "Aim" is held; a shot's
// recoil kicks it up.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace game {

class camerarotate : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "camerarotate";
  static void bind(engine::TypeBuilder<camerarotate>& type);

  void update() override;
  void dorecoil(float recoil);

  float sensitivityY = 6;
  float minimumY = -70;
  float maximumY = 70;
  float rotationY = 0;
  float aimSens = 2;
  float normalSens = 6;
  float speed = 1;
  float smooth = 0.5f;
};

void register_camera_types(engine::TypeRegistry& registry);

}  // namespace game
