#pragma once
// The level camera: follows the midpoint of the player units side-on from a fixed distance,
// a little above, damped on each axis; it holds still while a wave area is being fought.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"
#include "engine/physics/box_collider.h"

namespace game {

class CameraFollow : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "CameraFollow";
  static void bind(engine::TypeBuilder<CameraFollow>& type);

  std::vector<engine::ObjectRef> targets;
  engine::Vec3 MiddlePosition;
  float distanceToTarget = 10;
  float heightOffset = -2;
  float viewAngle = -6;
  engine::Vec3 AdditionalOffset;
  bool FollowZAxis = false;
  float DampX = 3, DampY = 2, DampZ = 3;
  bool UseWaveAreaCollider = false;
  engine::Ref<engine::BoxCollider> CurrentAreaCollider;
  bool firstFrameActive = false;
  engine::ObjectRef Player_Pos_For_Magic_Kick;
  std::vector<engine::ObjectRef> Position_For_Enemy;
  std::vector<engine::ObjectRef> Enemy_pos;
  float MinLeft = 0, MaxRight = 0, AreaColliderViewOffset = 0;

  void start() override;
  void update() override;
  void UpdatePlayerTargets();

 private:
  bool Midpoint(engine::Vec3& out) const;
};

}  // namespace game
