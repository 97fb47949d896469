#pragma once
// A ball joint with limits, for ragdoll bones: the anchors stay together; the body may twist
// about `axis` between low_twist_limit and high_twist_limit and swing about `swing_axis` by up
// to swing1_limit and about the third axis by up to swing2_limit (degrees; swings are held
// below 90). The two bodies do not collide with each other unless enable_collision is set.
// The limits are taken when the joint starts working; a change rebuilds it.

#include "engine/physics/joint.h"

namespace engine {

class CharacterJoint : public Joint {
 public:
  using RegisteredBase = Joint;
  static constexpr std::string_view kTypeName = "CharacterJoint";
  static void bind(TypeBuilder<CharacterJoint>& type);

  Vec3 axis() const { return axis_; }
  void set_axis(Vec3 axis);
  Vec3 swing_axis() const { return swing_axis_; }
  void set_swing_axis(Vec3 axis);
  float low_twist_limit() const { return low_twist_limit_; }
  float high_twist_limit() const { return high_twist_limit_; }
  void set_twist_limits(float low_degrees, float high_degrees);
  float swing1_limit() const { return swing1_limit_; }
  float swing2_limit() const { return swing2_limit_; }
  void set_swing_limits(float swing1_degrees, float swing2_degrees);
  bool enable_collision() const { return enable_collision_; }
  void set_enable_collision(bool on);

 private:
  Vec3 axis_{1, 0, 0};
  Vec3 swing_axis_{0, 1, 0};
  float low_twist_limit_ = -20.0f;
  float high_twist_limit_ = 70.0f;
  float swing1_limit_ = 40.0f;
  float swing2_limit_ = 40.0f;
  bool enable_collision_ = false;
};

}  // namespace engine
