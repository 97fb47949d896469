#pragma once
// The objects of one canvas as the layout visits them (depth first, in drawing order), with
// what the layout needs of each: its rectangle, its mask, its button, its transition and its
// graphics. The tree is kept from one layout to the next and checked against the scene before
// each (every object's active state, components and children, by their creation numbers, which
// are never reused), so the layout of an unchanged canvas reads no component lists and casts
// nothing; any change of shape has the tree built again.

#include <cstdint>
#include <vector>

namespace engine {

class SceneObject;
class UiRect;
class UiRectMask;
class UiGraphic;
class UiButton;
class UiTransition;

class UiLayoutTree {
 public:
  static constexpr uint32_t kNoParent = UINT32_MAX;

  struct Node {
    SceneObject* object = nullptr;
    UiRect* rect = nullptr;              // the object's first rectangle, if any
    UiRectMask* mask = nullptr;          // its first mask, if any
    UiButton* button = nullptr;          // its first button, if any
    UiTransition* transition = nullptr;  // its first transition, if any
    uint32_t parent = kNoParent;         // index of the parent's node
    uint32_t first_graphic = 0;          // the node's graphics in graphics(), in component order
    uint32_t graphic_count = 0;
    uint32_t graphics_end = 0;  // the end of the graphics of the node and all below it
    bool active = false;        // inactive nodes have no nodes below them
  };

  // The tree of `root` and everything active below it. `hierarchy_changes` is the engine's
  // count of shape changes (Engine::hierarchy_changes) as the tree is built.
  void build(SceneObject& root, uint64_t hierarchy_changes);
  // Whether the scene below `root` still has the shape the tree was built from.
  bool matches(const SceneObject& root) const;
  // matches(), walked only when the scene's shape has changed since the tree was last built
  // or found to match.
  bool holds_for(const SceneObject& root, uint64_t hierarchy_changes);

  const std::vector<Node>& nodes() const { return nodes_; }
  const std::vector<UiGraphic*>& graphics() const { return graphics_; }

 private:
  // What a node's shape was built from: its components' and children's creation numbers.
  struct Shape {
    uint32_t first = 0;  // into numbers_
    uint32_t components = 0;
    uint32_t children = 0;
  };
  void add(SceneObject& object, uint32_t parent);

  uint64_t root_number_ = 0;
  uint64_t checked_at_changes_ = UINT64_MAX;
  std::vector<Node> nodes_;
  std::vector<Shape> shapes_;  // one per node
  std::vector<uint64_t> numbers_;
  std::vector<UiGraphic*> graphics_;
};

}  // namespace engine
