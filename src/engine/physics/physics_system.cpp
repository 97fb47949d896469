/*
 * Puts the engine's own types in front of a Bullet world: queries turn vectors and radii into
 * Bullet shapes and poses, resolve the trigger option to a yes or no, and hand the rest to the
 * PhysicsWorld. Construction creates that world first and then applies the optional JSON settings
 * to it, to the layer matrix and to the 2D layer. A fixed step runs the 2D layer and then the 3D
 * world. Layer changes are stored in the matrix here, and the world is told to refresh its filters
 * from it.
 */
#include "engine/physics/physics_system.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/data/asset_library.h"
#include "engine/data/content_error.h"
#include "engine/data/json.h"
#include "engine/physics/physics_world.h"

namespace engine {

namespace {

constexpr const char* kConfigFile = "config/physics.json";

void report(Logger& log, const std::string& pointer, const std::string& reason) {
  log.error(ContentError{kConfigFile, pointer, reason}.to_string());
}

// Demands exactly count numbers. On failure out may be half written: [0, "x", 0] stores the first
// value and then returns false, so callers use out only after true.
bool read_numbers(const Json& j, float* out, size_t count) {
  if (!j.is_array() || j.size() != count) return false;
  for (size_t i = 0; i < count; ++i) {
    if (!j[i].is_number()) return false;
    out[i] = j[i].get<float>();
  }
  return true;
}

}  // namespace

// The world must exist before load_config() runs, because set_gravity() forwards to it. It
// receives a reference to this object while construction is still going on, and its constructor
// only stores that reference.
PhysicsSystem::PhysicsSystem(Engine& engine)
    : engine_(engine), world_(std::make_unique<physics_detail::PhysicsWorld>(*this)) {
  load_config();
}

// Defined here, where PhysicsWorld is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
PhysicsSystem::~PhysicsSystem() = default;

// Each key is optional and handled by itself: a malformed one is reported with its JSON pointer
// and leaves its setting as it was, while the others still apply. Only unreadable JSON or a root
// that is not an object ends the load early.
void PhysicsSystem::load_config() {
  AssetLibrary* assets = engine_.assets();
  if (!assets) return;
  const auto text = read_file_text(assets->root() / kConfigFile, FileKind::kConfig);
  if (!text) return;  // no config: every layer pair collides, standard gravity
  Logger& log = engine_.log();
  Json doc;
  try {
    doc = Json::parse(*text);
  } catch (const std::exception& e) {
    report(log, "", std::string("not valid JSON: ") + e.what());
    return;
  }
  if (!doc.is_object()) return report(log, "", "expected an object");
  if (doc.contains("gravity")) {
    float g[3];
    if (read_numbers(doc["gravity"], g, 3)) {
      set_gravity({g[0], g[1], g[2]});
    } else {
      report(log, "/gravity", "expected [x, y, z]");
    }
  }
  if (doc.contains("gravity_2d")) {
    float g[2];
    if (read_numbers(doc["gravity_2d"], g, 2)) {
      physics_2d_.set_gravity({g[0], g[1]});
    } else {
      report(log, "/gravity_2d", "expected [x, y]");
    }
  }
  if (doc.contains("queries_hit_triggers")) {
    if (doc["queries_hit_triggers"].is_boolean()) {
      queries_hit_triggers_ = doc["queries_hit_triggers"].get<bool>();
    } else {
      report(log, "/queries_hit_triggers", "expected true or false");
    }
  }
  if (!doc.contains("ignored_collisions")) return;
  const Json& pairs = doc["ignored_collisions"];
  if (!pairs.is_array()) return report(log, "/ignored_collisions", "expected a list of pairs");
  for (size_t i = 0; i < pairs.size(); ++i) {
    const std::string at = "/ignored_collisions/" + std::to_string(i);
    const Json& pair = pairs[i];
    if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
      report(log, at, "expected a pair of layer names");
      continue;
    }
    const int a = layer_by_name(pair[0].get<std::string>());
    const int b = layer_by_name(pair[1].get<std::string>());
    if (a < 0 || b < 0) {
      // Names the first unknown layer of the pair. With a known first name and an unknown second,
      // a is not negative, so pair[1] is quoted.
      report(log, at, "unknown layer '" + pair[a < 0 ? 0 : 1].get<std::string>() + "'");
      continue;
    }
    // Written straight to the matrix without collision_matrix_changed(): this runs during
    // construction, when the world holds no proxies whose filters could be out of date.
    matrix_.set_collides(a, b, false);
  }
}

void PhysicsSystem::fixed_step(double step_seconds) {
  const float seconds = static_cast<float>(step_seconds);
  physics_2d_.step(seconds);
  world_->step(seconds);
}

Vec3 PhysicsSystem::gravity() const {
  return world_->gravity();
}

void PhysicsSystem::set_gravity(Vec3 gravity) {
  world_->set_gravity(gravity);
}

// An unchanged setting returns early, which spares the world a pass over its filters. A real
// change only raises a flag there; the next flush, at a step or a query, applies it.
void PhysicsSystem::set_layers_collide(int a, int b, bool collide) {
  if (matrix_.collides(a, b) == collide) return;
  matrix_.set_collides(a, b, collide);
  world_->collision_matrix_changed();
}

