#pragma once
// One running engine instance: the scene objects, the frame loop, time, the random stream, the
// scheduler, the class-wide state of the game ("statics") and the plugged-in systems (physics,
// animation, rendering...). Tests create an engine each, so every test starts fresh.
//
// The frame, in order:
//   1. the fixed steps that are due: fixed_update of every component, then each system's
//      fixed_step (the physics simulation and its contact callbacks), then routines waiting
//      for the physics step;
//   2. each system's before_update (UI pointer events), then update of every component
//      (systems' begin_frame has already polled input);
//   3. delayed calls and routines whose wait is over, then delayed destructions;
//   4. each system's animate (animation events are raised here);
//   5. late_update of every component;
//   6. each system's visibility, then render; routines waiting for the end of the frame;
//      then the frame's destructions and a requested scene change.

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/components_by_type.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/scheduler.h"
#include "engine/core/tag_index.h"
#include "engine/core/time.h"
#include "engine/core/type_slot.h"

namespace engine {

class TypeRegistry;
class AssetLibrary;
class ContentLoader;

// A service plugged into the frame loop. Systems are called in the order they were added.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void begin_frame() {}
  virtual void fixed_step(double /*step_seconds*/) {}
  // At the start of the update phase, before any component's update (UI pointer delivery).
  virtual void before_update() {}
  virtual void animate(double /*delta_seconds*/) {}
  virtual void visibility() {}
  virtual void render() {}
  // Before the objects of a scene are replaced by another scene's.
  virtual void scene_changing() {}
};

