#include "engine/anim/mannequin_skeleton.h"

#include <array>

#include "engine/anim/bone_pose.h"
#include "engine/core/engine.h"

namespace engine {

namespace {
// A model faces +z with its right side toward +x; "_l" and "_r" are the figure's own sides.
// Arms and legs hang down from their joints, so a rotation about x swings them forward or back.
constexpr std::array<MannequinBone, 11> kBones{{
    {"hips", "", {0, 1.0f, 0}},
    {"spine", "hips", {0, 0.1f, 0}},
    {"head", "spine", {0, 0.55f, 0}},
    {"upper_arm_l", "spine", {-0.22f, 0.45f, 0}},
    {"lower_arm_l", "upper_arm_l", {0, -0.3f, 0}},
    {"upper_arm_r", "spine", {0.22f, 0.45f, 0}},
    {"lower_arm_r", "upper_arm_r", {0, -0.3f, 0}},
    {"upper_leg_l", "hips", {-0.1f, -0.05f, 0}},
    {"lower_leg_l", "upper_leg_l", {0, -0.45f, 0}},
    {"upper_leg_r", "hips", {0.1f, -0.05f, 0}},
    {"lower_leg_r", "upper_leg_r", {0, -0.45f, 0}},
}};
}  // namespace

std::span<const MannequinBone> mannequin_bones() {
  return kBones;
}

SceneObject& build_mannequin_skeleton(SceneObject& model) {
  for (const MannequinBone& bone : kBones) {
    if (find_descendant(model, bone.name)) continue;
    SceneObject* parent = bone.parent.empty() ? &model : find_descendant(model, bone.parent);
    SceneObject& o = model.engine().create_object(std::string(bone.name), parent ? parent : &model);
    o.set_local_position(bone.offset);
    o.set_local_rotation(Quat::identity());
  }
  return *find_descendant(model, "hips");
}

}  // namespace engine
