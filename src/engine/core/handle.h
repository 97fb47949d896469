#pragma once
// References to scene objects and components that outlive their target.
// A handle stores the target's slot and generation; once the target is destroyed the slot's
// generation moves on and the handle reads as none. Store handles, never raw pointers, in
// anything that lives longer than the current frame.

#include <cstdint>
#include <type_traits>

namespace engine {

class Engine;
class SceneObject;
class Component;

class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(std::nullptr_t) {}
  ObjectRef(const SceneObject* object);  // NOLINT: converting on purpose, like a pointer
  ObjectRef(const SceneObject& object) : ObjectRef(&object) {}

  SceneObject* get() const;
  SceneObject* operator->() const { return get(); }
  SceneObject& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const ObjectRef& o) const {
    return engine_ == o.engine_ && index_ == o.index_ && generation_ == o.generation_;
  }
  bool operator==(const SceneObject* object) const { return get() == object; }
  void reset() { *this = ObjectRef{}; }

 private:
  Engine* engine_ = nullptr;
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

// The untyped part of a component reference.
class ComponentRefBase {
 public:
  ComponentRefBase() = default;
  explicit ComponentRefBase(const Component* component);

  Component* get_component() const;
  explicit operator bool() const { return get_component() != nullptr; }
  bool operator==(const ComponentRefBase& o) const {
    return engine_ == o.engine_ && index_ == o.index_ && generation_ == o.generation_;
  }
  void reset() { *this = ComponentRefBase{}; }

 private:
  Engine* engine_ = nullptr;
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

// A typed component reference. T may be a component type or an interface that components
// implement (the cast is checked for interfaces).
template <class T>
class Ref : public ComponentRefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : ComponentRefBase(as_component(target)) {}  // NOLINT

  T* get() const {
    Component* c = get_component();
    if (!c) return nullptr;
    if constexpr (std::is_base_of_v<Component, T>) {
      return static_cast<T*>(c);
    } else {
      return dynamic_cast<T*>(c);
    }
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }

 private:
  static const Component* as_component(T* target) {
    if (!target) return nullptr;
    if constexpr (std::is_base_of_v<Component, T>) {
      return target;
    } else {
      return dynamic_cast<const Component*>(target);
    }
  }
};

}  // namespace engine
