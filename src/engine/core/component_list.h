#pragma once
// The components of one kind that the engine visits every frame (canvases, 3D texts...), kept
// as they come and go instead of found by a scan of every object. The list is in creation
// order (objects in the order they were made, then components in the order they were added),
// the order a scan of the scene would give, so that ties (canvases of equal sort order) fall
// the same way.

#include <algorithm>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"

namespace engine {

template <class T>
class ComponentList {
 public:
  void add(T* item) {
    auto at = std::lower_bound(items_.begin(), items_.end(), item, created_before);
    if (at != items_.end() && *at == item) return;
    items_.insert(at, item);
  }
  void remove(T* item) {
    auto at = std::lower_bound(items_.begin(), items_.end(), item, created_before);
    if (at != items_.end() && *at == item) items_.erase(at);
  }
  const std::vector<T*>& items() const { return items_; }

 private:
  static bool created_before(const T* a, const T* b) {
    const uint64_t ao = a->object().creation_order(), bo = b->object().creation_order();
    return ao != bo ? ao < bo : a->creation_order() < b->creation_order();
  }
  std::vector<T*> items_;
};

}  // namespace engine
