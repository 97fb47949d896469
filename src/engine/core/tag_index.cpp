/*
 * Keeps a list of objects per tag, sorted by creation order, so adding and removing can use binary
 * search. The lists hold plain pointers, so an object must be removed under the tag it was added
 * with before it is destroyed or retagged.
 */
#include "engine/core/tag_index.h"

#include <algorithm>

#include "engine/core/scene_object.h"

namespace engine {

namespace {
bool created_before(const SceneObject* a, const SceneObject* b) {
  return a->creation_order() < b->creation_order();
}
}  // namespace

void TagIndex::add(SceneObject& object, std::string_view tag) {
  if (!kept(tag)) return;
  auto it = objects_.find(tag);
  if (it == objects_.end())
    it = objects_.emplace(std::string(tag), std::vector<SceneObject*>{}).first;
  std::vector<SceneObject*>& list = it->second;
  // Objects are mostly tagged as they are made, so this is nearly always the end.
  list.insert(std::upper_bound(list.begin(), list.end(), &object, created_before), &object);
}

void TagIndex::remove(SceneObject& object, std::string_view tag) {
  if (!kept(tag)) return;
  const auto it = objects_.find(tag);
  if (it == objects_.end()) return;
  std::vector<SceneObject*>& list = it->second;
  // Finds the slot by creation order, then compares the pointer, so removing an object that is not
  // listed does nothing.
  const auto at = std::lower_bound(list.begin(), list.end(), &object, created_before);
  if (at != list.end() && *at == &object) list.erase(at);
}

// Returns the live list, not a copy: adding or removing objects with this tag while walking it
// invalidates the iterators.
const std::vector<SceneObject*>& TagIndex::carrying(std::string_view tag) const {
  static const std::vector<SceneObject*> kNone;
  const auto it = objects_.find(tag);
  return it == objects_.end() ? kNone : it->second;
}

}  // namespace engine
