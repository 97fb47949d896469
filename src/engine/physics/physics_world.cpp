/*
 * Keeps a Bullet world in line with the engine's components and reports back what happens in it.
 * Adding, removing or changing a component mostly just marks its state dirty; flush() later builds
 * the Bullet objects, before a step or a query. A step picks up moved objects, applies springs,
 * simulates, writes poses back, then gathers contacts into sorted pairs and compares them with the
 * previous step's to send enter, stay and exit. Queries walk the broadphase with collectors. A
 * Proxy links each Bullet object to its colliders through the user pointer.
 */
#include "engine/physics/physics_world.h"

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_queries.h"
#include "engine/physics/character_joint.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/spring_joint.h"

namespace engine::physics_detail {

namespace {

// Contact points deeper than this count as touching for triggers and overlap queries.
constexpr float kTouchSlop = 1e-4f;
// Lower bound for the half extents and radii of collider shapes, so that a collider scaled to zero
// still has some volume.
constexpr float kMinSize = 1e-3f;
// Collision margin given to convex hulls and triangle meshes.
constexpr float kShapeMargin = 0.01f;
// How far from touching a closed-form box answer must be to stand on its own.
constexpr double kClosedFormBand = 1e-3;

// Null for an object whose user pointer was never set, such as the temporary query object in
// overlap(); callers have to check.
Proxy* proxy_of(const btCollisionObject* object) {
  return object ? static_cast<Proxy*>(object->getUserPointer()) : nullptr;
}

Proxy* proxy_of(const btBroadphaseProxy* handle) {
  return proxy_of(static_cast<const btCollisionObject*>(handle->m_clientObject));
}

// Whether two proxies may produce contacts or triggers at all.
bool proxies_interact(const Proxy& a, const Proxy& b) {
  if (a.body && a.body == b.body) return false;  // parts of one body
  if (a.kind == ProxyKind::kTrigger || b.kind == ProxyKind::kTrigger) {
    return a.body != nullptr || b.body != nullptr;  // a trigger needs a body on one side
  }
  // Two kinematic bodies therefore never form a solid pair.
  return a.dynamic || b.dynamic;  // solid contacts need a body that the solver moves
}

// Bullet asks this when the bounds of two objects begin to overlap; a refused pair never reaches
// the exact collision tests. The answer stays in the pair cache, so a later change of layer, mask,
// body or kind needs the proxy refreshed or re-added, as refresh_filter() and rebuild_body() do.
class PairFilter final : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    // Both directions must agree: if one mask lacks the other's group bit, the pair is refused
    // whatever the second mask says.
    const bool masks = (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) != 0 &&
                       (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) != 0;
    if (!masks) return false;
    const Proxy* a = proxy_of(p0);
    const Proxy* b = proxy_of(p1);
    // An object without a proxy is judged by its masks alone.
    return !a || !b || proxies_interact(*a, *b);
  }
};

// Leaves scale out, because a Bullet transform holds only rotation and position. Scale goes into
// the shapes in build_shape() and into the centre offset in collider_pose_in().
btTransform pose_of(const SceneObject& o) {
  return btTransform(to_bt(o.rotation()), to_bt(o.position()));
}

