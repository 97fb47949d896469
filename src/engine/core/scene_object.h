#pragma once
// A named, tagged object in the scene hierarchy: an active flag, a transform and components.
// Raw pointers to scene objects are valid until the end of the current frame (destruction is
// deferred to then); keep an ObjectRef for anything longer.

#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_cast.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/tag_index.h"
#include "engine/core/value.h"

namespace engine {

class Component;
class Engine;

class SceneObject {
 public:
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  ~SceneObject();

  Engine& engine() const { return *engine_; }
  ObjectRef ref() const { return ObjectRef(this); }

  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void set_tag(std::string tag);
  bool compare_tag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void set_layer(int layer) { layer_ = layer; }

  bool active_self() const { return active_self_; }
  bool active_in_hierarchy() const { return active_in_hierarchy_; }
  void set_active(bool active);
  bool is_destroying() const { return destroying_; }
  // A template's prototype: never awake, never updated, not found by lookups; only copied.
  bool is_prototype() const { return prototype_; }
  bool survives_scene_load() const { return survives_scene_load_; }
  // Increases with every object the engine makes: the order a scan of the scene sees them in.
  uint64_t creation_order() const { return creation_order_; }

  // Transform. World values are derived from the parents when first asked for and kept until
  // this object's or an ancestor's transform changes (see transform_changed).
  Vec3 local_position() const { return local_position_; }
  void set_local_position(Vec3 p) { assign_local(local_position_, p); }
  Quat local_rotation() const { return local_rotation_; }
  void set_local_rotation(Quat q) { assign_local(local_rotation_, q.normalized()); }
  Vec3 local_scale() const { return local_scale_; }
  void set_local_scale(Vec3 s) { assign_local(local_scale_, s); }
  Vec3 local_euler_angles() const { return local_rotation_.euler_angles(); }
  void set_local_euler_angles(Vec3 deg) { assign_local(local_rotation_, Quat::euler(deg)); }

  Vec3 position() const;
  void set_position(Vec3 world);
  Quat rotation() const;
  void set_rotation(Quat world);
  Vec3 euler_angles() const { return rotation().euler_angles(); }
  void set_euler_angles(Vec3 deg) { set_rotation(Quat::euler(deg)); }
  Vec3 lossy_scale() const;
  void set_position_and_rotation(Vec3 world_position, Quat world_rotation);

  Vec3 forward() const { return rotation() * Vec3::forward(); }
  Vec3 right() const { return rotation() * Vec3::right(); }
  Vec3 up() const { return rotation() * Vec3::up(); }
  // Turns the object so that its forward axis points at `target`.
  void look_at(Vec3 target, Vec3 world_up = Vec3::up());
  void translate(Vec3 world_delta) { set_position(position() + world_delta); }
  void rotate(Vec3 euler_deg) { rotate(Quat::euler(euler_deg)); }
  // Turns by `turn` about the object's own axes.
  void rotate(Quat turn) { assign_local(local_rotation_, (local_rotation_ * turn).normalized()); }
  // Object space to world space; cached, so reading it every frame costs one matrix build per
  // object whose transform moved.
  Mat4 local_to_world() const;
  // Moves on whenever a world value read from this object may have changed: a reader that
  // kept something derived from local_to_world() (a renderer's world box) compares it.
  uint32_t world_changes() const { return world_changes_; }
  Vec3 transform_point(Vec3 local) const;
  Vec3 inverse_transform_point(Vec3 world) const;
  Vec3 transform_direction(Vec3 local) const { return rotation() * local; }
  Vec3 inverse_transform_direction(Vec3 world) const { return rotation().inverse() * world; }

  // Hierarchy.
  SceneObject* parent() const { return parent_; }
  // Re-parents; with keep_world the object stays where it is in the world.
  void set_parent(SceneObject* parent, bool keep_world = true);
  const std::vector<SceneObject*>& children() const { return children_; }
  int child_count() const { return static_cast<int>(children_.size()); }
  SceneObject* child(int index) const;
  // A descendant by name or slash-separated path of names ("Model/Hand_R").
  SceneObject* find_child(std::string_view path) const;
  SceneObject& root();
  bool is_child_of(const SceneObject& ancestor) const;
  int sibling_index() const;
  std::string path() const;

  // Components.
  template <class T, class... Args>
  T& add_component(Args&&... args);
  // Adds a component of a registered type by its name; nullptr for an unknown name.
  Component* add_component(std::string_view type_name);
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  template <class T>
  T* get_component() const;
  template <class T>
  std::vector<T*> get_components() const;
  // This object first, then its descendants depth first.
  template <class T>
  T* get_component_in_children(bool include_inactive = false) const;
  template <class T>
  std::vector<T*> get_components_in_children(bool include_inactive = false) const;
  // This object first, then its ancestors.
  template <class T>
  T* get_component_in_parent() const;
  Component* get_component(std::string_view type_name) const;

