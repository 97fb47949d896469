#pragma once
// The 3D physics of one engine: a Bullet world behind the engine's own types. Installed with
// install_physics(engine); components reach it through engine().system<PhysicsSystem>().
//
// Each fixed step (0.02 s, right after the components' fixed_update): bodies pick up objects
// that code moved, springs pull, the world advances one step, bodies write their poses back,
// then contact and trigger callbacks (enter, stay, exit) go to the enabled components of both
// objects involved and of the bodies they belong to. Enter comes in the step where two
// colliders first touch, stay in every later step while they touch, exit in the first step
// they no longer do; a collider that is disabled or destroyed simply drops out (no exit).
//
// Queries see the world as of the last step plus colliders and bodies added since; objects
// moved by code since the last step are seen where they were unless sync_transforms() is
// called. Queries find trigger colliders by default (see QueryTriggers).

#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/layer_collision_matrix.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/physics_types.h"

namespace engine {

namespace physics_detail {
class PhysicsWorld;
}

class PhysicsSystem final : public EngineSystem {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // Reads gravity and the collision matrix from assets/config/physics.json when present.
  explicit PhysicsSystem(Engine& engine);
  ~PhysicsSystem() override;
  PhysicsSystem(const PhysicsSystem&) = delete;
  PhysicsSystem& operator=(const PhysicsSystem&) = delete;

  void fixed_step(double step_seconds) override;

  Engine& engine() const { return engine_; }
  Vec3 gravity() const;
  void set_gravity(Vec3 gravity);

  // Layers.
  int layer_by_name(std::string_view name) const { return engine_.layers().layer_by_name(name); }
  LayerMask layer_mask(std::initializer_list<std::string_view> names) const {
    return engine_.layers().mask(names);
  }
  bool layers_collide(int a, int b) const { return matrix_.collides(a, b); }
  // Switches contacts and triggers between two layers on or off from the next step on.
  void set_layers_collide(int a, int b, bool collide);
  void ignore_layer_collision(int a, int b, bool ignore = true) {
    set_layers_collide(a, b, !ignore);
  }
  const LayerCollisionMatrix& collision_matrix() const { return matrix_; }

  // Whether queries with QueryTriggers::kUseGlobal find trigger colliders; true at start.
  bool queries_hit_triggers() const { return queries_hit_triggers_; }
  void set_queries_hit_triggers(bool hit) { queries_hit_triggers_ = hit; }

  // Queries. Directions need not be unit length (zero finds nothing). A ray that starts
  // inside a collider does not hit that collider.
  std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float max_distance = kInfinity,
                                    LayerMask mask = LayerMask::everything(),
                                    QueryTriggers triggers = QueryTriggers::kUseGlobal);
  // Every collider the ray meets, nearest first (one hit per collider).
  std::vector<RaycastHit> raycast_all(Vec3 origin, Vec3 direction, float max_distance = kInfinity,
                                      LayerMask mask = LayerMask::everything(),
                                      QueryTriggers triggers = QueryTriggers::kUseGlobal);
  // Colliders touching or inside the shape, each once, in the order they were enabled.
  std::vector<Collider*> overlap_sphere(Vec3 center, float radius,
                                        LayerMask mask = LayerMask::everything(),
                                        QueryTriggers triggers = QueryTriggers::kUseGlobal);
  std::vector<Collider*> overlap_box(Vec3 center, Vec3 half_extents,
                                     Quat orientation = Quat::identity(),
                                     LayerMask mask = LayerMask::everything(),
                                     QueryTriggers triggers = QueryTriggers::kUseGlobal);
  // A capsule whose cap centres are point0 and point1.
  std::vector<Collider*> overlap_capsule(Vec3 point0, Vec3 point1, float radius,
                                         LayerMask mask = LayerMask::everything(),
                                         QueryTriggers triggers = QueryTriggers::kUseGlobal);
  bool check_capsule(Vec3 point0, Vec3 point1, float radius,
                     LayerMask mask = LayerMask::everything(),
                     QueryTriggers triggers = QueryTriggers::kUseGlobal);
  bool check_sphere(Vec3 center, float radius, LayerMask mask = LayerMask::everything(),
                    QueryTriggers triggers = QueryTriggers::kUseGlobal);
  // Moves bodies and colliders to where their objects are now.
  void sync_transforms();

  // The 2D layer for UI colliders.
  Physics2D& physics_2d() { return physics_2d_; }

  // For the physics components.
  physics_detail::PhysicsWorld& world() { return *world_; }

 private:
  bool include_triggers(QueryTriggers triggers) const;
  void load_config();

  Engine& engine_;
  LayerCollisionMatrix matrix_;
  bool queries_hit_triggers_ = true;
  std::unique_ptr<physics_detail::PhysicsWorld> world_;
  Physics2D physics_2d_;
};

// Adds a PhysicsSystem to the engine unless it has one; returns it.
PhysicsSystem& install_physics(Engine& engine);
// The engine's physics system; null (and a warning once per engine) when it is not installed.
PhysicsSystem* physics_of(const Component& asking);

}  // namespace engine
