#pragma once
// The base of every behaviour attached to a scene object.
//
// Lifecycle, as the engine calls it:
//   awake        once, when the object is created or loaded active (or first activated);
//                called even when the component itself is disabled
//   on_enable    each time the component becomes enabled on an active object
//   start        once, before the component's first update or fixed update
//   fixed_update every fixed physics step (0.02 s of game time)
//   update       every frame
//   late_update  every frame after the animation step (root-motion transfer)
//   on_disable   each time it stops being enabled and active
//   on_destroy   once, when it or its object is destroyed (at the end of the frame)
// plus the contact and trigger hooks that the physics system calls after each step.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/value.h"

namespace engine {

class Engine;
class SceneObject;
class TypeInfo;
class Collider;
struct Collision;

class Component {
 public:
  // The per-frame hooks a component type overrides, so the frame loop visits only those.
  enum FrameHook : uint8_t {
    kFixedUpdateHook = 1,
    kUpdateHook = 2,
    kLateUpdateHook = 4,
    kAllFrameHooks = 7,
  };
  // The contact hooks a component type overrides, so the physics calls only those.
  enum ContactHook : uint8_t {
    kCollisionEnterHook = 1,
    kCollisionStayHook = 2,
    kCollisionExitHook = 4,
    kTriggerEnterHook = 8,
    kTriggerStayHook = 16,
    kTriggerExitHook = 32,
    kAllContactHooks = 63,
  };

  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  SceneObject& object() const { return *object_; }
  Engine& engine() const;
  // The registered type, or nullptr for a component type that was never registered.
  const TypeInfo* type_info() const { return type_; }
  std::string_view type_name() const;

  bool enabled() const { return enabled_; }
  void set_enabled(bool enabled);
  // Enabled, on an object that is active in the hierarchy, and not being destroyed.
  bool is_active_and_enabled() const;
  bool is_destroyed() const { return destroyed_; }
  // Increases with every component added: the order of components on one object.
  uint64_t creation_order() const { return creation_order_; }
  // A number for the registered type (1, 2, ... in registration order), 0 for an unregistered
  // one; the key of cheap type checks (component_cast.h).
  uint32_t type_index() const { return type_index_; }
  // The ContactHook bits of this component's type (all of them when its type is not known).
  uint8_t contact_hooks() const;

  template <class T>
  T* get_component() const;

  // Delayed calls of a registered operation of this component, in scaled seconds.
  void invoke(std::string_view operation, double delay_seconds);
  void invoke_repeating(std::string_view operation, double delay_seconds, double interval_seconds);
  void cancel_invoke();
  void cancel_invoke(std::string_view operation);
  bool is_invoking() const;
  bool is_invoking(std::string_view operation) const;

  // Routines owned by this component; see routine.h.
  RoutineId start_routine(Routine routine, std::string_view name = {});
  void stop_routine(RoutineId id);
  void stop_routine(std::string_view name);
  void stop_all_routines();
  bool is_routine_running(RoutineId id) const;

  // Lifecycle hooks.
  virtual void awake() {}
  virtual void on_enable() {}
  virtual void start() {}
  virtual void fixed_update() {}
  virtual void update() {}
  virtual void late_update() {}
  virtual void on_disable() {}
  virtual void on_destroy() {}
  // Loads now what the component would otherwise load on first use (an animation controller, a
  // sound), so the first frames of a scene or of a newly made copy do not stall on files.
  // Called once a scene is built and once a template is loaded, prototypes included.
  virtual void preload() {}
  // Contact and trigger hooks, called by the physics system after a simulation step.
  virtual void on_collision_enter(const Collision&) {}
  virtual void on_collision_stay(const Collision&) {}
  virtual void on_collision_exit(const Collision&) {}
  virtual void on_trigger_enter(Collider&) {}
  virtual void on_trigger_stay(Collider&) {}
  virtual void on_trigger_exit(Collider&) {}

 private:
  friend class Engine;
  friend class ComponentRefBase;
  friend class ObjectRef;
  friend class FileReader;
  friend class SceneObject;

  SceneObject* object_ = nullptr;
  const TypeInfo* type_ = nullptr;
  uint32_t slot_index_ = 0;
  uint32_t slot_generation_ = 0;
  uint64_t creation_order_ = 0;
  // Where the engine keeps this component in its lists: all components, then the fixed
  // update, update and late update lists (until the engine compacts them).
  uint32_t list_positions_[4] = {};
  uint32_t type_index_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enable_called_ = false;  // on_enable delivered and on_disable not yet
  bool start_queued_ = false;
  bool destroyed_ = false;
};

}  // namespace engine

// Component::get_component is defined with SceneObject.
#include "engine/core/scene_object.h"