struct EngineOptions {
  std::filesystem::path assets_root;  // empty: no content (tests that build worlds in code)
  uint64_t seed = 1;
  bool development = false;
  std::unique_ptr<Clock> clock;  // null: a simulated clock at 60 frames a second
};

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Objects.
  SceneObject& create_object(std::string name, SceneObject* parent = nullptr);
  // A copy of `original` and everything below it, with the references inside the copy
  // pointing at the copy. Works for templates (prototypes) and for live objects. Returns
  // nullptr when a component of the copy removed it while waking (a duplicate of a kept
  // single instance, say).
  SceneObject* instantiate(const SceneObject& original, Vec3 position, Quat rotation,
                           SceneObject* parent = nullptr);
  // A copy under `parent`, keeping the original's local placement relative to it.
  SceneObject* instantiate(const SceneObject& original, SceneObject* parent = nullptr);
  // The prototype of the named template from assets/templates, loaded on first use.
  SceneObject* template_prototype(std::string_view name);
  // Destroys at the end of the frame, or after `delay_seconds` of game time.
  void destroy(SceneObject& object, double delay_seconds = 0);
  void destroy(Component& component, double delay_seconds = 0);
  void mark_survives_scene_load(SceneObject& object);

  // Lookups over active, non-prototype objects, in creation order.
  SceneObject* find(std::string_view name_or_path) const;
  SceneObject* find_with_tag(std::string_view tag) const;
  std::vector<SceneObject*> find_all_with_tag(std::string_view tag) const;
  template <class T>
  T* find_object_of_type(bool include_inactive = false) const;
  template <class T>
  std::vector<T*> find_objects_of_type(bool include_inactive = false) const;
  std::vector<SceneObject*> root_objects() const;
  size_t object_count() const;

  // The frame loop.
  void run_frame();
  void run_frames(int count);
  // Runs frames until `seconds` of clock time have passed.
  void run_seconds(double seconds);
  bool in_frame() const { return in_frame_; }

  // Scenes: loads assets/scenes/NAME.json. Outside a frame the change is immediate; inside one
  // it happens at the end of the frame. Returns false (and keeps the current scene) when the
  // scene does not exist or its file is no scene (not JSON, no "objects" list; logged with the
  // file and the place). A scene that loads with some parts left out returns true: those parts
  // are logged and the rest plays.
  bool load_scene(std::string_view name);
  // The same, with the scene file's text already read by the caller (asynchronous loads read
  // the file over several frames, then hand its text over here).
  bool load_scene_from_text(std::string_view name, std::string file_text);
  const std::string& active_scene_name() const { return active_scene_; }
  // Loads a scene file's objects next to the current ones; for tests and tools.
  bool add_scene_from_json(std::string_view json_text, std::string_view label = "inline");

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Random& random() { return random_; }
  // A second stream, seeded with the first, for what only looks or sounds different (which
  // voice-over plays first, say): drawing from it never changes the course of a fight.
  Random& presentation_random() { return presentation_random_; }
  Logger& log() { return log_; }
  Scheduler& scheduler() { return scheduler_; }
  LayerTable& layers() { return layers_; }
  const LayerTable& layers() const { return layers_; }
  TypeRegistry& types() const;
  AssetLibrary* assets() const { return assets_.get(); }
  ContentLoader& content();
  Clock& clock() { return *clock_; }

  // Class-wide state of the game, one instance of T per engine, made on first use.
  template <class T>
  T& statics();

  template <class T>
  T& add_system(std::unique_ptr<T> system);
  // The first system that is a T, or nullptr; the answer is kept until a system is added.
  template <class T>
  T* system() const;

  // Counts changes to the shape of the scene: objects made, destroyed or moved to another
  // parent, components added or removed, an object's active state in the hierarchy. While it
  // stands still, anything built from the scene's shape (the UI's layout trees) still holds.
  uint64_t hierarchy_changes() const { return hierarchy_changes_; }

  // Resolvers behind handles.
  SceneObject* resolve_object(uint32_t index, uint32_t generation) const;
  Component* resolve_component(uint32_t index, uint32_t generation) const;

 private:
  friend class SceneObject;
  friend class Component;
  friend class ContentLoader;
  friend class FileReader;

  struct ObjectSlot {
    std::unique_ptr<SceneObject> object;
    uint32_t generation = 1;
  };
  struct ComponentSlot {
    Component* component = nullptr;
    uint32_t generation = 1;
  };

  SceneObject& new_object(std::string name, SceneObject* parent, bool constructing);
  // A copy still under construction (no lifecycle calls yet); finish_construction activates it.
  SceneObject* copy_hierarchy(const SceneObject& original, SceneObject* parent);
  void register_component(Component& c);
  // Lifecycle plumbing.
  void finish_construction(SceneObject& root);
  void refresh_active(SceneObject& object, bool parent_active);
  void activate_components(SceneObject& object);
  void deactivate_components(SceneObject& object);
  void component_became_eligible(Component& c);
  void component_lost_eligibility(Component& c);
  void run_pending_starts();
  template <class Fn>
  void for_each_live_component(const std::vector<Component*>& list, Fn&& fn);
  template <class Fn>
  // Calls fn(list, position, k) for every list of the engine's that holds `c`, with the place
  // where `c` keeps its position in it and the list's number (component_list).
  void for_each_component_list(Component& c, Fn&& fn);
  // components_, fixed_updaters_, updaters_, late_updaters_ by number (list_positions_'s order).
  std::vector<Component*>& component_list(size_t k);
  void run_destructions();
  void destroy_now(SceneObject& object);
  // The objects a search for T may return (prototypes, objects being destroyed and, unless
  // asked, inactive ones left out), in creation order.
  template <class T>
  std::vector<SceneObject*> objects_holding(bool include_inactive) const;
  // What a lookup by `tag` looks through: the index's objects, or all of them for "Untagged".
  const std::vector<SceneObject*>& tag_candidates(std::string_view tag) const;
  void destroy_component_now(Component& c);
  // Closes the gaps destructions left in the lists: all of them, or (between frames) only
  // those worth the walk.
  enum class Compaction { kWhereWorthIt, kAll };
  void compact(Compaction how);
  // Parses the scene's file, then changes to it now or at the end of the frame.
  bool request_scene(std::string_view name, std::string_view file_text);
  // "keeping 'NAME'" for the log line of a refused scene change.
  std::string keeping_scene() const;
  // Replaces the scene's objects by those of the scene request_scene prepared.
  void change_scene(const std::string& name);
  // Component::preload for one object, and for an object and everything below it.
  void preload_components(SceneObject& object);
  void preload_below(SceneObject& root);
  bool scene_exists(std::string_view name) const;
  void load_config();

  Logger log_;
  Time time_;
  Random random_;
  Random presentation_random_;
  LayerTable layers_;
  Scheduler scheduler_;
  std::unique_ptr<Clock> clock_;
  std::unique_ptr<AssetLibrary> assets_;
  std::unique_ptr<ContentLoader> content_;

  std::vector<ObjectSlot> object_slots_;
  std::vector<uint32_t> free_object_slots_;
  std::vector<ComponentSlot> component_slots_;
  std::vector<uint32_t> free_component_slots_;
  std::vector<SceneObject*> objects_;  // creation order; null entries compacted later
  TagIndex tags_;
  std::vector<Component*> components_;  // creation order; null entries compacted later
  ComponentsByType by_type_;
  // The components whose types override each per-frame hook, in creation order like
  // components_.
  std::vector<Component*> fixed_updaters_, updaters_, late_updaters_;
  uint64_t objects_created_ = 0;
  uint64_t components_created_ = 0;
  uint64_t hierarchy_changes_ = 0;
  std::vector<Component*> pending_starts_;
  std::vector<ObjectRef> pending_object_destroys_;
  std::vector<ComponentRefBase> pending_component_destroys_;
  struct TimedDestroy {
    ObjectRef object;
    ComponentRefBase component;
    double due;
  };
  std::vector<TimedDestroy> timed_destroys_;
  std::unordered_map<std::string, ObjectRef> templates_;

  std::vector<std::unique_ptr<EngineSystem>> systems_;
  // system<T>() answers by type_slot<T>(); systems_ searched only for a slot not known yet.
  struct KnownSystem {
    bool known = false;
    void* system = nullptr;  // the T* found (T may be an interface a system implements)
  };
  mutable std::vector<KnownSystem> known_systems_;
  std::vector<std::shared_ptr<void>> statics_;  // by type_slot<T>()

  std::string active_scene_;
  std::string requested_scene_;
  bool in_frame_ = false;
  bool shutting_down_ = false;
  // Empty entries left by destructions in objects_ and in each component list (the order
  // compact() walks them); a list is closed up once its gaps are an eighth of it.
  size_t object_holes_ = 0;
  size_t component_holes_[4] = {};
};