bool PhysicsSystem::include_triggers(QueryTriggers triggers) const {
  return triggers == QueryTriggers::kUseGlobal ? queries_hit_triggers_
                                               : triggers == QueryTriggers::kCollide;
}

std::optional<RaycastHit> PhysicsSystem::raycast(Vec3 origin, Vec3 direction, float max_distance,
                                                 LayerMask mask, QueryTriggers triggers) {
  return world_->raycast(origin, direction, max_distance, mask.bits, include_triggers(triggers));
}

std::vector<RaycastHit> PhysicsSystem::raycast_all(Vec3 origin, Vec3 direction, float max_distance,
                                                   LayerMask mask, QueryTriggers triggers) {
  return world_->raycast_all(origin, direction, max_distance, mask.bits,
                             include_triggers(triggers));
}

std::vector<Collider*> PhysicsSystem::overlap_sphere(Vec3 center, float radius, LayerMask mask,
                                                     QueryTriggers triggers) {
  // A negative radius counts by its size and zero becomes a tiny sphere: -2 gives 2, and 0 gives
  // 0.0001.
  btSphereShape shape(std::max(std::fabs(radius), 1e-4f));
  const btTransform pose(btQuaternion::getIdentity(), physics_detail::to_bt(center));
  return world_->overlap(shape, pose, mask.bits, include_triggers(triggers), false);
}

std::vector<Collider*> PhysicsSystem::overlap_box(Vec3 center, Vec3 half_extents, Quat orientation,
                                                  LayerMask mask, QueryTriggers triggers) {
  btBoxShape shape(btVector3(std::max(std::fabs(half_extents.x), 1e-4f),
                             std::max(std::fabs(half_extents.y), 1e-4f),
                             std::max(std::fabs(half_extents.z), 1e-4f)));
  const btTransform pose(physics_detail::to_bt(orientation.normalized()),
                         physics_detail::to_bt(center));
  return world_->overlap(shape, pose, mask.bits, include_triggers(triggers), false);
}

namespace {
// A capsule between two cap centres, as a Bullet shape (along y) and its pose.
struct CapsuleQuery {
  // Bullet's capsule height is the distance between the cap centres, without the caps. Points
  // (0,0,0) and (0,2,0) with radius 0.5 give height 2, a total length of 3 and a pose centred at
  // (0,1,0). When the points all but coincide there is no direction to turn to, so the pose stays
  // unrotated and the shape is practically a sphere.
  CapsuleQuery(Vec3 point0, Vec3 point1, float radius)
      : shape(std::max(std::fabs(radius), 1e-4f), (point1 - point0).length()) {
    const Vec3 axis = point1 - point0;
    const Quat turn = axis.sqr_length() > kEpsilon
                          ? Quat::from_to_rotation(Vec3::up(), axis.normalized())
                          : Quat::identity();
    pose =
        btTransform(physics_detail::to_bt(turn), physics_detail::to_bt((point0 + point1) * 0.5f));
  }
  btCapsuleShape shape;
  btTransform pose;
};
}  // namespace

std::vector<Collider*> PhysicsSystem::overlap_capsule(Vec3 point0, Vec3 point1, float radius,
                                                      LayerMask mask, QueryTriggers triggers) {
  CapsuleQuery q(point0, point1, radius);
  return world_->overlap(q.shape, q.pose, mask.bits, include_triggers(triggers), false);
}

bool PhysicsSystem::check_capsule(Vec3 point0, Vec3 point1, float radius, LayerMask mask,
                                  QueryTriggers triggers) {
  CapsuleQuery q(point0, point1, radius);
  // The last argument lets the collector turn away further proxies once it has found something,
  // since only emptiness matters here.
  return !world_->overlap(q.shape, q.pose, mask.bits, include_triggers(triggers), true).empty();
}

bool PhysicsSystem::check_sphere(Vec3 center, float radius, LayerMask mask,
                                 QueryTriggers triggers) {
  btSphereShape shape(std::max(std::fabs(radius), 1e-4f));
  const btTransform pose(btQuaternion::getIdentity(), physics_detail::to_bt(center));
  return !world_->overlap(shape, pose, mask.bits, include_triggers(triggers), true).empty();
}

void PhysicsSystem::sync_transforms() {
  world_->sync_transforms();
}

// Calling it again is harmless: the existing system is returned and the configuration is not read
// a second time.
PhysicsSystem& install_physics(Engine& engine) {
  if (PhysicsSystem* existing = engine.system<PhysicsSystem>()) return *existing;
  return engine.add_system(std::make_unique<PhysicsSystem>(engine));
}

// Callers must test the result for null.
PhysicsSystem* physics_of(const Component& asking) {
  Engine& engine = asking.engine();
  PhysicsSystem* physics = engine.system<PhysicsSystem>();
  if (!physics) {
    engine.log().once(LogLevel::kWarning, "physics-not-installed",
                      "physics is not installed (install_physics); '" + asking.object().path() +
                          "' and other physics components do nothing");
  }
  return physics;
}

}  // namespace engine