// Shape sizes must not be negative, so a mirrored scale of (-2, 1, 1) counts as (2, 1, 1).
Vec3 abs_scale(const SceneObject& o) {
  const Vec3 s = o.lossy_scale();
  return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

bool in_mask(uint32_t mask, int layer) {
  return LayerMask{mask}.contains(layer);
}

// A query may see this proxy at all (the per-collider layer test comes with each result).
bool query_sees(const Proxy* proxy, bool triggers) {
  if (!proxy || proxy->colliders.empty()) return false;
  return triggers || proxy->kind != ProxyKind::kTrigger;
}

// The proxy holds a collider a query with this mask could report: one that can answer is worth
// Bullet's exact test; the others would be dropped by the layer test of each result anyway.
bool query_may_report(const Proxy* proxy, uint32_t mask, bool triggers) {
  if (!query_sees(proxy, triggers)) return false;
  return std::any_of(proxy->colliders.begin(), proxy->colliders.end(), [&](const ColliderState* c) {
    return in_mask(mask, c->collider->object().layer());
  });
}

// Prefers the user pointer that build_shape() put on the shape, since in a compound Bullet reports
// the child shape itself. The pointer counts only if that collider still lives in this proxy;
// otherwise the child index decides.
ColliderState* collider_for(const Proxy& proxy, const btCollisionShape* shape, int child_index) {
  if (shape && shape->getUserPointer()) {
    auto* state = static_cast<ColliderState*>(shape->getUserPointer());
    if (state->proxy == &proxy) return state;
  }
  return proxy.collider_at(child_index);
}

// Also gives the body for a trigger that rides on one, although such a trigger has a proxy of its
// own. Null for static colliders.
Rigidbody* body_of(const ColliderState& state) {
  return state.proxy ? state.proxy->body : nullptr;
}

// Receives ray hits in one of two modes. For the nearest hit, m_closestHitFraction shrinks with
// each better result, so farther shapes are cut off early. With `all` set it is never lowered, so
// the ray keeps its full length and one hit per collider is kept.
struct RayCollector final : btCollisionWorld::RayResultCallback {
  RayCollector(btVector3 from_, btVector3 to_, uint32_t mask_, bool triggers_, bool all_)
      : from(from_), to(to_), mask(mask_), triggers(triggers_), all(all_) {}

  bool needsCollision(btBroadphaseProxy* handle) const override {
    return query_may_report(proxy_of(handle), mask, triggers);
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normal_in_world) override {
    const Proxy* proxy = proxy_of(r.m_collisionObject);
    // For a compound Bullet puts the child index in m_triangleIndex, but for a triangle mesh it is
    // the number of a triangle. Concave meshes are built only for static proxies, which hold one
    // collider, so the index is used only when there are several.
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
    ColliderState* state =
        proxy ? proxy->collider_at(proxy->colliders.size() > 1 ? child : 0) : nullptr;
    // The proxy passed the early test because one of its colliders matched the mask; the collider
    // actually hit may be on another layer. Returning the unchanged fraction ignores it and leaves
    // the ray as long as it was.
    if (!state || !in_mask(mask, state->collider->object().layer())) return m_closestHitFraction;
    if (!triggers && state->collider->is_trigger()) return m_closestHitFraction;
    const btVector3 normal =
        normal_in_world ? r.m_hitNormalLocal
                        : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    Hit hit{state, r.m_hitFraction, normal};
    if (all) {
      // A mesh can report several triangles along one ray. Only the smallest fraction per collider
      // survives, in whatever order the hits arrive.
      auto it =
          std::find_if(hits.begin(), hits.end(), [&](const Hit& h) { return h.state == state; });
      if (it == hits.end()) {
        hits.push_back(hit);
      } else if (hit.fraction < it->fraction) {
        *it = hit;
      }
      return m_closestHitFraction;
    }
    // Strictly smaller, so of two hits at the same fraction the one reported first stays.
    if (r.m_hitFraction < m_closestHitFraction) {
      m_closestHitFraction = r.m_hitFraction;
      m_collisionObject = r.m_collisionObject;
      hits.assign(1, hit);
    }
    return m_closestHitFraction;
  }

  // fraction runs from 0 at the ray's start to 1 at its end: 0.25 on a ray 40 long is a hit at
  // distance 10. The normal is in world space.
  struct Hit {
    ColliderState* state;
    btScalar fraction;
    btVector3 normal;
  };
  btVector3 from, to;
  uint32_t mask;
  bool triggers;
  bool all;
  std::vector<Hit> hits;
};

// The box of a proxy that is a single box collider, or null.
const btBoxShape* lone_box_of(const Proxy& proxy) {
  const btCollisionShape* shape = proxy.object->getCollisionShape();
  // A body with two boxes has a compound shape and a body without colliders has its phantom
  // sphere, so both yield null and are left to Bullet.
  if (proxy.colliders.size() != 1 || shape->getShapeType() != BOX_SHAPE_PROXYTYPE) return nullptr;
  return static_cast<const btBoxShape*>(shape);
}

// Hands the collector every proxy whose bounds the ray crosses, as btCollisionWorld::rayTest
// does; a proxy that is a single box is met exactly (ray_box_entry), any other by Bullet's
// own ray test against its shape.
class RayWalk final : public btBroadphaseRayCallback {
 public:
  // Fills the base class fields with which the broadphase tests the ray against bounds. From
  // (0,0,0) to (0,0,10) the direction is (0,0,1), the inverses are large, large and 1, and
  // m_lambda_max is 10. The two ends must differ, since the direction is normalized; both ray
  // queries turn away near-zero directions and distances that are not positive beforehand.
  RayWalk(const btVector3& from, const btVector3& to, RayCollector& collector)
      : from_(btQuaternion::getIdentity(), from),
        to_(btQuaternion::getIdentity(), to),
        collector_(collector) {
    const btVector3 direction = (to - from).normalized();
    for (int i = 0; i < 3; ++i) {
      // A zero component would divide by zero, so a very large number takes the place of infinity.
      m_rayDirectionInverse[i] = direction[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / direction[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    m_lambda_max = direction.dot(to - from);
  }

  bool process(const btBroadphaseProxy* handle) override {
    if (collector_.m_closestHitFraction == 0) return false;  // nothing can be nearer
    auto* object = static_cast<btCollisionObject*>(handle->m_clientObject);
    if (!collector_.needsCollision(object->getBroadphaseHandle())) return true;
    const Proxy* proxy = proxy_of(object);
    if (const btBoxShape* box = proxy ? lone_box_of(*proxy) : nullptr) {
      const auto entry =
          ray_box_entry(from_.getOrigin(), to_.getOrigin(), *box, object->getWorldTransform());
      // In nearest mode the limit is the best hit so far; in `all` mode it stays 1, so a box met
      // exactly at the far end is not reported.
      if (entry && entry->fraction < collector_.m_closestHitFraction) {
        // No shape info is passed, which the collector reads as child 0, the lone collider. The
        // normal is handed over as a world normal, hence the true below.
        btCollisionWorld::LocalRayResult result(object, nullptr, entry->normal, entry->fraction);
        collector_.addSingleResult(result, true);
      }
      return true;
    }
    btCollisionWorld::rayTestSingle(from_, to_, object, object->getCollisionShape(),
                                    object->getWorldTransform(), collector_);
    return true;
  }

 private:
  btTransform from_, to_;
  RayCollector& collector_;
};

// Gathers the colliders that touch a query shape, each once. It keeps the query object because
// Bullet may pass the two sides of a contact in either order, and the other side has to be told
// apart.
struct OverlapCollector final : btCollisionWorld::ContactResultCallback {
  OverlapCollector(const btCollisionObject* query_, uint32_t mask_, bool triggers_, bool first_)
      : query(query_), mask(mask_), triggers(triggers_), first_only(first_) {}

  bool needsCollision(btBroadphaseProxy* handle) const override {
    // Skips further proxies after the first find. One compound can still add several colliders
    // before that, so first_only promises at least one result when something touches, not exactly
    // one.
    if (first_only && !found.empty()) return false;
    return query_may_report(proxy_of(handle), mask, triggers);
  }

  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int,
                           int index0, const btCollisionObjectWrapper* w1, int,
                           int index1) override {
    // Bullet also reports points that are merely close. A distance of 0.00005 counts as touching,
    // 0.001 does not.
    if (point.getDistance() > kTouchSlop) return 0;
    const bool query_first = w0->getCollisionObject() == query;
    const btCollisionObjectWrapper* other = query_first ? w1 : w0;
    const int index = query_first ? index1 : index0;
    const Proxy* proxy = proxy_of(other->getCollisionObject());
    if (!proxy) return 0;
    add(collider_for(*proxy, other->getCollisionShape(), proxy->colliders.size() > 1 ? index : 0));
    return 0;
  }

  // A collider the query touches, kept when the query is after its layer (and kind).
  void add(ColliderState* state) {
    // The layer is tested per collider because the colliders of one body may sit on objects with
    // different layers.
    if (!state || !in_mask(mask, state->collider->object().layer())) return;
    if (!triggers && state->collider->is_trigger()) return;
    // Two shapes often meet in several points, and each of them arrives here separately.
    if (std::find(found.begin(), found.end(), state) == found.end()) found.push_back(state);
  }

  const btCollisionObject* query;
  uint32_t mask;
  bool triggers;
  bool first_only;
  std::vector<ColliderState*> found;
};

// Hands the collector every proxy whose bounds meet the query's, as btCollisionWorld::contactTest
// does. A sphere or capsule query meets a proxy that is a single box in closed form
// (swept_sphere_box_separation) unless they all but touch; any other pair goes to Bullet's
// algorithm for the two shapes.
class OverlapWalk final : public btBroadphaseAabbCallback {
 public:
  // Reduces a sphere or capsule query to a segment and a radius. A capsule along y with half
  // height 1 and radius 0.5 at the origin becomes the segment (0,-1,0) to (0,1,0); a sphere is a
  // segment of zero length. Any other shape leaves swept_ false and is tested by Bullet.
  OverlapWalk(btCollisionWorld& world, btCollisionObject& query, OverlapCollector& collector)
      : world_(world), query_(query), collector_(collector) {
    const btCollisionShape* shape = query.getCollisionShape();
    const btTransform& pose = query.getWorldTransform();
    if (shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
      swept_ = true;
      from_ = to_ = pose.getOrigin();
      radius_ = static_cast<const btSphereShape*>(shape)->getRadius();
    } else if (shape->getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
      const auto* capsule = static_cast<const btCapsuleShape*>(shape);
      btVector3 half_axis(0, 0, 0);
      half_axis[capsule->getUpAxis()] = capsule->getHalfHeight();
      swept_ = true;
      from_ = pose(-half_axis);
      to_ = pose(half_axis);
      radius_ = capsule->getRadius();
    }
  }

  bool process(const btBroadphaseProxy* handle) override {
    auto* object = static_cast<btCollisionObject*>(handle->m_clientObject);
    if (object == &query_) return true;
    if (!collector_.needsCollision(object->getBroadphaseHandle())) return true;
    Proxy* proxy = proxy_of(object);
    if (const btBoxShape* box = swept_ && proxy ? lone_box_of(*proxy) : nullptr) {
      const double apart =
          swept_sphere_box_separation(from_, to_, radius_, *box, object->getWorldTransform());
      // Within a hair of touching, Bullet's own routine has the last word, so that a query
      // agrees with the contacts the step finds for the same shapes.
      if (std::fabs(apart - kTouchSlop) > kClosedFormBand) {
        // With a slop of 0.0001 and a band of 0.001, a separation of 0.002 is decided here as
        // apart and -0.01 as touching. A separation of 0.0005 lies within the band and falls
        // through to Bullet.
        if (apart < kTouchSlop) collector_.add(proxy->colliders.front());
        return true;
      }
    }
    // Runs the collision algorithm for the two shapes and calls addSingleResult() for the points
    // it finds; nothing is added to the world's own contacts.
    world_.contactPairTest(&query_, object, collector_);
    return true;
  }

 private:
  btCollisionWorld& world_;
  btCollisionObject& query_;
  OverlapCollector& collector_;
  bool swept_ = false;  // the query is a sphere swept from from_ to to_
  btVector3 from_, to_;
  btScalar radius_ = 0;
};

// Turns a fraction along the ray back into a world point and a distance. It must be given the same
// ends the ray was cast with.
RaycastHit make_hit(const RayCollector::Hit& h, const btVector3& from, const btVector3& to) {
  RaycastHit hit;
  const btVector3 point = from.lerp(to, h.fraction);
  hit.point = from_bt(point);
  // A near-zero normal is passed on as it is, since normalizing it would divide by almost nothing.
  hit.normal = from_bt(h.normal.fuzzyZero() ? h.normal : h.normal.normalized());
  hit.distance = static_cast<float>((point - from).length());
  hit.collider = h.state->collider;
  hit.rigidbody = body_of(*h.state);
  return hit;
}

}  // namespace

// An index out of range, such as -1, falls back to the first collider; null comes back only when
// the proxy has none.
ColliderState* Proxy::collider_at(int child_index) const {
  if (child_index < 0 || static_cast<size_t>(child_index) >= colliders.size()) {
    return colliders.empty() ? nullptr : colliders.front();
  }
  return colliders[static_cast<size_t>(child_index)];
}

// ---------------------------------------------------------------------------------------------
// The world

PhysicsWorld::PhysicsWorld(PhysicsSystem& system) : system_(system) {
  // The Bullet world keeps plain pointers to the configuration, dispatcher, broadphase and solver,
  // so all four must be made before it and outlive it.
  config_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                     solver_.get(), config_.get());
  pair_filter_ = std::make_unique<PairFilter>();
  // The pair cache does not own the filter, which is why pair_filter_ holds on to it.
  world_->getPairCache()->setOverlapFilterCallback(pair_filter_.get());
  // Static and trigger proxies get their boxes updated when they move; bodies every step.
  world_->setForceUpdateAllAabbs(false);
  world_->setGravity(btVector3(0, -9.81f, 0));
}

// Joints go first, because a constraint refers to the rigid bodies it ties together. Clearing
// state_ on each component turns a later remove call or change notice from it into a no-op instead
// of a use of freed state.
PhysicsWorld::~PhysicsWorld() {
  for (auto& j : joints_) {
    stop_joint(*j);
    j->joint->state_ = nullptr;
  }
  for (auto& c : colliders_) {
    if (c->own_proxy) remove_proxy_from_world(*c->own_proxy);
    c->collider->state_ = nullptr;
  }
  for (auto& b : bodies_) {
    remove_proxy_from_world(b->proxy);
    b->component->state_ = nullptr;
  }
}

Vec3 PhysicsWorld::gravity() const {
  return from_bt(world_->getGravity());
}

void PhysicsWorld::set_gravity(Vec3 gravity) {
  world_->setGravity(to_bt(gravity));
  for (auto& b : bodies_) {
    if (b->proxy.in_world && b->proxy.dynamic) b->rigid().activate(true);
  }
}

// Where the Bullet object belongs for the anchor's present pose. With the anchor at (5,0,0),
// unrotated, and an offset of (0,1,0), that is (5,1,0); write_back_bodies() undoes the same
// offset.
btTransform PhysicsWorld::anchor_pose(const Proxy& proxy) const {
  return pose_of(*proxy.anchor) * proxy.offset;
}

// The collider's centre is scaled, then carried from its own object into the anchor's frame. On
// the anchor itself, centre (0,1,0) with scale 2 gives (0,2,0). The scale keeps its sign here, so
// a mirrored object also mirrors the offset.
btTransform PhysicsWorld::collider_pose_in(const Collider& collider,
                                           const SceneObject& anchor) const {
  const SceneObject& o = collider.object();
  const btTransform local(btQuaternion::getIdentity(),
                          to_bt(Vec3::scale(collider.center(), o.lossy_scale())));
  if (&o == &anchor) return local;
  return pose_of(anchor).inverse() * pose_of(o) * local;
}

// ---------------------------------------------------------------------------------------------
// Components come and go

void PhysicsWorld::add_collider(Collider& collider) {
  // Adding a collider twice does nothing.
  if (collider.state_) return;
  auto state = std::make_unique<ColliderState>();
  state->collider = &collider;
  // Serials grow in the order of enabling. Overlap results, ray ties and contact pairs are ordered
  // by them, which keeps those orders independent of memory addresses.
  state->serial = next_serial_++;
  collider.state_ = state.get();
  // The list holds a plain pointer. It survives growth of colliders_ because each state has its
  // own allocation.
  mark_dirty(*state);
  colliders_.push_back(std::move(state));
}

// Every plain pointer to the state has to go before the state is freed on the last line: from its
// proxy, the touching pairs, the dirty list and the component. Dropping the pairs is also why a
// removed collider causes no exit event.
void PhysicsWorld::remove_collider(Collider& collider) {
  ColliderState* state = collider.state_;
  if (!state) return;
  detach_collider(*state);
  forget_pairs_of(*state);
  std::erase(dirty_colliders_, state);
  collider.state_ = nullptr;
  std::erase_if(colliders_, [&](const auto& c) { return c.get() == state; });
}

void PhysicsWorld::collider_changed(Collider& collider) {
  if (collider.state_) mark_dirty(*collider.state_);
}

void PhysicsWorld::add_body(Rigidbody& body) {
  if (body.state_) return;
  auto state = std::make_unique<BodyState>();
  state->component = &body;
  // A rigid body needs a shape even while it owns no collider. This small sphere fills that role,
  // and add_proxy_to_world() gives such a body an empty mask so that it touches nothing.
  state->phantom = std::make_unique<btSphereShape>(0.05f);
  Proxy& proxy = state->proxy;
  proxy.kind = ProxyKind::kBody;
  proxy.body = &body;
  proxy.anchor = &body.object();
  // No motion state is passed: poses are copied explicitly by sync_proxy() and
  // write_back_bodies(). Mass and inertia are set properly by rebuild_body().
  btRigidBody::btRigidBodyConstructionInfo info(body.mass(), nullptr, state->phantom.get());
  proxy.object = std::make_unique<btRigidBody>(info);
  proxy.object->setUserPointer(&proxy);
  state->rigid().setWorldTransform(anchor_pose(proxy));
  // Picks up the velocities the component holds while outside the simulation; remove_body() stores
  // them there.
  state->rigid().setLinearVelocity(to_bt(body.velocity_));
  state->rigid().setAngularVelocity(to_bt(body.angular_velocity_));
  body.state_ = state.get();
  BodyState& added = *state;
  bodies_.push_back(std::move(state));
  mark_dirty(added);
  // Colliders at and below the body may belong to it now.
  for (Collider* c : body.object().get_components_in_children<Collider>()) {
    if (c->state_) mark_dirty(*c->state_);
  }
}

// Saves the velocities first, while the rigid body still exists. Joints are released and the body
// leaves the world before its state is destroyed. Its solid colliders lose their proxy and are
// placed anew at the next flush, under a body higher up or as static ones.
void PhysicsWorld::remove_body(Rigidbody& body) {
  BodyState* state = body.state_;
  if (!state) return;
  body.velocity_ = from_bt(state->rigid().getLinearVelocity());
  body.angular_velocity_ = from_bt(state->rigid().getAngularVelocity());
  drop_joints_of(*state);
  remove_proxy_from_world(state->proxy);
  for (ColliderState* c : state->proxy.colliders) {
    c->proxy = nullptr;
    mark_dirty(*c);
  }
  state->proxy.colliders.clear();
  // Triggers of this body have proxies of their own that name the component. That pointer is
  // cleared now, and the colliders are marked so that their owner is looked up again.
  for (auto& c : colliders_) {
    if (c->own_proxy && c->own_proxy->body == &body) {
      c->own_proxy->body = nullptr;
      mark_dirty(*c);
    }
  }
  std::erase(dirty_bodies_, state);
  body.state_ = nullptr;
  std::erase_if(bodies_, [&](const auto& b) { return b.get() == state; });
}

void PhysicsWorld::body_changed(Rigidbody& body) {
  if (body.state_) mark_dirty(*body.state_);
}

// The spring argument decides how the joint acts: when set, apply_springs() works it by forces;
// when null, start_joint() builds a Bullet constraint.
void PhysicsWorld::add_joint(Joint& joint, SpringJoint* spring) {
  if (joint.state_) return;
  auto state = std::make_unique<JointState>();
  state->joint = &joint;
  state->spring = spring;
  joint.state_ = state.get();
  joints_.push_back(std::move(state));
  joints_dirty_ = true;
}

void PhysicsWorld::remove_joint(Joint& joint) {
  JointState* state = joint.state_;
  if (!state) return;
  stop_joint(*state);
  joint.state_ = nullptr;
  std::erase_if(joints_, [&](const auto& j) { return j.get() == state; });
}

// Releases the old constraint at once and leaves the rebuild to the next flush, so several changes
// in a row cost one rebuild.
void PhysicsWorld::joint_changed(Joint& joint) {
  if (!joint.state_) return;
  stop_joint(*joint.state_);
  joint.state_->dirty = true;
  joints_dirty_ = true;
}

void PhysicsWorld::collision_matrix_changed() {
  filters_dirty_ = true;
}

// The flag keeps a state from being listed twice. An entry is a plain pointer, so whoever frees a
// state must erase it from the list first.
void PhysicsWorld::mark_dirty(ColliderState& state) {
  if (state.dirty) return;
  state.dirty = true;
  dirty_colliders_.push_back(&state);
}

void PhysicsWorld::mark_dirty(BodyState& body) {
  if (body.dirty) return;
  body.dirty = true;
  dirty_bodies_.push_back(&body);
}

// Walks from the collider's own object up through its parents and takes the nearest body that is
// in the simulation. One that is not has no state_ and is passed over, so a body further up can
// own the collider instead.
BodyState* PhysicsWorld::owner_body_of(const Collider& collider) const {
  for (const SceneObject* o = &collider.object(); o; o = o->parent()) {
    for (Rigidbody* body : o->get_components<Rigidbody>()) {
      if (body->state_) return body->state_;
    }
  }
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Building

void PhysicsWorld::flush() {
  // The usual case for queries: nothing has changed, so there is nothing to build.
  if (dirty_colliders_.empty() && dirty_bodies_.empty() && !joints_dirty_ && !filters_dirty_) {
    return;
  }
  // Colliders first: they decide where they live, and the bodies they join get rebuilt.
  const std::vector<ColliderState*> colliders = std::move(dirty_colliders_);
  // A moved-from vector has no promised content, so it is cleared explicitly.
  dirty_colliders_.clear();
  for (ColliderState* c : colliders) {
    c->dirty = false;
    place_collider(*c);
  }
  // Taken only after the colliders are placed, because place_collider() marks the bodies they
  // leave or join. Those are then rebuilt in this same flush.
  const std::vector<BodyState*> bodies = std::move(dirty_bodies_);
  dirty_bodies_.clear();
  for (BodyState* b : bodies) {
    b->dirty = false;
    rebuild_body(*b);
  }
  // Goes over all proxies, but refresh_filter() returns early for those whose group and mask stay
  // the same.
  if (filters_dirty_) {
    filters_dirty_ = false;
    for (auto& b : bodies_)
      refresh_filter(b->proxy);
    for (auto& c : colliders_) {
      if (c->own_proxy) refresh_filter(*c->own_proxy);
    }
  }
  // Joints come last: start_joint() computes its frames from the body poses that rebuild_body()
  // has just set.
  if (joints_dirty_) {
    joints_dirty_ = false;
    for (auto& j : joints_) {
      if (j->dirty) start_joint(*j);
    }
  }
}

void PhysicsWorld::detach_collider(ColliderState& state) {
  if (!state.proxy) return;
  // A static or trigger collider has a proxy to itself, which leaves the world and is destroyed
  // with its Bullet object.
  if (state.own_proxy) {
    remove_proxy_from_world(*state.own_proxy);
    state.own_proxy.reset();
  } else if (state.proxy->kind == ProxyKind::kBody) {
    // The body must not keep a shape that is about to go: take it out until it is rebuilt.
    Proxy& proxy = *state.proxy;
    remove_proxy_from_world(proxy);
    std::erase(proxy.colliders, &state);
    // A proxy of kind kBody has a body with a live state as long as colliders point to it;
    // remove_body() clears those pointers before it lets the state go.
    BodyState& owner = *proxy.body->state_;
    owner.rigid().setCollisionShape(owner.phantom.get());
    // The compound refers to the child shapes by plain pointer, so it cannot outlive any of them.
    // Marking the owner makes rebuild_body() create a new one from the remaining colliders.
    proxy.compound.reset();
    mark_dirty(owner);
  }
  state.proxy = nullptr;
  state.in_proxy = btTransform::getIdentity();
}

// Starts from nothing each time, so it serves new, changed and reparented colliders alike. A
// trigger gets its own proxy even below a body, a solid collider below a body joins the body's
// proxy, and any other becomes static.
void PhysicsWorld::place_collider(ColliderState& state) {
  detach_collider(state);
  Collider& collider = *state.collider;
  // Remembered so that notice_moved_parents_and_layers() can spot a new parent, which may mean
  // another owner.
  state.parent_seen = collider.object().parent();
  BodyState* owner = owner_body_of(collider);
  const ProxyKind kind = collider.is_trigger() ? ProxyKind::kTrigger
                         : owner               ? ProxyKind::kBody
                                               : ProxyKind::kStatic;
  // On failure the collider keeps no proxy, so neither steps nor queries see it until it is marked
  // dirty again.
  if (!build_shape(state, kind == ProxyKind::kStatic)) return;
  if (kind == ProxyKind::kBody) {
    owner->proxy.colliders.push_back(&state);
    state.proxy = &owner->proxy;
    // Only listed here; rebuild_body() attaches the shape later in the flush.
    mark_dirty(*owner);
    return;
  }
  auto proxy = std::make_unique<Proxy>();
  proxy->kind = kind;
  proxy->body = owner ? owner->component : nullptr;
  proxy->anchor = &collider.object();
  proxy->colliders = {&state};
  proxy->offset = collider_pose_in(collider, collider.object());
  proxy->object = std::make_unique<btCollisionObject>();
  proxy->object->setCollisionShape(state.shape.get());
  proxy->object->setFriction(collider.friction());
  // Points at the Proxy on the heap, whose address stays the same when the unique_ptr is moved
  // into state.own_proxy below.
  proxy->object->setUserPointer(proxy.get());
  if (kind == ProxyKind::kTrigger) {
    // Kinematic so that it is treated as moving; always active so its overlaps stay current.
    proxy->object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                     btCollisionObject::CF_KINEMATIC_OBJECT);
  } else {
    proxy->object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
  }
  proxy->layer = collider.object().layer();
  proxy->object->setWorldTransform(anchor_pose(*proxy));
  // Records the pose just applied, so sync_proxy() does nothing until the object really moves.
  proxy->seen_position = collider.object().position();
  proxy->seen_rotation = collider.object().rotation();
  state.own_proxy = std::move(proxy);
  state.proxy = state.own_proxy.get();
  add_proxy_to_world(*state.proxy);
}

// Builds the Bullet shape with the object's scale worked into its dimensions. False means there is
// no usable shape. The collider must be detached beforehand, because the old shape is destroyed
// here.
bool PhysicsWorld::build_shape(ColliderState& state, bool allow_concave) {
  const Collider& collider = *state.collider;
  const ColliderShape d = collider.shape();
  const Vec3 s = abs_scale(collider.object());
  Logger& log = collider.engine().log();
  // The shape goes before the mesh, since a triangle mesh shape reads its triangles from the mesh
  // object.
  state.shape.reset();
  state.mesh.reset();
  switch (d.kind) {
    case ColliderShape::Kind::kBox: {
      // d.size is a full edge length, while Bullet wants half. Size (2,1,1) under scale (1,3,0)
      // gives (1, 1.5, 0), and the zero is raised to 0.001.
      const Vec3 half = Vec3::scale(d.size, s) * 0.5f;
      state.shape = std::make_unique<btBoxShape>(btVector3(std::max(std::fabs(half.x), kMinSize),
                                                           std::max(std::fabs(half.y), kMinSize),
                                                           std::max(std::fabs(half.z), kMinSize)));
      break;
    }
    case ColliderShape::Kind::kSphere: {
      // The largest axis scale wins, because a Bullet sphere cannot be stretched: radius 0.5 under
      // scale (1,3,2) becomes 1.5.
      const float r = std::fabs(d.radius) * std::max({s.x, s.y, s.z});
      state.shape = std::make_unique<btSphereShape>(std::max(r, kMinSize));
      break;
    }
    case ColliderShape::Kind::kCapsule: {
      // The scale along the axis stretches the height, and the larger of the other two stretches
      // the radius. Radius 0.5 and height 2 along y under scale (1,2,1) give r = 0.5 and a total
      // height of 4, so the cap centres are 4 - 1 = 3 apart. A height below twice the radius gives
      // 0, which is a sphere.
      const float along = d.axis == ColliderAxis::kX ? s.x : d.axis == ColliderAxis::kY ? s.y : s.z;
      const float across = d.axis == ColliderAxis::kX   ? std::max(s.y, s.z)
                           : d.axis == ColliderAxis::kY ? std::max(s.x, s.z)
                                                        : std::max(s.x, s.y);
      const float r = std::max(std::fabs(d.radius) * across, kMinSize);
      const float between_caps = std::max(0.0f, std::fabs(d.height) * along - 2 * r);
      if (d.axis == ColliderAxis::kX) {
        state.shape = std::make_unique<btCapsuleShapeX>(r, between_caps);
      } else if (d.axis == ColliderAxis::kZ) {
        state.shape = std::make_unique<btCapsuleShapeZ>(r, between_caps);
      } else {
        state.shape = std::make_unique<btCapsuleShape>(r, between_caps);
      }
      break;
    }
    case ColliderShape::Kind::kMesh: {
      const std::vector<Vec3> empty_vertices;
      const std::vector<int> empty_triangles;
      const std::vector<Vec3>& vertices = d.vertices ? *d.vertices : empty_vertices;
      const std::vector<int>& triangles = d.triangles ? *d.triangles : empty_triangles;
      if (vertices.empty()) {
        log.once(LogLevel::kWarning, "mesh collider on '" + collider.object().path() +
                                         "' has no vertices; it takes no part in physics");
        return false;
      }
      // Concave triangle meshes are meant for objects that do not move, so a mesh on a body or
      // used as a trigger is replaced by its convex hull.
      if (d.convex || !allow_concave) {
        if (!d.convex) {
          log.once(LogLevel::kInfo, "mesh collider on '" + collider.object().path() +
                                        "' moves with a body; simulated as its convex hull");
        }
        auto hull = std::make_unique<btConvexHullShape>();
        for (const Vec3& v : vertices)
          hull->addPoint(to_bt(Vec3::scale(v, s)), false);
        // Adding the points with false put off the bounds update; it is done once here for all of
        // them.
        hull->recalcLocalAabb();
        hull->setMargin(kShapeMargin);
        state.shape = std::move(hull);
        break;
      }
      auto mesh = std::make_unique<btTriangleMesh>();
      const int count = static_cast<int>(vertices.size());
      // Takes indices in threes and ignores an incomplete rest: 7 indices make 2 triangles.
      for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        // Drops a triangle with an index outside the vertex list, which would otherwise read past
        // its end.
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        mesh->addTriangle(to_bt(Vec3::scale(vertices[static_cast<size_t>(a)], s)),
                          to_bt(Vec3::scale(vertices[static_cast<size_t>(b)], s)),
                          to_bt(Vec3::scale(vertices[static_cast<size_t>(c)], s)));
      }
      if (mesh->getNumTriangles() == 0) {
        log.once(LogLevel::kWarning, "mesh collider on '" + collider.object().path() +
                                         "' has no valid triangles; it takes no part in physics");
        return false;
      }
      auto shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
      shape->setMargin(kShapeMargin);
      // The shape keeps only a pointer to the triangles, so the mesh is stored beside it and must
      // live as long.
      state.mesh = std::move(mesh);
      state.shape = std::move(shape);
      break;
    }
  }
  // Lets collider_for() get from a shape back to its collider.
  state.shape->setUserPointer(&state);
  return true;
}

