/*
 * Turns clip tracks into poses, mixes poses and writes them to scene objects. The rig gives each
 * bone name an index, and poses, samplers and the rig's own records all use that index.
 * ClipSampler fills a pose from a clip, Pose mixes it with others, and BoneRig::apply() sets the
 * result on the objects. The rig also remembers each bone's rest position, which mixing uses where
 * one pose has no position and apply() restores when a bone is no longer moved.
 */
#include "engine/anim/bone_pose.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <deque>

#include "engine/anim/animation_clip.h"
#include "engine/core/scene_object.h"

namespace engine {

void Pose::clear(size_t bone_count) {
  rotations_.assign(bone_count, Quat::identity());
  flags_.assign(bone_count, 0);
  // Sized on the first position only: most poses have none, and poses are copied every fade.
  positions_.clear();
  // Counts the bones with a position, so that mixing and applying can skip position work when
  // there are none.
  positioned_ = 0;
}

void Pose::grow_to(int bone) {
  if (bone < static_cast<int>(flags_.size())) return;
  rotations_.resize(bone + 1, Quat::identity());
  flags_.resize(bone + 1, 0);
}

void Pose::set_rotation(int bone, Quat rotation) {
  if (bone < 0) return;
  grow_to(bone);
  rotations_[bone] = rotation;
  flags_[bone] |= kRotation;
}

void Pose::set_position(int bone, Vec3 position) {
  if (bone < 0) return;
  grow_to(bone);
  if (positions_.size() < flags_.size()) positions_.resize(flags_.size(), Vec3::zero());
  positions_[bone] = position;
  // Counted only the first time, so setting a bone twice keeps the count right.
  if (!(flags_[bone] & kPosition)) ++positioned_;
  flags_[bone] |= kPosition;
}

bool Pose::empty() const {
  return std::none_of(flags_.begin(), flags_.end(), [](char f) { return f != 0; });
}

void Pose::blend_toward(const Pose& over, float weight, BoneRig& rig) {
  if (weight <= 0) return;
  mix(over, weight, rig, false);
}

void Pose::fade_toward(const Pose& to, float weight, BoneRig& rig) {
  mix(to, std::clamp(weight, 0.0f, 1.0f), rig, true);
}

// A rotation found only in `other` is taken whole at any weight above 0, as there is no rest
// rotation to start from. A position found only there starts from rest: rest 0, target 4 and
// weight 0.25 give 1. Bones only this pose turns keep their rotation; bones only it moves stay put
// unless the flag sends them towards rest.
void Pose::mix(const Pose& other, float weight, BoneRig& rig, bool lone_positions_go_to_rest) {
  if (lone_positions_go_to_rest && positioned_ > 0) {
    for (int b = 0; b < static_cast<int>(size()); ++b) {
      if (has_position(b) && !other.has_position(b)) {
        positions_[b] = Vec3::lerp(positions_[b], rig.rest_position(b), weight);
      }
    }
  }
  for (int b = 0; b < static_cast<int>(other.size()); ++b) {
    if (other.has_rotation(b) && weight > 0) {
      set_rotation(b, has_rotation(b) ? Quat::slerp(rotations_[b], other.rotation(b), weight)
                                      : other.rotation(b));
    }
    if (other.positioned_ > 0 && other.has_position(b)) {
      const Vec3 from = has_position(b) ? positions_[b] : rig.rest_position(b);
      set_position(b, Vec3::lerp(from, other.position(b), weight));
    }
  }
}

namespace {
bool same_bits(const Quat& a, const Quat& b) {
  return std::memcmp(&a, &b, sizeof(Quat)) == 0;
}
}  // namespace

// Searches breadth first, so the match nearest the root wins. The root itself is not tested, and
// an object being destroyed hides everything below it.
SceneObject* find_descendant(SceneObject& root, std::string_view name) {
  std::deque<SceneObject*> queue(root.children().begin(), root.children().end());
  while (!queue.empty()) {
    SceneObject* o = queue.front();
    queue.pop_front();
    if (o->is_destroying()) continue;
    if (o->name() == name) return o;
    queue.insert(queue.end(), o->children().begin(), o->children().end());
  }
  return nullptr;
}

// Names and indices survive, so track indices held by samplers stay valid; only the links to
// objects are dropped.
void BoneRig::rebind() {
  // Bones found again may be the same objects: put the moved ones back first, so that their
  // rest positions are read afresh.
  for (Bone& b : bones_) {
    SceneObject* o = b.object.get();
    if (o && b.moved) o->set_local_position(b.rest);
    b = Bone{};
  }
  moved_ = 0;
}

// An unknown name is added, whether or not an object has it. Indices are never reused.
int BoneRig::index_of(std::string_view bone) {
  auto it = index_.find(std::string(bone));
  if (it != index_.end()) return it->second;
  const int index = static_cast<int>(names_.size());
  names_.emplace_back(bone);
  bones_.emplace_back();
  index_.emplace(names_.back(), index);
  return index;
}

int BoneRig::index_of(const BoneTrack& track) {
  const uint32_t id = track.bone_id;
  if (id == 0) return index_of(track.bone);
  if (id >= index_by_bone_id_.size()) index_by_bone_id_.resize(id + 1, -1);
  // The reference stays valid through the call below, which does not touch this vector.
  int& index = index_by_bone_id_[id];
  if (index < 0) index = index_of(track.bone);
  return index;
}

SceneObject* BoneRig::look_up(int bone) {
  Bone& b = bones_[bone];
  // A name looked for and not found stays missing until rebind(); a bone found before and
  // destroyed since is looked for again.
  if (b.looked_up && b.object == ObjectRef{}) return nullptr;
  b.looked_up = true;
  SceneObject* root = animated_.get();
  SceneObject* found = root ? find_descendant(*root, names_[bone]) : nullptr;
  b.object = found ? ObjectRef(found) : ObjectRef{};
  b.moved = false;
  // Whatever position the object has when found becomes its rest position.
  b.rest = found ? found->local_position() : Vec3::zero();
  return found;
}

Vec3 BoneRig::rest_position(int bone) {
  // Called for its effect: the rest position is recorded when the bone is looked up, and is zero
  // if no object is found.
  object(bone);
  return bones_[bone].rest;
}

void BoneRig::apply(const Pose& pose) {
  for (int b = 0; b < static_cast<int>(pose.size()); ++b) {
    if (!pose.has_rotation(b)) continue;
    SceneObject* o = object(b);
    if (!o) continue;
    Bone& bone = bones_[b];
    const Quat asked = pose.rotation(b);
    // The bone would take the normalised rotation: the one it took when asked the same last
    // time. While it still has it, setting it again would change nothing.
    if (bone.rotated && same_bits(asked, bone.rotation_asked) &&
        same_bits(o->local_rotation(), bone.rotation_set)) {
      continue;
    }
    o->set_local_rotation(asked);
    bone.rotated = true;
    bone.rotation_asked = asked;
    // Read back because the object may keep a different value from the one asked. Comparing
    // against it next time also notices when something else has turned the bone.
    bone.rotation_set = o->local_rotation();
  }
  if (pose.positioned() == 0 && moved_ == 0) return;
  moved_ = 0;
  // Covers the rig's bones, not just the pose's: one moved by the last pose and absent from this
  // one must go back to rest. Rotations have no such return.
  for (int b = 0; b < static_cast<int>(bones_.size()); ++b) {
    const bool moves = pose.has_position(b);
    if (!moves && !bones_[b].moved) continue;
    SceneObject* o = object(b);
    if (!o) continue;
    Bone& bone = bones_[b];
    o->set_local_position(moves ? pose.position(b) : bone.rest);
    bone.moved = moves;
    moved_ += moves ? 1 : 0;
  }
}

// With no rig remembered, the next sample() must begin again. Pointers alone could not tell a new
// clip from an old one freed at the same address.
void ClipSampler::forget() {
  clip_ = nullptr;
  rig_ = nullptr;
  sampled_ = false;
}

void ClipSampler::begin(BoneRig& rig, const AnimationClip* clip) {
  rig_ = &rig;
  clip_ = clip;
  track_bones_.clear();
  const size_t tracks = clip ? clip->bones.size() : 0;
  for (size_t i = 0; i < tracks; ++i)
    track_bones_.push_back(rig.index_of(clip->bones[i]));
  rotation_hints_.assign(tracks, 0);
  position_hints_.assign(tracks, 0);
}

const Pose& ClipSampler::sample(BoneRig& rig, const AnimationClip* clip, double time) {
  const uint64_t time_bits = std::bit_cast<uint64_t>(time);
  if (&rig != rig_ || clip != clip_) {
    // Comes before the pose is sized, since looking up the tracks can add bones to the rig.
    begin(rig, clip);
    sampled_ = false;
  }
  // The rig's size is part of the key because another clip may have added bones since, and the
  // pose is sized to the rig.
  if (sampled_ && time_bits == time_bits_ && rig.size() == rig_size_) return pose_;
  pose_.clear(rig.size());
  for (size_t i = 0; clip && i < clip->bones.size(); ++i) {
    const BoneTrack& track = clip->bones[i];
    const int b = track_bones_[i];
    if (!track.rotations.empty())
      pose_.set_rotation(b, track.sample_rotation(time, rotation_hints_[i]));
    if (!track.positions.empty())
      pose_.set_position(b, track.sample_position(time, position_hints_[i]));
  }
  sampled_ = true;
  time_bits_ = time_bits;
  rig_size_ = rig.size();
  return pose_;
}

}  // namespace engine
