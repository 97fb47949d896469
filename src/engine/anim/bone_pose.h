#pragma once
// The bones that an animated object drives and the poses it puts them in.
//
// A bone is a descendant of the animated object whose name is the bone's name (the nearest one
// when several share it). A pose sets the local rotation of each bone that a clip animates;
// bones no clip animates keep whatever rotation they have. Lookups are cached: a bone object
// that is destroyed is looked up again, and rebind() forgets everything (call it after
// rebuilding the model's hierarchy below the animated object).

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {

class SceneObject;
class AnimationClip;

// Local rotations for some of a rig's bones, by bone index.
class Pose {
 public:
  void clear(size_t bone_count);
  void set(int bone, Quat rotation);
  bool has(int bone) const { return bone < static_cast<int>(has_.size()) && has_[bone]; }
  Quat rotation(int bone) const { return rotations_[bone]; }
  size_t size() const { return has_.size(); }
  bool empty() const;
  // This pose moved toward `over` by `weight` (0..1): bones only `over` has take its rotation
  // at full weight when `weight` is above 0, bones only this pose has keep theirs.
  void blend_toward(const Pose& over, float weight);

 private:
  std::vector<Quat> rotations_;
  std::vector<char> has_;
};

class BoneRig {
 public:
  void bind(SceneObject& animated) {
    animated_ = ObjectRef(animated);
    rebind();
  }
  void rebind();
  // The index of a bone name, added on first use.
  int index_of(std::string_view bone);
  size_t size() const { return names_.size(); }
  const std::string& name(int bone) const { return names_[bone]; }
  // The bone's object, or nullptr when the animated object has no descendant of that name.
  SceneObject* object(int bone);

  // Samples `clip` at `time` into `out` (which is first cleared to this rig's size).
  void sample(const AnimationClip* clip, double time, Pose& out);
  void apply(const Pose& pose);

 private:
  struct Bone {
    ObjectRef object;
    bool looked_up = false;
  };
  ObjectRef animated_;
  std::vector<std::string> names_;
  std::vector<Bone> bones_;
  std::unordered_map<std::string, int> index_;
};

// The nearest descendant of `root` (not `root` itself) named `name`, breadth first.
SceneObject* find_descendant(SceneObject& root, std::string_view name);

}  // namespace engine
