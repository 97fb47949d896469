/*
 * Holds the axes and angle limits of a ragdoll joint and reports each change to the base Joint.
 * The values are only stored here; settings_changed() passes the news to the physics world if the
 * joint is in it. Unlike the collider setters, these do not compare with the old value, so setting
 * the same value again still counts as a change.
 */
#include "engine/physics/character_joint.h"

namespace engine {

void CharacterJoint::bind(TypeBuilder<CharacterJoint>& type) {
  type.field("axis", &CharacterJoint::axis_, "twist axis, object space")
      .field("swing_axis", &CharacterJoint::swing_axis_, "first swing axis, object space")
      .field("low_twist_limit", &CharacterJoint::low_twist_limit_, "degrees")
      .field("high_twist_limit", &CharacterJoint::high_twist_limit_, "degrees")
      .field("swing1_limit", &CharacterJoint::swing1_limit_, "degrees about the swing axis")
      .field("swing2_limit", &CharacterJoint::swing2_limit_, "degrees about the third axis")
      .field("enable_collision", &CharacterJoint::enable_collision_,
             "let the two bodies collide with each other");
}

void CharacterJoint::set_axis(Vec3 axis) {
  axis_ = axis;
  settings_changed();
}

void CharacterJoint::set_swing_axis(Vec3 axis) {
  swing_axis_ = axis;
  settings_changed();
}

// Both ends are stored before the single notice, so the joint is never reported with one new and
// one old limit. The order of low and high is not checked here.
void CharacterJoint::set_twist_limits(float low_degrees, float high_degrees) {
  low_twist_limit_ = low_degrees;
  high_twist_limit_ = high_degrees;
  settings_changed();
}

void CharacterJoint::set_swing_limits(float swing1_degrees, float swing2_degrees) {
  swing1_limit_ = swing1_degrees;
  swing2_limit_ = swing2_degrees;
  settings_changed();
}

void CharacterJoint::set_enable_collision(bool on) {
  enable_collision_ = on;
  settings_changed();
}

}  // namespace engine
