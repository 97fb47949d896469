#pragma once
// The render components that are active and enabled right now, per engine. Components join in
// on_enable and leave in on_disable, so the render system never walks the whole scene and never
// sees a destroyed component.

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

class Engine;
class Renderer;
class Camera;
class Light;
class Sky;
class BlobShadow;

template <class T>
class ActiveList {
 public:
  void add(T* item) {
    if (std::find(items_.begin(), items_.end(), item) == items_.end()) items_.push_back(item);
  }
  void remove(T* item) { std::erase(items_, item); }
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

  static RenderWorld& of(Engine& engine);
};

}  // namespace engine
