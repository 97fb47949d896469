#pragma once
// The small value types of the physics layer: force modes, query options, hits, contacts, and
// the registration of every physics component with the type registry.

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Collider;
class Collider2D;
class Rigidbody;
class SceneObject;
class TypeRegistry;

// How add_force and friends read their vector.
enum class ForceMode {
  kForce = 0,           // mass * distance / s^2, applied over the next step
  kAcceleration = 1,    // distance / s^2, applied over the next step regardless of mass
  kImpulse = 2,         // mass * distance / s, applied at once
  kVelocityChange = 3,  // distance / s, applied at once regardless of mass
};

// The long axis of a capsule, in its object's space.
enum class ColliderAxis { kX = 0, kY = 1, kZ = 2 };

// Whether a query finds trigger colliders. kUseGlobal follows
// PhysicsSystem::queries_hit_triggers(), which is true unless changed.
enum class QueryTriggers { kUseGlobal = 0, kIgnore = 1, kCollide = 2 };

// Axes a body may not move along or turn about (world axes), as bit flags.
enum class RigidbodyConstraints : uint32_t {
  kNone = 0,
  kFreezePositionX = 1u << 0,
  kFreezePositionY = 1u << 1,
  kFreezePositionZ = 1u << 2,
  kFreezeRotationX = 1u << 3,
  kFreezeRotationY = 1u << 4,
  kFreezeRotationZ = 1u << 5,
  kFreezePosition = 7u << 0,
  kFreezeRotation = 7u << 3,
  kFreezeAll = 63u,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool has_flag(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flag)) != 0;
}

// An axis-aligned box in world space.
struct ColliderBounds {
  Vec3 center;
  Vec3 extents;  // half the size
  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  Vec3 size() const { return extents * 2.0f; }
  bool contains(Vec3 p) const;
};

// Pointers in hits, contacts and overlap results stay valid until the end of the frame
// (destruction waits until then); keep a Ref for anything longer.
struct RaycastHit {
  Vec3 point;
  Vec3 normal;
  float distance = 0;
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the body the collider belongs to, if any
};

struct ContactPoint {
  Vec3 point;
  Vec3 normal;           // points from the other collider towards this one
  float separation = 0;  // negative while the shapes overlap
  Collider* this_collider = nullptr;
  Collider* other_collider = nullptr;
};

// What a component learns about a contact, seen from its own side.
struct Collision {
  Collider* collider = nullptr;    // the other collider
  Rigidbody* rigidbody = nullptr;  // the other collider's body, if any
  SceneObject* object = nullptr;   // the other side's object (its body's, else its own)
  Collider* this_collider = nullptr;
  Vec3 relative_velocity;  // this side's velocity minus the other side's
  Vec3 impulse;            // total impulse the solver applied this step
  std::vector<ContactPoint> contacts;
};

struct RaycastHit2D {
  Vec2 point;
  Vec2 normal;
  float distance = 0;
  Collider2D* collider = nullptr;
};

// Registers Rigidbody, the colliders, the joints and the 2D components with their fields.
void register_physics_types(TypeRegistry& registry);

}  // namespace engine
