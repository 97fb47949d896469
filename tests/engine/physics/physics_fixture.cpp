/*
 * Builds small physics scenes for tests. Each helper creates a named object, places it, adds a
 * collider and, for the body helpers, a Rigidbody, then returns a component the test can go on
 * adjusting. The physics pointer belongs to the current world, so it is fetched again whenever the
 * engine is replaced; after a bare make_engine it would still refer to the earlier world.
 */
#include "physics_fixture.h"

#include <algorithm>

#include "engine/core/type_registry.h"

namespace physics_testing {

using namespace engine;

PhysicsTest::PhysicsTest() {
  register_physics_types(TypeRegistry::global());
  physics_ = &install_physics(world());
}

void PhysicsTest::remake(const std::filesystem::path& assets) {
  make_engine(assets);
  physics_ = &install_physics(world());
}

BoxCollider& PhysicsTest::add_ground(float top, const std::string& name) {
  // The box is 1 thick, so its centre lies 0.5 below the top: top = 0 spans y = -1 to 0.
  return add_box(name, {0, top - 0.5f, 0}, {40, 1, 40});
}

Rigidbody& PhysicsTest::add_capsule_body(const std::string& name, Vec3 feet, float radius,
                                         float height) {
  SceneObject& o = world().create_object(name);
  o.set_position(feet);
  auto& capsule = o.add_component<CapsuleCollider>();
  capsule.set_radius(radius);
  capsule.set_height(height);
  // Lifts the capsule by half its height, so height 2 spans 0 to 2 above the feet.
  capsule.set_center({0, height / 2, 0});
  return o.add_component<Rigidbody>();
}

Rigidbody& PhysicsTest::add_sphere_body(const std::string& name, Vec3 centre, float radius) {
  SceneObject& o = world().create_object(name);
  o.set_position(centre);
  o.add_component<SphereCollider>().set_radius(radius);
  return o.add_component<Rigidbody>();
}

BoxCollider& PhysicsTest::add_box(const std::string& name, Vec3 centre, Vec3 size,
                                  SceneObject* parent) {
  SceneObject& o = world().create_object(name, parent);
  o.set_position(centre);
  auto& box = o.add_component<BoxCollider>();
  box.set_size(size);
  return box;
}

ContactRecorder& PhysicsTest::listen(SceneObject& object, const std::string& label) {
  auto& r = object.add_component<ContactRecorder>();
  r.label = label;
  return r;
}

std::vector<std::string> names_of(const std::vector<Collider*>& colliders) {
  std::vector<std::string> out;
  for (Collider* c : colliders)
    out.push_back(c->object().name());
  // Sorting lets tests compare names without depending on the order a query returns; duplicates
  // stay.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace physics_testing