  // Named messages: every component here with an operation of that name receives it, enabled or
  // not; an inactive object receives nothing. Returns how many components received it; no
  // receiver is no error.
  int send_message(std::string_view operation, const Value& arg = {});
  // To this object and each of its ancestors.
  int send_message_upwards(std::string_view operation, const Value& arg = {});
  // To this object and each of its descendants.
  int broadcast_message(std::string_view operation, const Value& arg = {});

 private:
  friend class Engine;
  friend class Component;
  friend class ComponentRefBase;
  friend class ObjectRef;
  friend class FileReader;
  SceneObject(Engine& engine, std::string name);
  Component& attach(std::unique_ptr<Component> component, const class TypeInfo* type);
  // Calls fn on each T here and below until fn returns false; returns false once stopped.
  template <class T, class Fn>
  bool visit_descendants(bool include_inactive, Fn&& fn) const;

  // The world values this object keeps: each is the exact value the formula over the parents
  // gives, kept until a transform here or above changes.
  enum WorldCache : uint8_t {
    kWorldMatrix = 1,
    kWorldPosition = 2,
    kWorldRotation = 4,
    kWorldScale = 8,
  };
  // Sets a local value; a change (to other bits) drops the world values here and below.
  template <class V>
  void assign_local(V& member, const V& value) {
    if (std::memcmp(&member, &value, sizeof(V)) == 0) return;
    member = value;
    transform_changed();
  }
  // Drops the kept world values of this object and its descendants.
  void transform_changed();
  // Marks `bit` kept here, and this object and its ancestors as having kept values below them.
  void mark_world_kept(WorldCache bit) const;

  Engine* engine_;
  std::string name_;
  std::string tag_{TagIndex::kUntagged};
  int layer_ = 0;
  bool active_self_ = true;
  bool active_in_hierarchy_ = true;
  bool destroying_ = false;
  bool prototype_ = false;
  bool constructing_ = false;  // being built by a loader or a copy: no lifecycle calls yet
  bool survives_scene_load_ = false;
  uint32_t slot_index_ = 0;
  uint32_t slot_generation_ = 0;
  uint64_t creation_order_ = 0;
  uint32_t list_position_ = 0;  // in the engine's list of objects, until it compacts it
  Vec3 local_position_;
  Quat local_rotation_;
  Vec3 local_scale_ = Vec3::one();
  // Kept world values (WorldCache bits), and whether any object from here down keeps one:
  // while false, a transform change has nothing to drop here or below.
  mutable uint8_t world_kept_ = 0;
  mutable bool world_kept_below_ = false;
  uint32_t world_changes_ = 0;
  mutable Vec3 world_position_;
  mutable Quat world_rotation_;
  mutable Vec3 world_scale_;
  mutable Mat4 world_matrix_;
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T, class... Args>
T& SceneObject::add_component(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "add_component needs a Component type");
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  T& out = *component;
  attach(std::move(component), nullptr);
  return out;
}

template <class T>
T* SceneObject::get_component() const {
  for (const auto& c : components_) {
    if (c->is_destroyed()) continue;
    if (auto* t = component_cast<T>(c.get())) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::get_components() const {
  std::vector<T*> out;
  for (const auto& c : components_) {
    if (c->is_destroyed()) continue;
    if (auto* t = component_cast<T>(c.get())) out.push_back(t);
  }
  return out;
}

template <class T, class Fn>
bool SceneObject::visit_descendants(bool include_inactive, Fn&& fn) const {
  if (!include_inactive && !active_in_hierarchy_ && !prototype_) return true;
  for (const auto& c : components_) {
    if (c->is_destroyed()) continue;
    if (auto* t = component_cast<T>(c.get())) {
      if (!fn(t)) return false;
    }
  }
  for (SceneObject* child : children_) {
    if (!child->visit_descendants<T>(include_inactive, fn)) return false;
  }
  return true;
}

template <class T>
T* SceneObject::get_component_in_children(bool include_inactive) const {
  T* found = nullptr;
  visit_descendants<T>(include_inactive, [&](T* t) {
    found = t;
    return false;
  });
  return found;
}

template <class T>
std::vector<T*> SceneObject::get_components_in_children(bool include_inactive) const {
  std::vector<T*> out;
  visit_descendants<T>(include_inactive, [&](T* t) {
    out.push_back(t);
    return true;
  });
  return out;
}

template <class T>
T* SceneObject::get_component_in_parent() const {
  for (const SceneObject* o = this; o; o = o->parent_) {
    if (T* t = o->get_component<T>()) return t;
  }
  return nullptr;
}

template <class T>
T* Component::get_component() const {
  return object_->get_component<T>();
}

// Shows or hides the object `ref` points at; does nothing when it points at none (a panel a
// scene leaves unset).
inline void set_active(const ObjectRef& ref, bool active) {
  if (SceneObject* o = ref.get()) o->set_active(active);
}

}  // namespace engine
