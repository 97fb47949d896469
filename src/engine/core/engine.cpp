/*
 * Owns the scene's objects and components, delivers their lifecycle hooks and runs the frame. Both
 * live in slots whose generation goes up on release, so that handles to them resolve to none, and
 * are also listed in creation order for the frame's walks. Within a frame, destruction and scene
 * changes are queued until its end; between frames they happen at once. Hooks may create or
 * destroy almost anything, so code that calls them holds handles and looks objects up again
 * afterwards.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/type_registry.h"
#include "engine/data/asset_library.h"
#include "engine/data/content_loader.h"

namespace engine {

namespace {
// Maps an original hierarchy onto its copy while references are remapped.
class CopyMap final : public RemapContext {
 public:
  // A reference to something outside the copied hierarchy is not in the map and keeps its target,
  // so a copy shares such objects with its original.
  SceneObject* map_object(SceneObject* original) override {
    auto it = objects.find(original);
    return it == objects.end() ? original : it->second;
  }
  Component* map_component(Component* original) override {
    auto it = components.find(original);
    return it == components.end() ? original : it->second;
  }
  std::unordered_map<SceneObject*, SceneObject*> objects;
  std::unordered_map<Component*, Component*> components;
};
}  // namespace

Engine::Engine(EngineOptions options) : scheduler_(*this) {
  Logger::push_current(&log_);
  log_.set_development(options.development);
  random_.reseed(options.seed);
  // Both generators follow from the one seed but run separate sequences, so draws from one do not
  // shift the results of the other.
  presentation_random_.reseed(options.seed ^ 0x70726573656e7473ull);
  clock_ = options.clock ? std::move(options.clock) : std::make_unique<SimulatedClock>();
  // Without a content folder there is no asset library: no configuration is read and
  // scene_exists() is false for every name.
  if (!options.assets_root.empty()) {
    assets_ = std::make_unique<AssetLibrary>(options.assets_root, log_);
  }
  content_ = std::make_unique<ContentLoader>(*this);
  load_config();
}

Engine::~Engine() {
  shutting_down_ = true;
  // Destroy live objects first (their components may still talk to systems), then prototypes,
  // then systems and class-wide state.
  for (bool prototypes : {false, true}) {
    // Collected as handles first, because destroying one root can run hooks that remove another.
    std::vector<ObjectRef> roots;
    for (SceneObject* o : objects_) {
      if (o && !o->parent_ && o->prototype_ == prototypes) roots.emplace_back(o);
    }
    for (const ObjectRef& ref : roots) {
      if (SceneObject* o = ref.get()) destroy_now(*o);
    }
  }
  known_systems_.clear();
  systems_.clear();
  // Statics go after the objects because component hooks still use them: AudioSource::on_disable()
  // takes itself off the list in AudioWorld.
  statics_.clear();
  Logger::pop_current(&log_);
}

TypeRegistry& Engine::types() const {
  return TypeRegistry::global();
}

ContentLoader& Engine::content() {
  return *content_;
}

void Engine::load_config() {
  if (!assets_) return;
  content_->load_layer_names("config/physics.json");
}

// ---------------------------------------------------------------------------------------------
// Objects

namespace {
// A free slot of a handle table, reused or new. Generations live on in reused slots, which is
// what makes old handles to them read as none.
template <class Slot>
uint32_t take_slot(std::vector<Slot>& slots, std::vector<uint32_t>& free_slots) {
  if (!free_slots.empty()) {
    const uint32_t index = free_slots.back();
    free_slots.pop_back();
    return index;
  }
  slots.emplace_back();
  return static_cast<uint32_t>(slots.size() - 1);
}
}  // namespace

SceneObject& Engine::new_object(std::string name, SceneObject* parent, bool constructing) {
  const uint32_t index = take_slot(object_slots_, free_object_slots_);
  // The reference is taken only after take_slot(), which may grow the vector and move its slots.
  ObjectSlot& slot = object_slots_[index];
  slot.object.reset(new SceneObject(*this, std::move(name)));
  SceneObject& o = *slot.object;
  o.slot_index_ = index;
  o.slot_generation_ = slot.generation;
  o.creation_order_ = ++objects_created_;
  ++hierarchy_changes_;
  o.constructing_ = constructing;
  // Remembering the place lets destroy_now() clear the entry without a search.
  o.list_position_ = static_cast<uint32_t>(objects_.size());
  objects_.push_back(&o);
  if (parent) {
    o.parent_ = parent;
    parent->children_.push_back(&o);
    o.prototype_ = parent->prototype_;
    // An object created under an inactive parent starts inactive, whatever its own flag says.
    o.active_in_hierarchy_ = o.active_self_ && parent->active_in_hierarchy_;
  }
  return o;
}

SceneObject& Engine::create_object(std::string name, SceneObject* parent) {
  return new_object(std::move(name), parent, false);
}

std::vector<Component*>& Engine::component_list(size_t k) {
  // This order is shared with list_positions_ and component_holes_: index k means the same list in
  // all three.
  std::vector<Component*>* const lists[] = {&components_, &fixed_updaters_, &updaters_,
                                            &late_updaters_};
  return *lists[k];
}

// Decides which lists a component belongs to, for register_component() and destroy_component_now()
// alike. The type's hooks must read the same both times, or an entry would be left behind pointing
// at freed memory.
template <class Fn>
void Engine::for_each_component_list(Component& c, Fn&& fn) {
  fn(components_, c.list_positions_[0], 0);
  // A type's hooks are known only for its own instances (type_index set); others get all.
  const uint8_t hooks =
      c.type_index_ != 0 ? c.type_->frame_hooks() : uint8_t{Component::kAllFrameHooks};
  if (hooks & Component::kFixedUpdateHook) fn(fixed_updaters_, c.list_positions_[1], 1);
  if (hooks & Component::kUpdateHook) fn(updaters_, c.list_positions_[2], 2);
  if (hooks & Component::kLateUpdateHook) fn(late_updaters_, c.list_positions_[3], 3);
}

void Engine::register_component(Component& c) {
  const uint32_t index = take_slot(component_slots_, free_component_slots_);
  component_slots_[index].component = &c;
  c.slot_index_ = index;
  c.slot_generation_ = component_slots_[index].generation;
  c.creation_order_ = ++components_created_;
  ++hierarchy_changes_;
  for_each_component_list(c, [&](std::vector<Component*>& list, uint32_t& position, size_t) {
    position = static_cast<uint32_t>(list.size());
    list.push_back(&c);
  });
  by_type_.add(c);
}

SceneObject* Engine::resolve_object(uint32_t index, uint32_t generation) const {
  if (index >= object_slots_.size()) return nullptr;
  const ObjectSlot& slot = object_slots_[index];
  // The generation went up when the slot was released, so an old handle fails here both while the
  // slot is free and after its reuse.
  return slot.generation == generation ? slot.object.get() : nullptr;
}

Component* Engine::resolve_component(uint32_t index, uint32_t generation) const {
  if (index >= component_slots_.size()) return nullptr;
  const ComponentSlot& slot = component_slots_[index];
  return slot.generation == generation ? slot.component : nullptr;
}

SceneObject* Engine::copy_hierarchy(const SceneObject& original, SceneObject* parent) {
  CopyMap map;
  // Build the copy's objects and components with their field values.
  std::function<SceneObject*(const SceneObject&, SceneObject*)> build =
      [&](const SceneObject& from, SceneObject* under) -> SceneObject* {
    // Marked as constructing, so that nothing wakes until finish_construction() has seen the
    // complete copy.
    SceneObject& to = new_object(from.name_, under, true);
    // The copy is a live object even when its original is a template prototype.
    to.prototype_ = false;
    to.set_tag(from.tag_);
    to.layer_ = from.layer_;
    to.active_self_ = from.active_self_;
    to.local_position_ = from.local_position_;
    to.local_rotation_ = from.local_rotation_;
    to.local_scale_ = from.local_scale_;
    map.objects[const_cast<SceneObject*>(&from)] = &to;
    for (const auto& c : from.components_) {
      if (c->destroyed_) continue;
      const TypeInfo* type = c->type_info();
      if (!type || !type->is_component()) {
        log_.once(LogLevel::kWarning,
                  "copy of '" + from.name_ + "' leaves out an unregistered component");
        continue;
      }
      std::unique_ptr<Component> copy = type->create();
      type->copy_fields(type->self_of(*copy), type->self_of(*c));
      copy->enabled_ = c->enabled_;
      Component& attached = to.attach(std::move(copy), type);
      map.components[c.get()] = &attached;
    }
    for (const SceneObject* child : from.children_) {
      if (!child->destroying_) build(*child, &to);
    }
    return &to;
  };
  SceneObject* root = build(original, nullptr);
  // Point references inside the copy at the copy.
  for (auto& [from, to] : map.components) {
    const TypeInfo* type = to->type_info();
    // Needs a pass of its own after the build, for a field may refer to a component that was
    // copied later than its owner.
    type->remap_fields(type->self_of(*to), map);
  }
  if (parent) {
    ++hierarchy_changes_;
    // The copy joins its parent only once it is complete. Attached earlier, a copy placed under
    // its own original would be walked as one of the children still to be copied.
    root->parent_ = parent;
    parent->children_.push_back(root);
    root->world_kept_below_ = true;
    root->transform_changed();
  }
  return root;
}

SceneObject* Engine::instantiate(const SceneObject& original, Vec3 position, Quat rotation,
                                 SceneObject* parent) {
  SceneObject* root = copy_hierarchy(original, nullptr);
  // The pose is set while the root has no parent, so position and rotation are in world space. The
  // other overload keeps the original's local pose and reads it relative to the new parent.
  root->local_position_ = position;
  root->local_rotation_ = rotation.normalized();
  root->world_kept_below_ = true;
  root->transform_changed();
  if (parent) root->set_parent(parent, true);
  // The handle tells afterwards whether the copy outlived its own awake calls; the raw pointer
  // could not.
  const ObjectRef copy(root);
  finish_construction(*root);
  return copy.get();  // nullptr when the copy's own awake removed it
}

SceneObject* Engine::instantiate(const SceneObject& original, SceneObject* parent) {
  SceneObject* root = copy_hierarchy(original, parent);
  const ObjectRef copy(root);
  finish_construction(*root);
  return copy.get();  // nullptr when the copy's own awake removed it
}

SceneObject* Engine::template_prototype(std::string_view name) {
  auto it = templates_.find(std::string(name));
  if (it != templates_.end()) {
    // The cache holds a handle, so a prototype destroyed meanwhile is loaded again. A failed load
    // is not kept, and the next request tries anew.
    if (SceneObject* p = it->second.get()) return p;
  }
  SceneObject* prototype = content_->load_template(name);
  if (!prototype) return nullptr;
  templates_[std::string(name)] = ObjectRef(prototype);
  preload_below(*prototype);
  return prototype;
}

void Engine::finish_construction(SceneObject& root) {
  std::function<void(SceneObject&)> clear = [&](SceneObject& o) {
    o.constructing_ = false;
    for (SceneObject* c : o.children_)
      clear(*c);
  };
  // The flags and active states of the whole tree are settled before the first awake, so that a
  // hook which looks at a child or sibling finds its final state.
  clear(root);
  ++hierarchy_changes_;
  const bool parent_active = root.parent_ ? root.parent_->active_in_hierarchy_ : true;
  std::function<void(SceneObject&, bool)> settle = [&](SceneObject& o, bool pa) {
    o.active_in_hierarchy_ = o.active_self_ && pa;
    for (SceneObject* c : o.children_)
      settle(*c, o.active_in_hierarchy_);
  };
  settle(root, parent_active);
  if (root.prototype_) return;
  // Awake and enable parents before children, in component order.
  std::vector<ObjectRef> order;
  std::function<void(SceneObject&)> collect = [&](SceneObject& o) {
    order.emplace_back(&o);
    for (SceneObject* c : o.children_)
      collect(*c);
  };
  collect(root);
  for (const ObjectRef& ref : order) {
    SceneObject* o = ref.get();
    // Checked again for each object, since an earlier awake may have destroyed or deactivated this
    // one.
    if (o && o->active_in_hierarchy_ && !o->destroying_) activate_components(*o);
  }
}

void Engine::refresh_active(SceneObject& object, bool parent_active) {
  const bool now = object.active_self_ && parent_active;
  if (now != object.active_in_hierarchy_) ++hierarchy_changes_;
  // Prototypes and unfinished copies only have their flags kept up to date; no hooks run for them.
  if (object.prototype_ || object.constructing_) {
    object.active_in_hierarchy_ = now;
    for (SceneObject* c : object.children_)
      refresh_active(*c, now);
    return;
  }
  const ObjectRef self(&object);
  if (now != object.active_in_hierarchy_) {
    // Set before the hooks, because component_became_eligible() asks is_active_and_enabled(),
    // which reads this flag.
    object.active_in_hierarchy_ = now;
    if (now) {
      activate_components(object);
    } else {
      deactivate_components(object);
    }
    if (!self.get()) return;  // a waking component removed the object and its children
  }
  // Walks a snapshot of handles, since the hooks run below may add, move or destroy children.
  const std::vector<ObjectRef> kids(object.children_.begin(), object.children_.end());
  for (const ObjectRef& kid : kids) {
    // Passes on the object's present state, not the one worked out at the top, since a hook may
    // have switched it again.
    if (SceneObject* c = kid.get()) refresh_active(*c, object.active_in_hierarchy_);
    if (!self.get()) return;
  }
}

void Engine::activate_components(SceneObject& object) {
  const ObjectRef self(&object);
  // Components added by an awake are not in this snapshot, and those destroyed by one resolve to
  // none.
  std::vector<ComponentRefBase> refs;
  for (const auto& c : object.components_)
    refs.emplace_back(c.get());
  for (const auto& ref : refs) {
    Component* c = ref.get_component();
    if (!c || c->destroyed_ || !object.active_in_hierarchy_) continue;
    if (!c->awoken_) {
      // Marked before the call, so that an awake which toggles its own object does not run a
      // second time.
      c->awoken_ = true;
      c->awake();
      // Awake may destroy the component or its whole object (at once, between frames): look
      // both up again instead of touching freed memory.
      if (!self.get()) return;
      c = ref.get_component();
      if (!c) continue;
    }
    // A disabled component has been woken by now but gets no on_enable until it is enabled.
    if (c->enabled_ && !c->destroyed_ && object.active_in_hierarchy_) component_became_eligible(*c);
  }
}

void Engine::deactivate_components(SceneObject& object) {
  for (const auto& c : object.components_) {
    component_lost_eligibility(*c);
    // Ends routines only. Delayed calls are not cancelled here, as they are when a component is
    // destroyed.
    scheduler_.stop_all(*c);
  }
}

void Engine::component_became_eligible(Component& c) {
  // enable_called_ keeps on_enable and on_disable strictly in turn, however often eligibility is
  // reported. A component that has not been woken waits for activate_components().
  if (c.enable_called_ || !c.awoken_ || !c.is_active_and_enabled()) return;
  c.enable_called_ = true;
  c.on_enable();
  if (!c.started_ && !c.start_queued_) {
    c.start_queued_ = true;
    pending_starts_.push_back(&c);
  }
}

void Engine::component_lost_eligibility(Component& c) {
  if (!c.enable_called_) return;
  // Cleared before the hook, so that an on_disable which disables or destroys its own component
  // does not run twice.
  c.enable_called_ = false;
  c.on_disable();
}

void Engine::run_pending_starts() {
  // A start() may create components whose own starts are then queued; they run in this same call,
  // in a further batch.
  while (!pending_starts_.empty()) {
    std::vector<ComponentRefBase> batch;
    for (Component* c : pending_starts_)
      batch.emplace_back(c);
    pending_starts_.clear();
    for (const auto& ref : batch) {
      Component* c = ref.get_component();
      if (!c) continue;
      // Cleared even when the start is skipped below, or the component could never be queued
      // again.
      c->start_queued_ = false;
      if (c->started_) continue;
      if (!c->is_active_and_enabled()) continue;  // queued again when it becomes eligible
      c->started_ = true;
      c->start();
    }
  }
}

template <class Fn>
void Engine::for_each_live_component(const std::vector<Component*>& list, Fn&& fn) {
  // Components added meanwhile are not started yet, so a size snapshot is enough; the list
  // is only appended to and compacted between frames.
  const size_t count = list.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = list[i];
    // Entries of destroyed components are null until compact(), and components disabled or
    // deactivated during the walk have enable_called_ cleared.
    if (c && c->started_ && c->enable_called_ && !c->destroyed_) fn(*c);
  }
}

void Engine::destroy(SceneObject& object, double delay_seconds) {
  if (object.destroying_) return;
  if (delay_seconds > 0) {
    // Due in game time. The entry is a handle, so an object that goes earlier by other means
    // leaves nothing to do.
    timed_destroys_.push_back({ObjectRef(&object), {}, time_.time() + delay_seconds});
    return;
  }
  if (!in_frame_) {
    // Between frames (tests, tools, scene changes) there is no frame end to wait for.
    destroy_now(object);
    return;
  }
  // The object is not marked here, so it goes on being updated and found until the frame ends.
  // Asking twice queues two handles, and the second resolves to none.
  pending_object_destroys_.emplace_back(&object);
}

void Engine::destroy(Component& component, double delay_seconds) {
  if (component.destroyed_) return;
  if (delay_seconds > 0) {
    timed_destroys_.push_back({{}, ComponentRefBase(&component), time_.time() + delay_seconds});
    return;
  }
  if (!in_frame_) {
    destroy_component_now(component);
    return;
  }
  pending_component_destroys_.emplace_back(&component);
}

void Engine::mark_survives_scene_load(SceneObject& object) {
  // Only a root object can survive; a child survives with its root.
  if (object.parent_) object.set_parent(nullptr, true);
  object.survives_scene_load_ = true;
}

void Engine::destroy_component_now(Component& c) {
  if (c.destroyed_) return;
  component_lost_eligibility(c);
  // Set after on_disable, and before on_destroy so that a nested request to destroy this component
  // returns at once.
  c.destroyed_ = true;
  ++hierarchy_changes_;
  scheduler_.stop_all(c);
  scheduler_.cancel_invokes(c);
  // A component that was never woken gets no on_destroy.
  if (c.awoken_) c.on_destroy();
  SceneObject& o = *c.object_;
  auto it = std::find_if(o.components_.begin(), o.components_.end(),
                         [&](const auto& p) { return p.get() == &c; });
  ComponentSlot& slot = component_slots_[c.slot_index_];
  slot.component = nullptr;
  // From here on every handle to the component resolves to none.
  ++slot.generation;
  free_component_slots_.push_back(c.slot_index_);
  by_type_.remove(c);
  // Left empty where it was, for the lists may be walked right now; compact() closes the gaps.
  for_each_component_list(c, [&](std::vector<Component*>& list, uint32_t position, size_t k) {
    if (position < list.size() && list[position] == &c) {
      list[position] = nullptr;
      ++component_holes_[k];
    }
  });
  // This queue holds raw pointers, so the entry has to go before the component is freed.
  std::erase(pending_starts_, &c);
  // Frees the component, so nothing may use it after this line.
  if (it != o.components_.end()) o.components_.erase(it);
}

void Engine::destroy_now(SceneObject& object) {
  ++hierarchy_changes_;
  object.destroying_ = true;
  // Disable the whole hierarchy first, then destroy it from the leaves up.
  std::function<void(SceneObject&)> disable = [&](SceneObject& o) {
    o.destroying_ = true;
    for (const auto& c : o.components_) {
      component_lost_eligibility(*c);
      scheduler_.stop_all(*c);
    }
    for (SceneObject* child : o.children_)
      disable(*child);
  };
  // All on_disable hooks run while the whole hierarchy still exists, so they can still reach
  // parents, children and siblings.
  disable(object);
  std::function<void(SceneObject&)> release = [&](SceneObject& o) {
    // Works on a copy, because each released child erases itself from this list.
    for (SceneObject* child : std::vector<SceneObject*>(o.children_))
      release(*child);
    // Last added goes first. Each call takes its component off the list, which is what ends the
    // loop.
    while (!o.components_.empty())
      destroy_component_now(*o.components_.back());
    if (o.parent_) std::erase(o.parent_->children_, &o);
    o.parent_ = nullptr;
    const uint32_t index = o.slot_index_;
    ObjectSlot& slot = object_slots_[index];
    if (o.list_position_ < objects_.size() && objects_[o.list_position_] == &o) {
      objects_[o.list_position_] = nullptr;
      ++object_holes_;
    }
    // The index is cleared while the object is still there; the reset below frees it.
    tags_.remove(o, o.tag_);
    ++slot.generation;
    free_object_slots_.push_back(index);
    slot.object.reset();
  };
  release(object);
}

void Engine::run_destructions() {
  // A destruction may ask for more (on_destroy destroying another object): loop until done.
  while (!pending_object_destroys_.empty() || !pending_component_destroys_.empty()) {
    // The queue is emptied before it is worked through, so that requests made by the hooks gather
    // in a fresh one for the next round.
    auto components = std::move(pending_component_destroys_);
    pending_component_destroys_.clear();
    for (const auto& ref : components) {
      if (Component* c = ref.get_component()) destroy_component_now(*c);
    }
    auto objects = std::move(pending_object_destroys_);
    pending_object_destroys_.clear();
    for (const auto& ref : objects) {
      if (SceneObject* o = ref.get()) destroy_now(*o);
    }
  }
}

void Engine::compact(Compaction how) {
  // Walkers skip empty entries, so a gap may wait: closing up a list costs a walk of all of
  // it, worth doing only once a fair share of it is gaps.
  auto worth_it = [&](size_t holes, size_t size) {
    // With 1000 entries the list is closed up from 125 gaps on (125 * 8 = 1000); a scene change
    // closes up any gap. Entries move, so no walk of these lists may be under way.
    return holes > 0 && (how == Compaction::kAll || holes * 8 >= size);
  };
  if (worth_it(object_holes_, objects_.size())) {
    std::erase(objects_, nullptr);
    // Positions must match the list again, or a later destruction would miss its own entry.
    for (size_t i = 0; i < objects_.size(); ++i)
      objects_[i]->list_position_ = static_cast<uint32_t>(i);
    object_holes_ = 0;
  }
  // Each list's survivors learn their new places in it.
  for (size_t k = 0; k < std::size(component_holes_); ++k) {
    std::vector<Component*>& list = component_list(k);
    if (!worth_it(component_holes_[k], list.size())) continue;
    std::erase(list, nullptr);
    for (size_t i = 0; i < list.size(); ++i)
      list[i]->list_positions_[k] = static_cast<uint32_t>(i);
    component_holes_[k] = 0;
  }
}

// ---------------------------------------------------------------------------------------------
// Lookups

SceneObject* Engine::find(std::string_view name_or_path) const {
  // A plain name matches an active object at any depth. For "a/b/c" only a root named "a" is
  // tried, with "b/c" looked up below it; when that fails, the next root of the same name gets its
  // turn.
  const size_t slash = name_or_path.find('/');
  const std::string_view first = name_or_path.substr(0, slash);
  for (SceneObject* o : objects_) {
    if (!o || o->prototype_ || o->destroying_ || !o->active_in_hierarchy_) continue;
    if (slash == std::string_view::npos) {
      if (o->name_ == name_or_path) return o;
    } else if (!o->parent_ && o->name_ == first) {
      SceneObject* found = o->find_child(name_or_path.substr(slash + 1));
      if (found && found->active_in_hierarchy_) return found;
    }
  }
  return nullptr;
}

const std::vector<SceneObject*>& Engine::tag_candidates(std::string_view tag) const {
  // Only narrows the search: for a tag that has no index the whole object list comes back, so
  // callers still compare tags and skip null entries.
  return TagIndex::kept(tag) ? tags_.carrying(tag) : objects_;
}

SceneObject* Engine::find_with_tag(std::string_view tag) const {
  for (SceneObject* o : tag_candidates(tag)) {
    if (o && !o->prototype_ && !o->destroying_ && o->active_in_hierarchy_ && o->tag_ == tag) {
      return o;
    }
  }
  return nullptr;
}

std::vector<SceneObject*> Engine::find_all_with_tag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  for (SceneObject* o : tag_candidates(tag)) {
    if (o && !o->prototype_ && !o->destroying_ && o->active_in_hierarchy_ && o->tag_ == tag) {
      out.push_back(o);
    }
  }
  return out;
}

std::vector<SceneObject*> Engine::root_objects() const {
  std::vector<SceneObject*> out;
  for (SceneObject* o : objects_) {
    if (o && !o->parent_ && !o->prototype_ && !o->destroying_) out.push_back(o);
  }
  return out;
}

size_t Engine::object_count() const {
  return static_cast<size_t>(std::count_if(objects_.begin(), objects_.end(), [](SceneObject* o) {
    return o && !o->prototype_ && !o->destroying_;
  }));
}

// ---------------------------------------------------------------------------------------------
// The frame

// The systems are walked by index: a handler run in a system's phase (a button's click in the UI's
// update) may add a system made on first use (the application services), which grows the list.
void Engine::run_frame() {
  // While this is set, destroy() and request_scene() queue their work instead of doing it.
  in_frame_ = true;
  time_.begin_frame(clock_->next_frame_delta());
  for (size_t i = 0; i < systems_.size(); ++i)
    systems_[i]->begin_frame();
  // Components made since the last frame start here, before they can get a fixed step; the call
  // within the loop does the same for those made by an earlier step.
  run_pending_starts();

  // 1. Fixed steps.
  while (time_.next_fixed_step()) {
    run_pending_starts();
    for_each_live_component(fixed_updaters_, [](Component& c) { c.fixed_update(); });
    for (size_t i = 0; i < systems_.size(); ++i)
      systems_[i]->fixed_step(Time::kFixedStep);
    scheduler_.run_fixed_step();
  }
  time_.end_fixed_steps();

  // 2. Updates.
  run_pending_starts();
  for (size_t i = 0; i < systems_.size(); ++i)
    systems_[i]->before_update();
  for_each_live_component(updaters_, [](Component& c) { c.update(); });

  // 3. Delayed calls, routines, delayed destructions.
  scheduler_.run_due();
  const double now = time_.time();
  // Moved out first, since entries that are not yet due go back into the member list.
  auto timed = std::move(timed_destroys_);
  timed_destroys_.clear();
  for (auto& t : timed) {
    // The small margin lets an entry through whose due time differs from the frame's time only by
    // rounding.
    if (t.due > now + 1e-9) {
      timed_destroys_.push_back(t);
    } else if (SceneObject* o = t.object.get()) {
      // Due objects join the ordinary queue, so they still take part in the rest of this frame.
      pending_object_destroys_.emplace_back(o);
    } else if (Component* c = t.component.get_component()) {
      pending_component_destroys_.emplace_back(c);
    }
  }

  // 4. Animation.
  for (size_t i = 0; i < systems_.size(); ++i)
    systems_[i]->animate(time_.delta_time());

  // 5. After animation.
  for_each_live_component(late_updaters_, [](Component& c) { c.late_update(); });

  // 6. Visibility, drawing, end of frame.
  for (size_t i = 0; i < systems_.size(); ++i)
    systems_[i]->visibility();
  for (size_t i = 0; i < systems_.size(); ++i)
    systems_[i]->render();
  scheduler_.run_end_of_frame();
  // Runs before compact(), so the gaps left by this frame's destructions are counted in.
  run_destructions();
  scheduler_.collect();
  compact(Compaction::kWhereWorthIt);
  // Cleared before the scene change below, whose hooks can then destroy objects at once instead of
  // leaving them for the next frame.
  in_frame_ = false;

  if (!requested_scene_.empty()) {
    // Taken out before the change, so that a request made during it is not wiped afterwards.
    const std::string name = std::move(requested_scene_);
    requested_scene_.clear();
    change_scene(name);
  }
}

void Engine::run_frames(int count) {
  for (int i = 0; i < count; ++i)
    run_frame();
}

void Engine::run_seconds(double seconds) {
  // Counted on real time, so the number of frames depends on the steps the clock gives.
  const double end = time_.real_time() + seconds;
  // Stop a hair early so that 1 s at 60 fps is 60 frames, not 61.
  while (time_.real_time() < end - 1e-9)
    run_frame();
}

// ---------------------------------------------------------------------------------------------
// Scenes

bool Engine::scene_exists(std::string_view name) const {
  return assets_ && assets_->find_scene(name).has_value();
}

std::string Engine::keeping_scene() const {
  return active_scene_.empty() ? "no scene is running" : "keeping '" + active_scene_ + "'";
}

bool Engine::load_scene(std::string_view name) {
  // A failed load reports why and leaves the running scene as it was. True means the scene was
  // accepted; within a frame it is not built yet when this returns.
  if (!scene_exists(name)) {
    log_.error(
        "scene '" + std::string(name) + "' not found" +
        (assets_ ? " in " + assets_->root().string() + "/scenes" : std::string(" (no assets)")) +
        "; " + keeping_scene());
    return false;
  }
  const std::filesystem::path path = *assets_->find_scene(name);
  const auto text = read_file_text(path, FileKind::kContent);
  if (!text) {
    log_.error("cannot read scene file " + path.string() + "; " + keeping_scene());
    return false;
  }
  return request_scene(name, *text);
}

bool Engine::load_scene_from_text(std::string_view name, std::string file_text) {
  // Even with the text in hand, the name has to belong to a scene among the assets, for
  // request_scene() takes the label from its path.
  if (!scene_exists(name)) return load_scene(name);  // the same "not found" report
  return request_scene(name, file_text);
}

bool Engine::request_scene(std::string_view name, std::string_view file_text) {
  // Read before anything is torn down: a scene file that is no scene leaves the current one.
  const std::string label = assets_->display_path(*assets_->find_scene(name));
  if (!content_->prepare_scene_text(file_text, label)) {
    log_.error("scene '" + std::string(name) + "' cannot be loaded (" + label + " is broken); " +
               keeping_scene());
    return false;
  }
  if (in_frame_) {
    // A later request in the same frame replaces the name.
    requested_scene_ = std::string(name);
    return true;
  }
  change_scene(std::string(name));
  return true;
}

void Engine::change_scene(const std::string& name) {
  // Systems hear of the change while the old objects still exist; the audio system empties its
  // mixer here.
  for (size_t i = 0; i < systems_.size(); ++i)
    systems_[i]->scene_changing();
  std::vector<ObjectRef> doomed;
  // Prototypes are not among these roots, so loaded templates stay cached across scenes.
  for (SceneObject* o : root_objects()) {
    if (!o->survives_scene_load_) doomed.emplace_back(o);
  }
  for (const ObjectRef& ref : doomed) {
    if (SceneObject* o = ref.get()) destroy_now(*o);
  }
  scheduler_.collect();
  compact(Compaction::kAll);
  active_scene_ = name;
  time_.mark_scene_loaded();
  content_->build_prepared_scene();
  // The list also holds survivors and prototypes, so preload() can reach the same component more
  // than once. Walking by index allows the list to grow meanwhile.
  for (size_t i = 0; i < objects_.size(); ++i) {
    if (objects_[i] && !objects_[i]->destroying_) preload_components(*objects_[i]);
  }
}

void Engine::preload_components(SceneObject& object) {
  for (size_t i = 0; i < object.components_.size(); ++i)
    object.components_[i]->preload();
}

void Engine::preload_below(SceneObject& root) {
  preload_components(root);
  for (SceneObject* child : root.children_)
    preload_below(*child);
}

bool Engine::add_scene_from_json(std::string_view json_text, std::string_view label) {
  // Goes straight to the loader, without the teardown of change_scene(): existing objects are not
  // destroyed first and active_scene_ is not set here.
  return content_->load_scene_text(json_text, label);
}

}  // namespace engine