// Brings the rigid body in line with its component and present colliders. It is out of the world
// meanwhile, because shape, mass and flags are changed under it and Bullet takes group, mask and
// static or moving status when a body is added.
void PhysicsWorld::rebuild_body(BodyState& body) {
  Rigidbody& rb = *body.component;
  Proxy& proxy = body.proxy;
  btRigidBody& rigid = body.rigid();
  const btVector3 velocity = rigid.getLinearVelocity();
  const btVector3 spin = rigid.getAngularVelocity();
  remove_proxy_from_world(proxy);

  std::unique_ptr<btCompoundShape> compound;
  btCollisionShape* shape = body.phantom.get();
  // A single collider is used directly, with the Bullet body centred on that collider and the
  // offset recording where it lies from the anchor. With several, a compound sits at the anchor
  // and each child carries its own pose. The centre of mass follows: the collider's centre in the
  // first case, the anchor's origin in the second.
  proxy.offset = btTransform::getIdentity();
  if (proxy.colliders.size() == 1) {
    ColliderState& only = *proxy.colliders.front();
    shape = only.shape.get();
    proxy.offset = collider_pose_in(*only.collider, *proxy.anchor);
    only.in_proxy = btTransform::getIdentity();
  } else if (proxy.colliders.size() > 1) {
    compound = std::make_unique<btCompoundShape>(true, static_cast<int>(proxy.colliders.size()));
    for (ColliderState* c : proxy.colliders) {
      c->in_proxy = collider_pose_in(*c->collider, *proxy.anchor);
      compound->addChildShape(c->in_proxy, c->shape.get());
    }
    shape = compound.get();
  }
  rigid.setCollisionShape(shape);
  // The old compound dies here, after the body has already been given its new shape.
  proxy.compound = std::move(compound);
  // A Bullet body has one friction value, taken from the first collider in its list.
  if (!proxy.colliders.empty()) rigid.setFriction(proxy.colliders.front()->collider->friction());

  proxy.dynamic = !rb.is_kinematic();
  int flags = rigid.getCollisionFlags() &
              ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (proxy.dynamic) {
    // Bullet reads a mass of 0 as immovable, so a dynamic body keeps at least a tiny mass.
    const float mass = std::max(rb.mass(), 1e-4f);
    btVector3 inertia(0, 0, 0);
    shape->calculateLocalInertia(mass, inertia);
    rigid.setMassProps(mass, inertia);
  } else {
    rigid.setMassProps(0, btVector3(0, 0, 0));
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  }
  // Must follow setMassProps(), which marks a body of zero mass as static. Writing the prepared
  // flags afterwards makes it kinematic instead.
  rigid.setCollisionFlags(flags);
  rigid.updateInertiaTensor();
  rigid.setDamping(std::clamp(rb.drag(), 0.0f, 1.0f), std::clamp(rb.angular_drag(), 0.0f, 1.0f));
  const RigidbodyConstraints c = rb.constraints();
  // A factor of 0 cancels motion on that axis and 1 leaves it alone: kFreezePositionY gives a
  // linear factor of (1, 0, 1).
  auto free_axis = [&](RigidbodyConstraints flag) { return has_flag(c, flag) ? 0.0f : 1.0f; };
  rigid.setLinearFactor(btVector3(free_axis(RigidbodyConstraints::kFreezePositionX),
                                  free_axis(RigidbodyConstraints::kFreezePositionY),
                                  free_axis(RigidbodyConstraints::kFreezePositionZ)));
  rigid.setAngularFactor(btVector3(free_axis(RigidbodyConstraints::kFreezeRotationX),
                                   free_axis(RigidbodyConstraints::kFreezeRotationY),
                                   free_axis(RigidbodyConstraints::kFreezeRotationZ)));
  if (rb.use_gravity()) {
    rigid.setFlags(rigid.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    rigid.setGravity(world_->getGravity());
  } else {
    // Without this flag, adding the body to the world below would give it the world's gravity
    // again.
    rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rigid.setGravity(btVector3(0, 0, 0));
  }

  proxy.layer = proxy.anchor->layer();
  const btTransform pose = anchor_pose(proxy);
  rigid.setWorldTransform(pose);
  // Setting the interpolation pose too keeps the rebuild from looking like a movement, from which
  // Bullet would derive a velocity for a kinematic body.
  rigid.setInterpolationWorldTransform(pose);
  proxy.seen_position = proxy.anchor->position();
  proxy.seen_rotation = proxy.anchor->rotation();
  // The velocities saved at the top carry over for a dynamic body, so changing its mass or a
  // collider in flight does not stop it. A kinematic one starts from rest.
  rigid.setLinearVelocity(proxy.dynamic ? velocity : btVector3(0, 0, 0));
  rigid.setAngularVelocity(proxy.dynamic ? spin : btVector3(0, 0, 0));
  rigid.setInterpolationLinearVelocity(rigid.getLinearVelocity());
  rigid.setInterpolationAngularVelocity(rigid.getAngularVelocity());
  add_proxy_to_world(proxy);

  // Triggers of this body follow its collision switch.
  for (auto& other : colliders_) {
    if (other->own_proxy && other->own_proxy->body == &rb) refresh_filter(*other->own_proxy);
  }
}

// Enters the proxy with its layer as group and that layer's matrix row as mask. An empty mask
// makes PairFilter refuse all pairs, for bodies with collisions switched off or without colliders.
// Queries do not look at these bits, so a ray can still hit a body that does not detect
// collisions.
void PhysicsWorld::add_proxy_to_world(Proxy& proxy) {
  if (proxy.in_world) return;
  const int group = static_cast<int>(LayerMask::of(proxy.layer).bits);
  int mask = static_cast<int>(system_.collision_matrix().mask_of(proxy.layer).bits);
  const bool detects = !proxy.body || proxy.body->detect_collisions();
  if (!detects || proxy.colliders.empty()) mask = 0;
  if (proxy.kind == ProxyKind::kBody) {
    btRigidBody& rigid = *static_cast<btRigidBody*>(proxy.object.get());
    world_->addRigidBody(&rigid, group, mask);
    if (proxy.dynamic) {
      // Forced, because a body that was kinematic before is in DISABLE_DEACTIVATION, which
      // activate() alone does not replace.
      rigid.forceActivationState(ACTIVE_TAG);
      rigid.activate(true);
    } else {
      // A kinematic body is moved by code and must never fall asleep, or its moves would go
      // unnoticed by the simulation.
      rigid.forceActivationState(DISABLE_DEACTIVATION);
    }
  } else {
    world_->addCollisionObject(proxy.object.get(), group, mask);
    // Bullet refreshes the bounds of active objects each step, as a trigger needs. Sleeping static
    // objects are skipped, so sync_proxy() updates theirs when they move.
    proxy.object->forceActivationState(proxy.kind == ProxyKind::kTrigger ? DISABLE_DEACTIVATION
                                                                         : ISLAND_SLEEPING);
    world_->updateSingleAabb(proxy.object.get());
  }
  proxy.in_world = true;
}

// The in_world flag makes repeated removal a no-op, so callers need not check.
void PhysicsWorld::remove_proxy_from_world(Proxy& proxy) {
  if (!proxy.in_world) return;
  if (proxy.kind == ProxyKind::kBody) {
    world_->removeRigidBody(static_cast<btRigidBody*>(proxy.object.get()));
  } else {
    world_->removeCollisionObject(proxy.object.get());
  }
  proxy.in_world = false;
}

// Records the layer even for a proxy outside the world, since add_proxy_to_world() will read it.
// The group and mask rules must match those used there.
void PhysicsWorld::refresh_filter(Proxy& proxy) {
  proxy.layer = proxy.anchor->layer();
  if (!proxy.in_world) return;
  btBroadphaseProxy* handle = proxy.object->getBroadphaseHandle();
  const int group = static_cast<int>(LayerMask::of(proxy.layer).bits);
  int mask = static_cast<int>(system_.collision_matrix().mask_of(proxy.layer).bits);
  const bool detects = !proxy.body || proxy.body->detect_collisions();
  if (!detects || proxy.colliders.empty()) mask = 0;
  if (handle->m_collisionFilterGroup == group && handle->m_collisionFilterMask == mask) return;
  handle->m_collisionFilterGroup = group;
  handle->m_collisionFilterMask = mask;
  // Rebuilds the proxy's pairs under the new filter.
  world_->refreshBroadphaseProxy(proxy.object.get());
}

// ---------------------------------------------------------------------------------------------
// Joints

void PhysicsWorld::drop_joints_of(BodyState& body) {
  // A body may be the joint's own or its connected one. Either way the constraint is released
  // before the rigid body goes, and the joint is marked so that the next flush tries it again.
  for (auto& j : joints_) {
    if (j->own == &body || j->other == &body) {
      stop_joint(*j);
      j->dirty = true;
      joints_dirty_ = true;
    }
  }
}

// The constraint must leave the world before it is deleted, since the world holds only a pointer
// to it. With own cleared, apply_springs() skips the joint as well.
void PhysicsWorld::stop_joint(JointState& joint) {
  if (joint.constraint) {
    world_->removeConstraint(joint.constraint.get());
    joint.constraint.reset();
  }
  joint.own = nullptr;
  joint.other = nullptr;
}

void PhysicsWorld::start_joint(JointState& state) {
  state.dirty = false;
  Joint& joint = *state.joint;
  Rigidbody* own_body = joint.body();
  BodyState* own = own_body ? own_body->state_ : nullptr;
  if (!own) {
    joint.engine().log().once(LogLevel::kWarning, "joint on '" + joint.object().path() +
                                                      "' needs an enabled Rigidbody on its object");
    return;
  }
  Rigidbody* other_body = joint.connected_body();
  BodyState* other = other_body ? other_body->state_ : nullptr;
  if (other_body && !other) return;  // waits until the connected body is in the simulation
  // The reference yields no body here, yet it is not an empty one, so it once named a body. An
  // empty reference means the joint is tied to the world instead.
  if (!other_body && !(joint.connected_body_ == Ref<Rigidbody>())) {
    return;  // the connected body was destroyed: the joint holds nothing any more
  }
  const SceneObject& own_object = joint.object();
  const Vec3 world_anchor = own_object.transform_point(joint.anchor());
  if (joint.auto_configure_connected_anchor()) {
    // Stored in the connected body's space, or in world space when there is none. A world anchor
    // at (0,3,0) and an unrotated, unscaled body at (0,1,0) give (0,2,0).
    joint.connected_anchor_ =
        other ? other->proxy.anchor->inverse_transform_point(world_anchor) : world_anchor;
  }
  state.own = own;
  state.other = other;
  if (state.spring) return;  // springs act by forces each step

  // A joint without a spring is taken to be a CharacterJoint; a new kind of joint needs its own
  // branch before this cast.
  auto& cj = static_cast<CharacterJoint&>(joint);
  const Quat r = own_object.rotation();
  // Builds a right-handed frame with the twist axis as x. Axis (1,0,0) and swing axis (0,1,0) give
  // z = (0,0,1) and y = (0,1,0). If the swing axis is parallel to the twist axis their cross
  // product vanishes, and up, or right when x is nearly vertical, replaces it.
  const Vec3 x = (r * cj.axis()).normalized();
  Vec3 z = Vec3::cross(x, r * cj.swing_axis());
  if (z.sqr_length() < kEpsilon)
    z = Vec3::cross(x, std::fabs(x.y) < 0.9f ? Vec3::up() : Vec3::right());
  z = z.normalized();
  const Vec3 y = Vec3::cross(z, x);
  // btMatrix3x3 takes its values row by row, so the three axes end up as columns.
  const btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
  const btTransform frame_world(basis, to_bt(world_anchor));
  btRigidBody& a = own->rigid();
  const btTransform frame_a = a.getWorldTransform().inverse() * frame_world;
  std::unique_ptr<btGeneric6DofSpring2Constraint> c;
  if (other) {
    btRigidBody& b = other->rigid();
    const btTransform frame_b = b.getWorldTransform().inverse() * frame_world;
    // The joint's own body is passed second. The one-body constructor below also treats its body
    // as the second, so the angle limits keep the same sense in both cases.
    c = std::make_unique<btGeneric6DofSpring2Constraint>(b, a, frame_b, frame_a);
  } else {
    c = std::make_unique<btGeneric6DofSpring2Constraint>(a, frame_a);
  }
  const float kSwingCap = 85.0f;
  // Swing limits count by size and are capped: -30 allows 30 degrees either way and 120 becomes
  // 85.
  const float s1 = std::min(std::fabs(cj.swing1_limit()), kSwingCap) * kDegToRad;
  const float s2 = std::min(std::fabs(cj.swing2_limit()), kSwingCap) * kDegToRad;
  // Sorting matters because Bullet treats a lower limit above the upper one as a free axis. Limits
  // given as 30 and -20 become -20 to 30.
  const float low = std::min(cj.low_twist_limit(), cj.high_twist_limit()) * kDegToRad;
  const float high = std::max(cj.low_twist_limit(), cj.high_twist_limit()) * kDegToRad;
  // Equal linear limits of zero keep the two anchors together, leaving only rotation.
  c->setLinearLowerLimit(btVector3(0, 0, 0));
  c->setLinearUpperLimit(btVector3(0, 0, 0));
  c->setAngularLowerLimit(btVector3(low, -s1, -s2));
  c->setAngularUpperLimit(btVector3(high, s1, s2));
  // The second argument of addConstraint() switches collisions between the linked bodies off,
  // hence the negation.
  world_->addConstraint(c.get(), !cj.enable_collision());
  state.constraint = std::move(c);
}

// Pulls when the anchors are farther apart than max_distance and pushes when they are closer than
// min_distance; in between neither spring nor damper acts. It has to run before the world steps,
// because the applied forces count for that step.
void PhysicsWorld::apply_springs() {
  for (auto& j : joints_) {
    if (!j->spring || !j->own) continue;
    const SpringJoint& s = *j->spring;
    btRigidBody& a = j->own->rigid();
    const Vec3 pa = s.object().transform_point(s.anchor());
    const Vec3 pb = j->other ? j->other->proxy.anchor->transform_point(s.connected_anchor())
                             : s.connected_anchor();
    const Vec3 d = pa - pb;
    const float distance = d.length();
    const bool over = distance > s.max_distance();
    const bool under = distance < s.min_distance();
    if (!over && !under) continue;
    const float target = over ? s.max_distance() : s.min_distance();
    // When the anchors coincide there is no direction to push along, so up is used instead of
    // dividing by zero.
    const Vec3 dir = distance > kEpsilon ? d / distance : Vec3::up();
    // Bullet takes the point of attack relative to the centre of mass, so an anchor off the centre
    // also turns the body.
    const btVector3 ra = to_bt(pa) - a.getCenterOfMassPosition();
    Vec3 relative = from_bt(a.getVelocityInLocalPoint(ra));
    btVector3 rb(0, 0, 0);
    if (j->other) {
      rb = to_bt(pb) - j->other->rigid().getCenterOfMassPosition();
      relative -= from_bt(j->other->rigid().getVelocityInLocalPoint(rb));
    }
    // dir points from the other anchor to this one, so a negative f pulls them together. With
    // spring 10, no damper, max_distance 2 and distance 3, f is -10; with min_distance 1 and
    // distance 0.5 it is +5 and pushes apart.
    const float f = -s.spring() * (distance - target) - s.damper() * Vec3::dot(relative, dir);
    const Vec3 force = dir * f;
    if (j->own->proxy.dynamic) {
      a.activate(true);
      a.applyForce(to_bt(force * s.mass_scale()), ra);
    }
    // The opposite force, scaled by its own factor. Kinematic bodies and the fixed world receive
    // none.
    if (j->other && j->other->proxy.dynamic) {
      j->other->rigid().activate(true);
      j->other->rigid().applyForce(to_bt(force * -s.connected_mass_scale()), rb);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Stepping

void PhysicsWorld::notice_moved_parents_and_layers() {
  // Compares each object with what was recorded when it was placed. A new parent can change the
  // owning body and so needs a full placement, while a new layer only needs the filter refreshed.
  // This must run before flush() so that the marks are handled in the same step.
  for (auto& c : colliders_) {
    if (!c->dirty && c->collider->object().parent() != c->parent_seen) mark_dirty(*c);
  }
  for (auto& b : bodies_) {
    if (b->proxy.layer != b->proxy.anchor->layer()) refresh_filter(b->proxy);
  }
  for (auto& c : colliders_) {
    if (c->own_proxy && c->own_proxy->layer != c->own_proxy->anchor->layer()) {
      refresh_filter(*c->own_proxy);
    }
  }
}

void PhysicsWorld::sync_proxy(Proxy& proxy) {
  if (!proxy.in_world) return;
  const Vec3 p = proxy.anchor->position();
  const Quat q = proxy.anchor->rotation();
  // An exact comparison is right, because the seen pose was read from the object itself. A pose
  // written back by the solver therefore does not count as a move made by code.
  if (p == proxy.seen_position && q.x == proxy.seen_rotation.x && q.y == proxy.seen_rotation.y &&
      q.z == proxy.seen_rotation.z && q.w == proxy.seen_rotation.w) {
    return;
  }
  proxy.seen_position = p;
  proxy.seen_rotation = q;
  const btTransform pose = btTransform(to_bt(q), to_bt(p)) * proxy.offset;
  proxy.object->setWorldTransform(pose);
  if (proxy.kind == ProxyKind::kBody) {
    auto& rigid = *static_cast<btRigidBody*>(proxy.object.get());
    // A kinematic body keeps its last pose as the interpolation start, so the step derives
    // its velocity from the move and it pushes what it meets.
    if (proxy.dynamic) {
      // For a dynamic body the move is a jump: both poses are set alike, and the body is woken so
      // that it reacts to its new surroundings.
      rigid.setInterpolationWorldTransform(pose);
      rigid.activate(true);
    }
  }
  // Needed at once, because queries may follow before the next step, and sleeping objects get no
  // automatic update of their bounds.
  world_->updateSingleAabb(proxy.object.get());
}

void PhysicsWorld::sync_transforms() {
  // First, so that colliders and bodies added since the last step are in the world before poses
  // are compared.
  flush();
  for (auto& b : bodies_)
    sync_proxy(b->proxy);
  for (auto& c : colliders_) {
    if (c->own_proxy) sync_proxy(*c->own_proxy);
  }
}

// Places the body at its object's pose without checking whether it moved. Unlike sync_proxy(), it
// sets the interpolation pose for kinematic bodies too, so the jump gives them no velocity.
void PhysicsWorld::teleport(BodyState& body) {
  Proxy& proxy = body.proxy;
  btRigidBody& rigid = body.rigid();
  const btTransform pose = anchor_pose(proxy);
  rigid.setWorldTransform(pose);
  rigid.setInterpolationWorldTransform(pose);
  proxy.seen_position = proxy.anchor->position();
  proxy.seen_rotation = proxy.anchor->rotation();
  if (proxy.in_world) {
    world_->updateSingleAabb(&rigid);
    rigid.activate(true);
  }
}

void PhysicsWorld::write_back_bodies() {
  for (auto& b : bodies_) {
    Proxy& proxy = b->proxy;
    // Kinematic bodies follow their objects, so nothing is written back for them.
    if (!proxy.in_world || !proxy.dynamic) continue;
    btRigidBody& rigid = b->rigid();
    if (rigid.getActivationState() == ISLAND_SLEEPING) continue;
    // Takes the offset off again to get from the Bullet body to its object: with an offset of
    // (0,1,0), an unrotated body at (5,3,0) puts the object at (5,2,0).
    const btTransform pose = rigid.getWorldTransform() * proxy.offset.inverse();
    SceneObject& o = *proxy.anchor;
    o.set_position_and_rotation(from_bt(pose.getOrigin()), from_bt(pose.getRotation()));
    // Read back from the object, not taken from the pose: passing through a parent's transform can
    // round the numbers, and sync_proxy() would then see a move that nobody made.
    proxy.seen_position = o.position();
    proxy.seen_rotation = o.rotation();
  }
}

// The order carries meaning. Changes and moves made by code enter before the simulation, poses are
// written back before contacts are delivered so that callbacks see the new positions, and events
// go out last because a callback may alter anything.
void PhysicsWorld::step(float seconds) {
  notice_moved_parents_and_layers();
  flush();
  for (auto& b : bodies_)
    sync_proxy(b->proxy);
  for (auto& c : colliders_) {
    if (c->own_proxy) sync_proxy(*c->own_proxy);
  }
  apply_springs();
  // Zero substeps tell Bullet to advance by exactly the given time in one go, without splitting it
  // or keeping a remainder.
  world_->stepSimulation(seconds, 0);
  write_back_bodies();
  gather_contacts();
  deliver_contacts();
}

// ---------------------------------------------------------------------------------------------
// Contacts

void PhysicsWorld::gather_contacts() {
  // Turns Bullet's manifolds into touching_, sorted by collider serials, where each pair owns a
  // consecutive run of contacts_. The working lists are members so that their memory is reused
  // from step to step.
  std::vector<FoundContact>& found = found_;
  found.clear();
  touching_.clear();
  const int manifolds = dispatcher_->getNumManifolds();
  // At most one pair per contact point; a table at least twice that size stays sparse.
  size_t points_in_all = 0;
  for (int i = 0; i < manifolds; ++i)
    points_in_all +=
        static_cast<size_t>(dispatcher_->getManifoldByIndexInternal(i)->getNumContacts());
  size_t slots = 16;
  // For 20 points the size doubles from 16 to 64, the first power of two not below 40. The power
  // of two lets a mask wrap the slot number.
  while (slots < points_in_all * 2)
    slots *= 2;
  pair_index_.assign(slots, {0, 0});
  auto index_of = [&](uint64_t key) -> std::pair<size_t, bool> {
    // The multiplication spreads the key's bits, and the mask picks a slot from the upper ones. A
    // taken slot leads to the next, wrapping at the end. The search must finish because the table
    // is at most half full.
    for (size_t at = (key * 0x9E3779B97F4A7C15ull) >> 40 & (slots - 1);;
         at = (at + 1) & (slots - 1)) {
      auto& [held, index] = pair_index_[at];
      if (held == key) return {index, false};
      // Zero marks a free slot, so a real key must not be zero. It is not, since the second serial
      // of a pair is greater than the first.
      if (held == 0) {
        held = key;
        index = touching_.size();
        return {index, true};
      }
    }
  };
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    const int points = m->getNumContacts();
    // Bullet keeps a manifold while only the bounds overlap, so one without points is no touch.
    if (points == 0) continue;
    const Proxy* p0 = proxy_of(m->getBody0());
    const Proxy* p1 = proxy_of(m->getBody1());
    if (!p0 || !p1) continue;
    const bool trigger = p0->kind == ProxyKind::kTrigger || p1->kind == ProxyKind::kTrigger;
    for (int k = 0; k < points; ++k) {
      const btManifoldPoint& pt = m->getContactPoint(k);
      // Triggers use the same limit as overlap queries. Solid pairs keep all the points Bullet
      // reports, including those with a small positive separation.
      if (trigger && pt.getDistance() > kTouchSlop) continue;
      ColliderState* c0 = p0->collider_at(p0->colliders.size() > 1 ? pt.m_index0 : 0);
      ColliderState* c1 = p1->collider_at(p1->colliders.size() > 1 ? pt.m_index1 : 0);
      if (!c0 || !c1 || c0 == c1) continue;
      // The collider with the lower serial becomes a, whichever way round Bullet lists the two.
      // The same pair thus looks alike in every step, which deliver_contacts() relies on.
      const bool swap = c1->serial < c0->serial;
      ColliderState* a = swap ? c1 : c0;
      ColliderState* b = swap ? c0 : c1;
      // Serials 3 and 7 give 3 in the upper half and 7 in the lower. Keys are unique as long as
      // serials fit in 32 bits.
      const uint64_t key = (a->serial << 32) ^ b->serial;
      const auto [pair_index, fresh] = index_of(key);
      if (fresh) {
        TouchingPair pair;
        pair.serial_a = a->serial;
        pair.serial_b = b->serial;
        pair.a = a;
        pair.b = b;
        pair.trigger = trigger;
        touching_.push_back(pair);
      }
      // The normal on body 1 points towards body 0.
      const Vec3 normal = from_bt(pt.m_normalWorldOnB) * (swap ? -1.0f : 1.0f);
      TouchingPair& pair = touching_[pair_index];
      // The normal points towards a, so the sum over all points is the push that a received; b
      // received the opposite.
      pair.impulse_on_a += normal * pt.getAppliedImpulse();
      const Vec3 point = from_bt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
      // The index refers to the unsorted touching_ and is translated through rank further down.
      found.push_back({pair_index, RawContact{point, normal, pt.getDistance()}});
    }
  }
  // Stable order: by collider serials, contacts in discovery order.
  std::vector<size_t>& order = pair_order_;
  order.resize(touching_.size());
  for (size_t i = 0; i < order.size(); ++i)
    order[i] = i;
  std::sort(order.begin(), order.end(), [&](size_t x, size_t y) {
    const TouchingPair& a = touching_[x];
    const TouchingPair& b = touching_[y];
    return a.serial_a != b.serial_a ? a.serial_a < b.serial_a : a.serial_b < b.serial_b;
  });
  // The inverse of order: if order is {2, 0, 1}, then old pair 2 has rank 0, pair 0 rank 1 and
  // pair 1 rank 2.
  std::vector<size_t>& rank = pair_rank_;
  rank.resize(order.size());
  for (size_t i = 0; i < order.size(); ++i)
    rank[order[i]] = i;
  std::vector<TouchingPair>& sorted = sorted_pairs_;
  sorted.resize(touching_.size());
  for (size_t i = 0; i < order.size(); ++i)
    sorted[i] = touching_[order[i]];
  // Brings the contacts of one pair together. The stable sort keeps them in the order they were
  // found, since equal ranks compare as equal.
  std::stable_sort(found.begin(), found.end(), [&](const FoundContact& x, const FoundContact& y) {
    return rank[x.pair] < rank[y.pair];
  });
  contacts_.clear();
  for (const FoundContact& f : found) {
    TouchingPair& pair = sorted[rank[f.pair]];
    // Because the contacts arrive grouped by pair, a start and a count describe the whole run.
    if (pair.contact_count == 0) pair.first_contact = contacts_.size();
    ++pair.contact_count;
    contacts_.push_back(f.contact);
  }
  touching_.swap(sorted);
}

// Clears both lists: touching_ may be in use by the present step, and an entry left in
// last_touching_ would become an exit event with a pointer to a freed state.
void PhysicsWorld::forget_pairs_of(const ColliderState& state) {
  auto involves = [&](const TouchingPair& p) { return p.a == &state || p.b == &state; };
  std::erase_if(touching_, involves);
  std::erase_if(last_touching_, involves);
}

namespace {

using Phase = PendingEvent::Phase;

// The components of the collider's object (and of its body's, when that is another) that
// override the hook an event calls (a ContactHook bit): a ground contact's stay, every step,
// usually reaches nobody.
void collect_receivers(const ColliderState& state, uint8_t hook,
                       std::vector<ComponentRefBase>& out) {
  // Keeps references instead of plain pointers, because one callback may destroy a component that
  // is still waiting in the list. The collider's own object comes before its body's.
  out.clear();
  auto take = [&](const SceneObject& o) {
    for (const auto& c : o.components())
      if (c->contact_hooks() & hook) out.emplace_back(c.get());
  };
  const SceneObject& own = state.collider->object();
  take(own);
  const Rigidbody* body = body_of(state);
  if (body && &body->object() != &own) take(body->object());
}

// The ContactHook an event calls.
uint8_t hook_of(Phase phase, bool trigger) {
  if (trigger) {
    return phase == Phase::kEnter  ? Component::kTriggerEnterHook
           : phase == Phase::kStay ? Component::kTriggerStayHook
                                   : Component::kTriggerExitHook;
  }
  return phase == Phase::kEnter  ? Component::kCollisionEnterHook
         : phase == Phase::kStay ? Component::kCollisionStayHook
                                 : Component::kCollisionExitHook;
}

// The linear velocity of the owning body, without any share from its spin; a collider without a
// body counts as at rest.
Vec3 velocity_of(const ColliderState& state) {
  const Proxy* proxy = state.proxy;
  if (!proxy || !proxy->body) return Vec3::zero();
  if (proxy->kind == ProxyKind::kBody) {
    return from_bt(static_cast<const btRigidBody*>(proxy->object.get())->getLinearVelocity());
  }
  return proxy->body->velocity();  // a trigger riding on a body
}

}  // namespace

void PhysicsWorld::deliver_contacts() {
  std::vector<PendingEvent>& events = events_;
  events.clear();
  size_t last = 0;
  auto add = [&](Phase phase, const TouchingPair& p) {
    // Colliders are held by reference, so an event notices if an earlier callback destroyed one of
    // them.
    events.push_back({phase, p.trigger, Ref<Collider>(p.a->collider), Ref<Collider>(p.b->collider),
                      p.first_contact, p.contact_count, p.impulse_on_a});
  };
  auto before = [](const TouchingPair& x, const TouchingPair& y) {
    return x.serial_a != y.serial_a ? x.serial_a < y.serial_a : x.serial_b < y.serial_b;
  };
  // Walks two lists sorted by the same serials side by side. If the last step had (1,2) and (1,5)
  // and this one has (1,2) and (3,4), the events are stay for (1,2), exit for (1,5) and enter for
  // (3,4).
  for (const TouchingPair& now : touching_) {
    while (last < last_touching_.size() && before(last_touching_[last], now)) {
      add(Phase::kExit, last_touching_[last++]);
    }
    // The loop above has passed all smaller pairs, so if this pair is not smaller either, the two
    // are the same.
    if (last < last_touching_.size() && !before(now, last_touching_[last])) {
      const TouchingPair& was = last_touching_[last++];
      if (was.trigger == now.trigger) {
        add(Phase::kStay, now);
      } else {
        // One of the two turned into a trigger (or back) while they touched: the old kind of
        // touch ends and the new one begins, so a gate that opens under a body reports it.
        add(Phase::kExit, was);
        add(Phase::kEnter, now);
      }
    } else {
      add(Phase::kEnter, now);
    }
  }
  while (last < last_touching_.size())
    add(Phase::kExit, last_touching_[last++]);
  // Copied before any callback runs, so that a collider removed in a callback is also taken out of
  // this list by forget_pairs_of().
  last_touching_ = touching_;
  if (events.empty()) return;

  std::vector<ComponentRefBase>& receivers = receivers_;
  Collision& collision = collision_;
  for (const PendingEvent& e : events) {
    // Both sides hear of each event, first that of the lower serial.
    for (int side = 0; side < 2; ++side) {
      Collider* self = side == 0 ? e.a.get() : e.b.get();
      Collider* other = side == 0 ? e.b.get() : e.a.get();
      // A collider that left the simulation meanwhile hears and causes nothing more.
      if (!self || !other || !self->state_ || !other->state_) break;
      collect_receivers(*self->state_, hook_of(e.phase, e.trigger), receivers);
      if (receivers.empty()) continue;
      if (e.trigger) {
        for (const auto& ref : receivers) {
          Component* c = ref.get_component();
          // Checked just before each call, because an earlier receiver may have destroyed or
          // disabled this one.
          if (!c || !c->is_active_and_enabled()) continue;
          if (e.phase == Phase::kEnter) c->on_trigger_enter(*other);
          if (e.phase == Phase::kStay) c->on_trigger_stay(*other);
          if (e.phase == Phase::kExit) c->on_trigger_exit(*other);
          if (!other->state_) break;
        }
        continue;
      }
      // Impulse and normals are stored as seen from a and are flipped for b: (0,5,0) on a reads
      // (0,-5,0) on the other side.
      const float sign = side == 0 ? 1.0f : -1.0f;
      // One Collision object is refilled for each side of each event, so a receiver that wants to
      // keep its contents must copy them.
      collision.collider = other;
      collision.rigidbody = body_of(*other->state_);
      collision.object = collision.rigidbody ? &collision.rigidbody->object() : &other->object();
      collision.this_collider = self;
      collision.relative_velocity = velocity_of(*self->state_) - velocity_of(*other->state_);
      collision.impulse = e.impulse_on_a * sign;
      collision.contacts.clear();
      // An exit comes from the previous step, whose contact indices no longer match contacts_, so
      // its list stays empty.
      if (e.phase != Phase::kExit) {
        for (size_t i = 0; i < e.contact_count; ++i) {
          const RawContact& raw = contacts_[e.first_contact + i];
          collision.contacts.push_back(
              {raw.point, raw.normal_towards_a * sign, raw.separation, self, other});
        }
      }
      for (const auto& ref : receivers) {
        Component* c = ref.get_component();
        if (!c || !c->is_active_and_enabled()) continue;
        if (e.phase == Phase::kEnter) c->on_collision_enter(collision);
        if (e.phase == Phase::kStay) c->on_collision_stay(collision);
        if (e.phase == Phase::kExit) c->on_collision_exit(collision);
        if (!other->state_ || !self->state_) break;
      }
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Queries

std::optional<RaycastHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float max_distance,
                                                uint32_t mask, bool triggers) {
  // Written as a negation so that a distance that is not a number is turned away as well.
  if (direction.sqr_length() < kEpsilon || !(max_distance > 0)) return std::nullopt;
  flush();
  // The ray needs a finite end, as hits are fractions of its length; an infinite distance becomes
  // a reach of a million units.
  const float reach = std::isfinite(max_distance) ? max_distance : 1e6f;
  const btVector3 from = to_bt(origin);
  const btVector3 to = to_bt(origin + direction.normalized() * reach);
  RayCollector collector(from, to, mask, triggers, false);
  RayWalk walk(from, to, collector);
  world_->getBroadphase()->rayTest(from, to, walk);
  if (collector.hits.empty()) return std::nullopt;
  return make_hit(collector.hits.front(), from, to);
}

std::vector<RaycastHit> PhysicsWorld::raycast_all(Vec3 origin, Vec3 direction, float max_distance,
                                                  uint32_t mask, bool triggers) {
  std::vector<RaycastHit> out;
  if (direction.sqr_length() < kEpsilon || !(max_distance > 0)) return out;
  flush();
  const float reach = std::isfinite(max_distance) ? max_distance : 1e6f;
  const btVector3 from = to_bt(origin);
  const btVector3 to = to_bt(origin + direction.normalized() * reach);
  RayCollector collector(from, to, mask, triggers, true);
  RayWalk walk(from, to, collector);
  world_->getBroadphase()->rayTest(from, to, walk);
  // Nearest first, with equal fractions settled by serial so that the order does not depend on how
  // the broadphase was walked.
  std::sort(collector.hits.begin(), collector.hits.end(), [](const auto& x, const auto& y) {
    return x.fraction != y.fraction ? x.fraction < y.fraction : x.state->serial < y.state->serial;
  });
  for (const auto& h : collector.hits)
    out.push_back(make_hit(h, from, to));
  return out;
}

std::vector<Collider*> PhysicsWorld::overlap(btConvexShape& shape, const btTransform& pose,
                                             uint32_t mask, bool triggers, bool first_only) {
  flush();
  // Lives on the stack and is never added to the world. It only gives the shape a pose for the
  // pair tests and carries no proxy.
  btCollisionObject query;
  query.setCollisionShape(&shape);
  query.setWorldTransform(pose);
  OverlapCollector collector(&query, mask, triggers, first_only);
  OverlapWalk walk(*world_, query, collector);
  btVector3 lo, hi;
  // The broadphase offers whatever meets these bounds; the walk then tests the real shapes.
  shape.getAabb(pose, lo, hi);
  world_->getBroadphase()->aabbTest(lo, hi, walk);
  // Serial order is the order of enabling, whereas the broadphase visits proxies in an order of
  // its own.
  std::sort(collector.found.begin(), collector.found.end(),
            [](const ColliderState* x, const ColliderState* y) { return x->serial < y->serial; });
  std::vector<Collider*> out;
  out.reserve(collector.found.size());
  for (ColliderState* s : collector.found)
    out.push_back(s->collider);
  return out;
}

// Needs a collider whose shape has been built. Corners (0,0,0) and (2,4,2) give centre (1,2,1) and
// extents (1,2,1).
ColliderBounds PhysicsWorld::bounds_of(const ColliderState& state) const {
  btVector3 lo, hi;
  state.shape->getAabb(state.world_transform(), lo, hi);
  return {from_bt((lo + hi) * 0.5f), from_bt((hi - lo) * 0.5f)};
}

}  // namespace engine::physics_detail
