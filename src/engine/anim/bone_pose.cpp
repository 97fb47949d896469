#include "engine/anim/bone_pose.h"

#include <algorithm>
#include <deque>

#include "engine/anim/animation_clip.h"
#include "engine/core/scene_object.h"

namespace engine {

void Pose::clear(size_t bone_count) {
  rotations_.assign(bone_count, Quat::identity());
  has_.assign(bone_count, 0);
}

void Pose::set(int bone, Quat rotation) {
  if (bone < 0) return;
  if (bone >= static_cast<int>(has_.size())) {
    rotations_.resize(bone + 1, Quat::identity());
    has_.resize(bone + 1, 0);
  }
  rotations_[bone] = rotation;
  has_[bone] = 1;
}

bool Pose::empty() const {
  return std::none_of(has_.begin(), has_.end(), [](char h) { return h; });
}

void Pose::blend_toward(const Pose& over, float weight) {
  if (weight <= 0) return;
  for (int b = 0; b < static_cast<int>(over.size()); ++b) {
    if (!over.has(b)) continue;
    set(b, has(b) ? Quat::slerp(rotations_[b], over.rotation(b), weight) : over.rotation(b));
  }
}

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

void BoneRig::rebind() {
  for (Bone& b : bones_)
    b = Bone{};
}

int BoneRig::index_of(std::string_view bone) {
  auto it = index_.find(std::string(bone));
  if (it != index_.end()) return it->second;
  const int index = static_cast<int>(names_.size());
  names_.emplace_back(bone);
  bones_.emplace_back();
  index_.emplace(names_.back(), index);
  return index;
}

SceneObject* BoneRig::object(int bone) {
  Bone& b = bones_[bone];
  if (SceneObject* o = b.object.get()) return o;
  // A name looked for and not found stays missing until rebind(); a bone found before and
  // destroyed since is looked for again.
  if (b.looked_up && b.object == ObjectRef{}) return nullptr;
  b.looked_up = true;
  SceneObject* root = animated_.get();
  b.object = root ? ObjectRef(find_descendant(*root, names_[bone])) : ObjectRef{};
  return b.object.get();
}

void BoneRig::sample(const AnimationClip* clip, double time, Pose& out) {
  out.clear(size());
  if (!clip) return;
  for (const BoneTrack& track : clip->bones)
    out.set(index_of(track.bone), track.sample(time));
}

void BoneRig::apply(const Pose& pose) {
  for (int b = 0; b < static_cast<int>(pose.size()); ++b) {
    if (!pose.has(b)) continue;
    if (SceneObject* o = object(b)) o->set_local_rotation(pose.rotation(b));
  }
}

}  // namespace engine
