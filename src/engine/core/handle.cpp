/*
 * Turns scene objects and components into slot-and-generation handles, and asks the engine to
 * resolve them anew on each use, so no pointer to the target is kept.
 */
#include "engine/core/handle.h"

#include "engine/core/engine.h"

namespace engine {

ObjectRef::ObjectRef(const SceneObject* object) {
  if (!object) return;
  engine_ = &object->engine();
  index_ = object->slot_index_;
  generation_ = object->slot_generation_;
}

SceneObject* ObjectRef::get() const {
  return engine_ ? engine_->resolve_object(index_, generation_) : nullptr;
}

ComponentRefBase::ComponentRefBase(const Component* component) {
  // A component without an object gives an empty handle.
  if (!component || !component->object_) return;
  engine_ = &component->engine();
  index_ = component->slot_index_;
  generation_ = component->slot_generation_;
}

Component* ComponentRefBase::get_component() const {
  return engine_ ? engine_->resolve_component(index_, generation_) : nullptr;
}

}  // namespace engine
