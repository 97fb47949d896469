#pragma once
// A world with physics installed and helpers to build bodies, colliders and listeners.

#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "support/world_fixture.h"

namespace physics_testing {

// Writes every contact and trigger hook into the journal as "label:hook other-object".
class ContactRecorder : public engine::Component {
 public:
  std::string label = "recorder";
  engine::Collision last;

  void on_collision_enter(const engine::Collision& c) override { note("collision_enter", c); }
  void on_collision_stay(const engine::Collision& c) override { note("collision_stay", c); }
  void on_collision_exit(const engine::Collision& c) override { note("collision_exit", c); }
  void on_trigger_enter(engine::Collider& c) override { note("trigger_enter", c); }
  void on_trigger_stay(engine::Collider& c) override { note("trigger_stay", c); }
  void on_trigger_exit(engine::Collider& c) override { note("trigger_exit", c); }

 private:
  void note(const std::string& hook, const engine::Collision& c) {
    last = c;
    write(hook + " " + c.collider->object().name());
  }
  void note(const std::string& hook, engine::Collider& c) { write(hook + " " + c.object().name()); }
  void write(const std::string& line) {
    engine().statics<testing_support::Journal>().add(label + ":" + line);
  }
};

class PhysicsTest : public testing_support::WorldTest {
 protected:
  PhysicsTest();
  // Replaces the engine (as WorldTest::make_engine) and installs physics again.
  void remake(const std::filesystem::path& assets);

  engine::PhysicsSystem& physics() { return *physics_; }
  // A static box whose top face is at y = top, 40 wide.
  engine::BoxCollider& add_ground(float top = 0, const std::string& name = "Ground");
  // A dynamic body with a standing capsule whose bottom is at the object's origin.
  engine::Rigidbody& add_capsule_body(const std::string& name, engine::Vec3 feet,
                                      float radius = 0.5f, float height = 2.0f);
  engine::Rigidbody& add_sphere_body(const std::string& name, engine::Vec3 centre,
                                     float radius = 0.5f);
  engine::BoxCollider& add_box(const std::string& name, engine::Vec3 centre, engine::Vec3 size,
                               engine::SceneObject* parent = nullptr);
  ContactRecorder& listen(engine::SceneObject& object, const std::string& label);
  int lines(const std::string& line) { return journal().count(line); }

 private:
  engine::PhysicsSystem* physics_ = nullptr;
};

std::vector<std::string> names_of(const std::vector<engine::Collider*>& colliders);

}  // namespace physics_testing
