#pragma once
// The bones of the fighters' mannequin models. The mannequin clips animate these names, and the
// model builder makes one object per bone below the animated model object, so that the
// Animator on the model finds them (see docs/animation.md for the layout).

#include <span>
#include <string_view>

#include "engine/core/math.h"

namespace engine {

class SceneObject;

struct MannequinBone {
  std::string_view name;
  std::string_view parent;  // "" for the bone below the model object itself
  Vec3 offset;              // rest position in the parent bone's space, metres
};

// Parents before children.
std::span<const MannequinBone> mannequin_bones();

// Creates the bones that are missing below `model` at their rest offsets, with no rotation.
// Returns the hips.
SceneObject& build_mannequin_skeleton(SceneObject& model);

}  // namespace engine
