#pragma once
// Private to the physics layer: the Bullet world and the bookkeeping that ties engine
// components to Bullet objects. Nothing outside src/engine/physics includes this header.
//
// Every collider has a ColliderState with its Bullet shape. The shape lives in one "proxy", a
// Bullet collision object: a solid collider under a body is part of the body's proxy (alone,
// or as one child of a compound when the body has several); a trigger collider gets a proxy
// of its own that follows its object (so a body can mix solid and trigger colliders); a solid
// collider with no body gets a static proxy of its own.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/physics/physics_types.h"

namespace engine {

class Collider;
class Joint;
class PhysicsSystem;
class Rigidbody;
class SceneObject;
class SpringJoint;

namespace physics_detail {

enum class ProxyKind { kBody, kStatic, kTrigger };

struct ColliderState;

struct Proxy {
  ProxyKind kind = ProxyKind::kStatic;
  std::unique_ptr<btCollisionObject> object;        // a btRigidBody for kBody
  std::unique_ptr<btCompoundShape> compound;        // a body with several solid colliders
  std::vector<ColliderState*> colliders;            // compound child order; one for static/trigger
  Rigidbody* body = nullptr;                        // kBody: its component; kTrigger: owner or null
  SceneObject* anchor = nullptr;                    // the object whose pose places the proxy
  btTransform offset = btTransform::getIdentity();  // anchor pose -> collision object pose
  int layer = 0;
  bool dynamic = false;  // a non-kinematic body
  bool in_world = false;
  Vec3 seen_position;  // the anchor's pose when the proxy was last placed
  Quat seen_rotation;

  ColliderState* collider_at(int child_index) const;
};

struct ColliderState {
  Collider* collider = nullptr;
  uint64_t serial = 0;  // enable order; orders query results and contact pairs
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btTriangleMesh> mesh;               // the triangles of a concave mesh shape
  std::unique_ptr<Proxy> own_proxy;                   // static or trigger
  Proxy* proxy = nullptr;                             // where the shape lives now
  btTransform in_proxy = btTransform::getIdentity();  // shape pose in the collision object
  SceneObject* parent_seen = nullptr;
  bool dirty = false;

  btTransform world_transform() const { return proxy->object->getWorldTransform() * in_proxy; }
};

struct BodyState {
  Rigidbody* component = nullptr;
  Proxy proxy;
  std::unique_ptr<btSphereShape> phantom;  // the shape of a body with no solid collider
  bool dirty = false;

  btRigidBody& rigid() const { return *static_cast<btRigidBody*>(proxy.object.get()); }
};

struct JointState {
  Joint* joint = nullptr;
  SpringJoint* spring = nullptr;  // set for spring joints, which act by forces
  std::unique_ptr<btTypedConstraint> constraint;
  BodyState* own = nullptr;  // set while the joint works
  BodyState* other = nullptr;
  bool dirty = true;
};

// One side of a collider pair that touched in the last step.
struct TouchingPair {
  uint64_t serial_a = 0, serial_b = 0;  // serial_a < serial_b
  ColliderState* a = nullptr;
  ColliderState* b = nullptr;
  bool trigger = false;
  size_t first_contact = 0, contact_count = 0;
  Vec3 impulse_on_a;
};

// A contact event waiting to be told, once the step's list of them is complete.
struct PendingEvent {
  enum class Phase { kEnter, kStay, kExit };
  Phase phase;
  bool trigger;
  Ref<Collider> a, b;
  size_t first_contact = 0, contact_count = 0;
  Vec3 impulse_on_a;
};

struct RawContact {
  Vec3 point;
  Vec3 normal_towards_a;
  float separation = 0;
};

class PhysicsWorld {
 public:
  explicit PhysicsWorld(PhysicsSystem& system);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Components come and go.
  void add_collider(Collider& collider);
  void remove_collider(Collider& collider);
  void collider_changed(Collider& collider);
  void add_body(Rigidbody& body);
  void remove_body(Rigidbody& body);
  void body_changed(Rigidbody& body);
  void add_joint(Joint& joint, SpringJoint* spring);
  void remove_joint(Joint& joint);
  void joint_changed(Joint& joint);
  void collision_matrix_changed();

