/*
 * Flattens a canvas's objects into parallel arrays, and later tells whether the scene still has
 * that shape. build records each active object's component and child creation numbers while it
 * gathers the pointers; matches walks the nodes in the same order and compares those numbers.
 * holds_for puts a cheap counter test in front of that walk. The stored pointers are not owned, so
 * the tree has to be found to hold before they are used.
 */
#include "engine/ui/ui_layout_tree.h"

#include "engine/core/component_cast.h"
#include "engine/core/scene_object.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_rect_mask.h"
#include "engine/ui/ui_transition.h"

namespace engine {

void UiLayoutTree::build(SceneObject& root, uint64_t hierarchy_changes) {
  checked_at_changes_ = hierarchy_changes;
  nodes_.clear();
  shapes_.clear();
  numbers_.clear();
  graphics_.clear();
  root_number_ = root.creation_order();
  add(root, kNoParent);
}

// Nodes are stored before their children, so a parent's index is lower than those of its
// descendants.
void UiLayoutTree::add(SceneObject& object, uint32_t parent) {
  const auto index = static_cast<uint32_t>(nodes_.size());
  Node node;
  node.object = &object;
  node.parent = parent;
  node.active = object.active_in_hierarchy();
  Shape shape;
  shape.first = static_cast<uint32_t>(numbers_.size());
  // An inactive object gets a node, so that its activation is noticed, but nothing of it or below
  // it is recorded.
  if (node.active) {
    node.first_graphic = static_cast<uint32_t>(graphics_.size());
    for (const auto& c : object.components()) {
      if (c->is_destroyed()) continue;
      // Component numbers go in first, then the children's, in one run: two components and three
      // children take five entries. matches reads them back in that order.
      numbers_.push_back(c->creation_order());
      ++shape.components;
      if (!node.rect) node.rect = component_cast<UiRect>(c.get());
      if (!node.mask) node.mask = component_cast<UiRectMask>(c.get());
      if (!node.button) node.button = component_cast<UiButton>(c.get());
      if (!node.transition) node.transition = component_cast<UiTransition>(c.get());
      if (UiGraphic* g = component_cast<UiGraphic>(c.get())) graphics_.push_back(g);
    }
    node.graphic_count = static_cast<uint32_t>(graphics_.size()) - node.first_graphic;
    for (const SceneObject* child : object.children())
      numbers_.push_back(child->creation_order());
    shape.children = static_cast<uint32_t>(object.children().size());
  }
  nodes_.push_back(node);
  shapes_.push_back(shape);
  if (node.active) {
    for (SceneObject* child : object.children())
      add(*child, index);
  }
  // Written through the index because the recursion may have moved the array and node is only a
  // copy. With graphics starting at 5, two of its own and three below, the end is 10.
  nodes_[index].graphics_end = static_cast<uint32_t>(graphics_.size());
}

bool UiLayoutTree::holds_for(const SceneObject& root, uint64_t hierarchy_changes) {
  if (hierarchy_changes == checked_at_changes_ && !nodes_.empty() && nodes_.front().object == &root)
    return true;
  // On failure the stored count is left alone and the old tree stays; the caller has to build
  // again.
  if (!matches(root)) return false;
  checked_at_changes_ = hierarchy_changes;
  return true;
}

bool UiLayoutTree::matches(const SceneObject& root) const {
  if (nodes_.empty() || nodes_.front().object != &root) return false;
  // A new object can occupy a freed one's address, so an equal pointer alone does not prove it is
  // the same root.
  if (root.creation_order() != root_number_) return false;
  // Depth first, as built: a node's object is looked at only once its parent's children were
  // found to be the same objects, so no object that has gone is ever touched.
  for (size_t i = 0; i < nodes_.size(); ++i) {
    const Node& node = nodes_[i];
    const SceneObject& object = *node.object;
    if (object.active_in_hierarchy() != node.active) return false;
    if (!node.active) continue;
    const Shape& shape = shapes_[i];
    const uint64_t* number = numbers_.data() + shape.first;
    uint32_t components = 0;
    for (const auto& c : object.components()) {
      if (c->is_destroyed()) continue;
      // The count is tested first, so an added component is not compared with a child's number or
      // read past the end.
      if (components == shape.components || c->creation_order() != number[components]) return false;
      ++components;
    }
    if (components != shape.components) return false;
    number += shape.components;
    const std::vector<SceneObject*>& children = object.children();
    if (children.size() != shape.children) return false;
    for (size_t k = 0; k < children.size(); ++k) {
      // Order counts too: swapped siblings fail here, since they would be drawn in a different
      // order.
      if (children[k]->creation_order() != number[k]) return false;
    }
  }
  return true;
}

}  // namespace engine
