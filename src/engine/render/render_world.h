#pragma once
// The render components that are active and enabled right now, per engine. Components join in
// on_enable and leave in on_disable, so the render system never walks the whole scene and never
// sees a destroyed component.

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

namespace engine {

class Engine;
class Renderer;
class Camera;
class Light;
class Sky;
class BlobShadow;
class MannequinBuilder;

template <class T>
class ActiveList {
 public:
  void add(T* item) {
    if (std::find(items_.begin(), items_.end(), item) == items_.end()) items_.push_back(item);
  }
  // For a caller that knows `item` is not in the list: no search.
  void add_absent(T* item) { items_.push_back(item); }
  // An item is in the list at most once. The search runs from the end, where the items enabled
  // last are: a body part that blinks leaves the list a frame after it joined.
  void remove(T* item) {
    const auto it = std::find(items_.rbegin(), items_.rend(), item);
    if (it != items_.rend()) items_.erase(std::next(it).base());
  }
  const std::vector<T*>& items() const { return items_; }

 private:
  std::vector<T*> items_;  // enable order, which is also the drawing order among equals
};

struct RenderWorld {
  ActiveList<Renderer> renderers;
  // What the visibility pass decides: the renderers whose visibility someone reads, and those
  // enabled since the latest pass (so that a first question in the next frame reads a pass's
  // answer).
  ActiveList<Renderer> watched;
  std::vector<Renderer*> fresh;
  uint64_t passes = 0;  // visibility passes run so far
  ActiveList<Camera> cameras;
  ActiveList<Light> lights;
  ActiveList<Sky> skies;
  ActiveList<BlobShadow> shadows;
  // Models whose untextured parts draw in one call each (windowed only).
  ActiveList<MannequinBuilder> models;

  static RenderWorld& of(Engine& engine);
};

}  // namespace engine