template <class T>
std::vector<SceneObject*> Engine::objects_holding(bool include_inactive) const {
  std::vector<SceneObject*> out;
  const std::vector<std::vector<Component*>>& lists = by_type_.lists();
  for (size_t type = 0; type < lists.size(); ++type) {
    // Every instance of a registered type gives the same answer: the first one asks for all.
    if (lists[type].empty() || (type != 0 && !component_cast<T>(lists[type].front()))) continue;
    for (Component* c : lists[type]) {
      SceneObject& o = c->object();
      if (o.is_prototype() || o.is_destroying()) continue;
      if (!include_inactive && !o.active_in_hierarchy()) continue;
      if (type == 0 && !component_cast<T>(c)) continue;
      out.push_back(&o);
    }
  }
  std::sort(out.begin(), out.end(), [](const SceneObject* a, const SceneObject* b) {
    return a->creation_order() < b->creation_order();
  });
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

template <class T>
T* Engine::find_object_of_type(bool include_inactive) const {
  const std::vector<SceneObject*> holders = objects_holding<T>(include_inactive);
  return holders.empty() ? nullptr : holders.front()->get_component<T>();
}

template <class T>
std::vector<T*> Engine::find_objects_of_type(bool include_inactive) const {
  std::vector<T*> out;
  for (SceneObject* o : objects_holding<T>(include_inactive)) {
    for (T* t : o->get_components<T>())
      out.push_back(t);
  }
  return out;
}

template <class T>
T& Engine::statics() {
  const size_t slot = type_slot<T>();
  if (slot >= statics_.size()) statics_.resize(slot + 1);
  std::shared_ptr<void>& state = statics_[slot];
  if (!state) state = std::make_shared<T>();
  return *static_cast<T*>(state.get());
}

template <class T>
T& Engine::add_system(std::unique_ptr<T> system) {
  T& out = *system;
  systems_.push_back(std::move(system));
  known_systems_.clear();
  return out;
}

template <class T>
T* Engine::system() const {
  const size_t slot = type_slot<T>();
  if (slot < known_systems_.size() && known_systems_[slot].known) {
    return static_cast<T*>(known_systems_[slot].system);
  }
  T* found = nullptr;
  for (const auto& s : systems_) {
    if ((found = dynamic_cast<T*>(s.get()))) break;
  }
  // Systems that go at shutdown must not be remembered.
  if (!shutting_down_) {
    if (slot >= known_systems_.size()) known_systems_.resize(slot + 1);
    known_systems_[slot] = KnownSystem{true, found};
  }
  return found;
}

}  // namespace engine
