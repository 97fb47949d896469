#pragma once
// The live components of each registered type, in creation order (those of unregistered types
// in one list of their own), so that a search of the scene for a type looks only at the
// components of the types that are one, instead of at every object.

#include <cstdint>
#include <vector>

namespace engine {

class Component;

class ComponentsByType {
 public:
  void add(Component& c);
  void remove(Component& c);
  // Lists by registered type index; index 0 holds the components of unregistered types.
  const std::vector<std::vector<Component*>>& lists() const { return lists_; }

 private:
  std::vector<std::vector<Component*>> lists_;
};

}  // namespace engine
