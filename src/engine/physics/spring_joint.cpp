#include "engine/physics/spring_joint.h"

namespace engine {

void SpringJoint::bind(TypeBuilder<SpringJoint>& type) {
  type.field("spring", &SpringJoint::spring_, "force per unit of stretch beyond the limits")
      .field("damper", &SpringJoint::damper_, "force per unit of speed along the spring")
      .field("min_distance", &SpringJoint::min_distance_, "pushes out below this distance")
      .field("max_distance", &SpringJoint::max_distance_, "pulls in beyond this distance")
      .field("mass_scale", &SpringJoint::mass_scale_, "multiplies the effect on this body")
      .field("connected_mass_scale", &SpringJoint::connected_mass_scale_,
             "multiplies the effect on the connected body");
}

}  // namespace engine
