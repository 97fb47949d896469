/*
 * Files components into one list per type index, growing the table as higher indices turn up. Both
 * operations search by creation order, so that number must be set before add() and stay unchanged
 * until remove().
 */
#include "engine/core/components_by_type.h"

#include <algorithm>

#include "engine/core/component.h"

namespace engine {

namespace {
bool created_before(const Component* a, const Component* b) {
  return a->creation_order() < b->creation_order();
}
}  // namespace

void ComponentsByType::add(Component& c) {
  const uint32_t type = c.type_index();
  if (type >= lists_.size()) lists_.resize(type + 1);
  std::vector<Component*>& list = lists_[type];
  // Components join as they are made, so this is the end.
  list.insert(std::upper_bound(list.begin(), list.end(), &c, created_before), &c);
}

void ComponentsByType::remove(Component& c) {
  const uint32_t type = c.type_index();
  if (type >= lists_.size()) return;
  std::vector<Component*>& list = lists_[type];
  const auto at = std::lower_bound(list.begin(), list.end(), &c, created_before);
  // The search gives only the place where the component would be; one that was never added is left
  // alone.
  if (at != list.end() && *at == &c) list.erase(at);
}

}  // namespace engine