  Vec3 gravity() const;
  void set_gravity(Vec3 gravity);

  // Applies pending additions, removals and changes.
  void flush();
  void sync_transforms();
  void step(float seconds);

  // Queries; `triggers` already resolved.
  std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float max_distance, uint32_t mask,
                                    bool triggers);
  std::vector<RaycastHit> raycast_all(Vec3 origin, Vec3 direction, float max_distance,
                                      uint32_t mask, bool triggers);
  // A temporary shape at `pose`; stops at the first collider when `first_only`.
  std::vector<Collider*> overlap(btConvexShape& shape, const btTransform& pose, uint32_t mask,
                                 bool triggers, bool first_only);

  // For the components.
  void teleport(BodyState& body);
  ColliderBounds bounds_of(const ColliderState& state) const;
  // The proxy's collision object pose for its anchor's current pose.
  btTransform anchor_pose(const Proxy& proxy) const;

 private:
  void place_collider(ColliderState& state);
  void detach_collider(ColliderState& state);
  bool build_shape(ColliderState& state, bool allow_concave);
  void rebuild_body(BodyState& body);
  void add_proxy_to_world(Proxy& proxy);
  void remove_proxy_from_world(Proxy& proxy);
  void refresh_filter(Proxy& proxy);
  void mark_dirty(ColliderState& state);
  void mark_dirty(BodyState& body);
  void drop_joints_of(BodyState& body);
  void start_joint(JointState& joint);
  void stop_joint(JointState& joint);
  void apply_springs();
  void notice_moved_parents_and_layers();
  void sync_proxy(Proxy& proxy);
  void write_back_bodies();
  void gather_contacts();
  void deliver_contacts();
  void forget_pairs_of(const ColliderState& state);
  BodyState* owner_body_of(const Collider& collider) const;
  btTransform collider_pose_in(const Collider& collider, const SceneObject& anchor) const;

  PhysicsSystem& system_;
  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btOverlapFilterCallback> pair_filter_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;

  std::vector<std::unique_ptr<ColliderState>> colliders_;  // enable order
  std::vector<std::unique_ptr<BodyState>> bodies_;         // enable order
  std::vector<std::unique_ptr<JointState>> joints_;        // enable order
  std::vector<ColliderState*> dirty_colliders_;
  std::vector<BodyState*> dirty_bodies_;
  bool joints_dirty_ = false;
  bool filters_dirty_ = false;
  uint64_t next_serial_ = 1;

  std::vector<TouchingPair> touching_;       // sorted by serials
  std::vector<TouchingPair> last_touching_;  // the step before
  std::vector<RawContact> contacts_;
  // gather_contacts' working lists, kept from step to step so a settled street allocates none.
  struct FoundContact {
    size_t pair;
    RawContact contact;
  };
  std::vector<FoundContact> found_;
  // Collider pair key -> index in touching_, open addressing (0 is free: serials start at 1).
  std::vector<std::pair<uint64_t, size_t>> pair_index_;
  std::vector<size_t> pair_order_, pair_rank_;
  std::vector<TouchingPair> sorted_pairs_;
  // deliver_contacts' working lists, likewise.
  std::vector<PendingEvent> events_;
  std::vector<ComponentRefBase> receivers_;
  Collision collision_;
};

inline btVector3 to_bt(Vec3 v) {
  return btVector3(v.x, v.y, v.z);
}
inline btQuaternion to_bt(Quat q) {
  return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Vec3 from_bt(const btVector3& v) {
  return Vec3(v.x(), v.y(), v.z());
}
inline Quat from_bt(const btQuaternion& q) {
  return Quat(q.x(), q.y(), q.z(), q.w());
}

}  // namespace physics_detail
}  // namespace engine
