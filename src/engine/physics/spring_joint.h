#pragma once
// A spring between the two anchors that acts only while their distance is outside
// [min_distance, max_distance]: it pulls back to max_distance when stretched beyond it and
// pushes out to min_distance when closer. When both limits are broken at once (min above max)
// max_distance wins. `spring` is the stiffness (force per unit of stretch), `damper` resists
// the anchors' relative speed along the spring while it acts; `mass_scale` and
// `connected_mass_scale` multiply the effect on each body.

#include "engine/physics/joint.h"

namespace engine {

class SpringJoint : public Joint {
 public:
  using RegisteredBase = Joint;
  static constexpr std::string_view kTypeName = "SpringJoint";
  static void bind(TypeBuilder<SpringJoint>& type);

  float spring() const { return spring_; }
  void set_spring(float spring) { spring_ = spring; }
  float damper() const { return damper_; }
  void set_damper(float damper) { damper_ = damper; }
  float min_distance() const { return min_distance_; }
  void set_min_distance(float distance) { min_distance_ = distance; }
  float max_distance() const { return max_distance_; }
  void set_max_distance(float distance) { max_distance_ = distance; }
  float mass_scale() const { return mass_scale_; }
  void set_mass_scale(float scale) { mass_scale_ = scale; }
  float connected_mass_scale() const { return connected_mass_scale_; }
  void set_connected_mass_scale(float scale) { connected_mass_scale_ = scale; }

 private:
  float spring_ = 10.0f;
  float damper_ = 0.2f;
  float min_distance_ = 0.0f;
  float max_distance_ = 0.0f;
  float mass_scale_ = 1.0f;
  float connected_mass_scale_ = 1.0f;
};

}  // namespace engine
