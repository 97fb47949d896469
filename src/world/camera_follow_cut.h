#pragma once
// The cutscene cameras: each physics step they close 12.5% (`smoothSpeed`) of the way to their
// target's position plus `offset`, looking at the target. CameraFollowCutscene is the same
// camera under the name the intro's second shot uses.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace game {

class CameraFollowCut : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "CameraFollowCut";
  static void bind(engine::TypeBuilder<CameraFollowCut>& type);

  void fixed_update() override;

  engine::ObjectRef target;
  engine::Vec3 offset;
  float smoothSpeed = 0.125f;
};

class CameraFollowCutscene : public CameraFollowCut {
 public:
  using RegisteredBase = CameraFollowCut;
  static constexpr std::string_view kTypeName = "CameraFollowCutscene";
  static void bind(engine::TypeBuilder<CameraFollowCutscene>&) {}
};

}  // namespace game
