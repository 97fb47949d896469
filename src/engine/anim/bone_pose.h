#pragma once
// The bones that an animated object drives and the poses it puts them in.
//
// A bone is a descendant of the animated object whose name is the bone's name (the nearest one
// when several share it). A pose sets the local rotation of each bone that a clip rotates and
// the local position of each bone that a clip moves. Bones no clip rotates keep whatever
// rotation they have. A bone's local position when the rig finds it is its rest position: a
// bone the rig has moved goes back there as soon as no clip moves it. Lookups are cached: a
// bone object that is destroyed is looked up again, and rebind() forgets everything (call it
// after rebuilding the model's hierarchy below the animated object).

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {

class SceneObject;
class AnimationClip;
struct BoneTrack;

class BoneRig;

// Local rotations and positions for some of a rig's bones, by bone index.
class Pose {
 public:
  void clear(size_t bone_count);
  void set_rotation(int bone, Quat rotation);
  void set_position(int bone, Vec3 position);
  bool has_rotation(int bone) const { return (flags(bone) & kRotation) != 0; }
  bool has_position(int bone) const { return (flags(bone) & kPosition) != 0; }
  Quat rotation(int bone) const { return rotations_[bone]; }
  Vec3 position(int bone) const { return positions_[bone]; }
  size_t size() const { return flags_.size(); }
  // How many bones have a position.
  int positioned() const { return positioned_; }
  bool empty() const;
  // A layer over this pose by `weight` (0..1): rotations only `over` has are taken at full
  // weight when `weight` is above 0; positions only `over` has move from the bone's rest
  // position; what only this pose has stays.
  void blend_toward(const Pose& over, float weight, BoneRig& rig);
  // A cross-fade from this pose to `to` by `weight` (0..1): like blend_toward, except that a
  // position only this pose has moves back toward the bone's rest position.
  void fade_toward(const Pose& to, float weight, BoneRig& rig);

 private:
  static constexpr char kRotation = 1;
  static constexpr char kPosition = 2;
  char flags(int bone) const {
    return bone >= 0 && bone < static_cast<int>(flags_.size()) ? flags_[bone] : 0;
  }
  void grow_to(int bone);
  void mix(const Pose& other, float weight, BoneRig& rig, bool lone_positions_go_to_rest);

  std::vector<Quat> rotations_;
  std::vector<Vec3> positions_;  // empty until a bone has a position
  std::vector<char> flags_;      // kRotation | kPosition per bone
  int positioned_ = 0;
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
  // The index of a track's bone: by the track's bone number when it has one.
  int index_of(const BoneTrack& track);
  size_t size() const { return names_.size(); }
  const std::string& name(int bone) const { return names_[bone]; }
  // The bone's object, or nullptr when the animated object has no descendant of that name.
  SceneObject* object(int bone) {
    if (SceneObject* o = bones_[bone].object.get()) return o;
    return look_up(bone);
  }
  // The bone's local position when the rig found it (zero without a bone object).
  Vec3 rest_position(int bone);

  // Sets the pose's rotations and positions; a bone this rig moved before and the pose does
  // not move goes back to its rest position.
  void apply(const Pose& pose);

 private:
  struct Bone {
    ObjectRef object;
    bool looked_up = false;
    bool moved = false;  // away from `rest` by a pose
    Vec3 rest;
    // The rotation a pose last asked for and the one the bone took (the same, normalised).
    bool rotated = false;
    Quat rotation_asked;
    Quat rotation_set;
  };
  SceneObject* look_up(int bone);
  ObjectRef animated_;
  std::vector<std::string> names_;
  std::vector<Bone> bones_;
  int moved_ = 0;  // bones away from their rest positions
  std::unordered_map<std::string, int> index_;
  std::vector<int> index_by_bone_id_;  // -1: not asked yet
};

// Samples clips for one rig into a pose of the rig's size, remembering what it found last: each
// track's bone, the key segment each track was in (time mostly moves on by less than a segment)
// and the pose itself, handed out again while clip, time and rig stay the same (a paused game, a
// state at speed 0, a clip held at its end). Sampling the clip afresh gives the same floats.
class ClipSampler {
 public:
  // The pose of `clip` (null: no bone) at `time`, valid until the next call. The clip must stay
  // alive while this sampler remembers it: call forget() before a clip may be released.
  const Pose& sample(BoneRig& rig, const AnimationClip* clip, double time);
  void forget();

 private:
  // Notes the clip's track bones and starts every key search afresh.
  void begin(BoneRig& rig, const AnimationClip* clip);

  const BoneRig* rig_ = nullptr;
  const AnimationClip* clip_ = nullptr;
  uint64_t time_bits_ = 0;
  size_t rig_size_ = 0;
  bool sampled_ = false;
  std::vector<int> track_bones_;
  std::vector<uint32_t> rotation_hints_;
  std::vector<uint32_t> position_hints_;
  Pose pose_;
};

// The nearest descendant of `root` (not `root` itself) named `name`, breadth first.
SceneObject* find_descendant(SceneObject& root, std::string_view name);

}  // namespace engine
