#pragma once
// The find-or-create base of components that must exist once per running game and outlive
// scene changes (the game's shared data, the word tables). T derives from Singleton<T> and
// names itself with kTypeName.
//
// The cached instance is class-wide, so it lives in engine.statics<>() (one per running engine)
// rather than in a C++ static that would leak from one engine, or one test, into the next.
// Reading it keeps the cache while the instance exists; otherwise it adopts the one instance
// that a scene may carry (renamed after the type), and when there are several it destroys
// them all, because no one of them is more right than the others, and starts afresh.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/handle.h"

namespace game {

template <class T>
class Singleton : public engine::Component {
 public:
  // The shared instance, found or created on first use.
  static T& mInstance(engine::Engine& engine);
  // Caches `value` when it is a T; anything else clears the cache.
  static void set_mInstance(engine::Engine& engine, engine::Component* value);

 private:
  struct Cache {
    engine::Ref<T> instance;
  };
  static Cache& cache(engine::Engine& engine) { return engine.statics<Cache>(); }
  static bool Usable(const T* t) { return t && !t->is_destroyed() && !t->object().is_destroying(); }
  static T& Create(engine::Engine& engine);
};

template <class T>
T& Singleton<T>::mInstance(engine::Engine& engine) {
  Cache& c = cache(engine);
  if (T* cached = c.instance.get(); Usable(cached)) return *cached;

  const std::vector<T*> found = engine.find_objects_of_type<T>(/*include_inactive=*/true);
  if (found.size() == 1) {
    found.front()->object().set_name(std::string(T::kTypeName));
    c.instance = found.front();
    return *found.front();
  }
  for (T* duplicate : found)
    engine.destroy(duplicate->object());
  return Create(engine);
}

template <class T>
void Singleton<T>::set_mInstance(engine::Engine& engine, engine::Component* value) {
  cache(engine).instance = dynamic_cast<T*>(value);
}

template <class T>
T& Singleton<T>::Create(engine::Engine& engine) {
  engine::SceneObject& o = engine.create_object(std::string(T::kTypeName));
  T& t = o.add_component<T>();
  engine.mark_survives_scene_load(o);
  cache(engine).instance = &t;
  return t;
}

}  // namespace game
