// The physics layer against bare Bullet doing the same work: 30 walking capsules on a ground
// between walls, and every step 30 box overlaps and 30 ray casts. Prints how many times the
// bare Bullet cost our layer takes.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"

namespace {

constexpr int kBodies = 30;
// Fifty steps make one simulated second.
constexpr float kStep = 0.02f;
constexpr float kRadius = 0.4f;
// The full height from foot to crown, round caps included.
constexpr float kHeight = 1.8f;

// A centre and full edge lengths. The ground is centred at y = -0.5 and is 1 thick, so its top is
// at 0; the side walls, centred at x = -10.5 and 10.5, have their inner faces at -10 and 10.
struct Box {
  float x, y, z, sx, sy, sz;
};
// The ground and four walls around a 20 x 10 yard.
const Box kScenery[] = {{0, -0.5f, 0, 24, 1, 14},
                        {-10.5f, 1, 0, 1, 3, 12},
                        {10.5f, 1, 0, 1, 3, 12},
                        {0, 1, -5.5f, 22, 3, 1},
                        {0, 1, 5.5f, 22, 3, 1}};

// Seven columns run from -8 to 7.6, and start_z adds rows from -4 to 4. The last body, i = 29,
// starts at x = -5.4, z = 4. Gaps of 2.6 and 2 exceed the capsule's width of 0.8, so no two bodies
// start overlapped.
float start_x(int i) {
  return -8.0f + 2.6f * static_cast<float>(i % 7);
}
float start_z(int i) {
  return -4.0f + 2.0f * static_cast<float>(i / 7);
}
// Each body walks in its own slowly turning direction.
float walk_x(int i, int step) {
  // The velocity depends on the body number and the step alone, so both scenes receive the same
  // commands. Each axis stays within -2 to 2.
  return 2.0f * std::sin(0.01f * static_cast<float>(step) + static_cast<float>(i));
}
float walk_z(int i, int step) {
  return 2.0f * std::cos(0.013f * static_cast<float>(step) + static_cast<float>(i));
}

// ---------------------------------------------------------------------------------------------
// Our layer

struct OurScene {
  OurScene() {
    engine::EngineOptions options;
    world = std::make_unique<engine::Engine>(std::move(options));
    world->log().set_stderr(false);
    physics = &engine::install_physics(*world);
    for (const Box& b : kScenery) {
      engine::SceneObject& o = world->create_object("Scenery");
      o.set_position({b.x, b.y, b.z});
      o.add_component<engine::BoxCollider>().set_size({b.sx, b.sy, b.sz});
    }
    for (int i = 0; i < kBodies; ++i) {
      engine::SceneObject& o = world->create_object("Unit");
      // The object's origin is at the feet, and set_center lifts the capsule by half its height.
      // BareScene has no such offset and places the body's centre at 0.95 instead.
      o.set_position({start_x(i), 0.05f, start_z(i)});
      auto& capsule = o.add_component<engine::CapsuleCollider>();
      capsule.set_radius(kRadius);
      capsule.set_height(kHeight);
      capsule.set_center({0, kHeight / 2, 0});
      auto& body = o.add_component<engine::Rigidbody>();
      body.set_mass(70);
      body.set_constraints(engine::RigidbodyConstraints::kFreezeRotation);
      // The components belong to world; this list borrows them for the steps.
      bodies.push_back(&body);
    }
  }

  size_t step() {
    for (int i = 0; i < kBodies; ++i) {
      engine::Rigidbody& b = *bodies[static_cast<size_t>(i)];
      const engine::Vec3 v = b.velocity();
      // The vertical speed is kept, because overwriting it would cancel the fall that gravity has
      // built up.
      b.set_velocity({walk_x(i, steps), v.y, walk_z(i, steps)});
    }
    // The physics step is called directly instead of through run_frame, so the engine's other
    // frame work stays out of the comparison.
    physics->fixed_step(kStep);
    ++steps;
    size_t found = 0;
    for (engine::Rigidbody* b : bodies) {
      const engine::Vec3 p = b->object().position();
      // The box reaches from 0.5 to 1.5 beside the body, past its own radius of 0.4, and starts
      // 0.2 above the feet, so a standing body finds neither itself nor the ground.
      found += physics->overlap_box({p.x + 1, p.y + 1, p.z}, {0.5f, 0.8f, 0.5f}).size();
      // The ray starts 0.5 to the side, so it misses the body's own capsule, and runs from 3 above
      // the feet to 2 below them, which reaches the ground.
      found += physics->raycast({p.x, p.y + 3, p.z + 0.5f}, engine::Vec3::down(), 5) ? 1 : 0;
    }
    return found;
  }

  std::unique_ptr<engine::Engine> world;
  engine::PhysicsSystem* physics = nullptr;
  std::vector<engine::Rigidbody*> bodies;
  int steps = 0;
};

// ---------------------------------------------------------------------------------------------
// Bare Bullet

struct UniqueObjects final : btCollisionWorld::ContactResultCallback {
  // Bullet reports contact points, and one pair of shapes can give several. Each other object is
  // stored once, so the count means objects, not points.
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    // A positive distance is a gap: the shapes are near each other but do not touch.
    if (point.getDistance() > 0) return 0;
    // The query can arrive as either side of the pair, so the other object has to be picked by
    // comparison.
    const btCollisionObject* other =
        w0->getCollisionObject() == query ? w1->getCollisionObject() : w0->getCollisionObject();
    for (const btCollisionObject* seen : found) {
      if (seen == other) return 0;
    }
    found.push_back(other);
    return 0;
  }
  const btCollisionObject* query = nullptr;
  std::vector<const btCollisionObject*> found;
};

struct BareScene {
  BareScene()
      : dispatcher(&config),
        world(&dispatcher, &broadphase, &solver, &config),
        capsule(kRadius, kHeight - 2 * kRadius),
        query_box(btVector3(0.5f, 0.8f, 0.5f)) {
    world.setGravity(btVector3(0, -9.81f, 0));
    for (const Box& b : kScenery) {
      // Bullet takes half extents, so the full sizes are halved.
      auto shape = std::make_unique<btBoxShape>(btVector3(b.sx / 2, b.sy / 2, b.sz / 2));
      auto object = std::make_unique<btCollisionObject>();
      object->setCollisionShape(shape.get());
      object->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(b.x, b.y, b.z)));
      world.addCollisionObject(object.get());
      shapes.push_back(std::move(shape));
      statics.push_back(std::move(object));
    }
    for (int i = 0; i < kBodies; ++i) {
      btVector3 inertia;
      capsule.calculateLocalInertia(70, inertia);
      btRigidBody::btRigidBodyConstructionInfo info(70, nullptr, &capsule, inertia);
      info.m_startWorldTransform.setOrigin(btVector3(start_x(i), 0.05f + kHeight / 2, start_z(i)));
      auto body = std::make_unique<btRigidBody>(info);
      // This stops all turning, to match kFreezeRotation in OurScene; otherwise the capsules could
      // tip over.
      body->setAngularFactor(btVector3(0, 0, 0));
      world.addRigidBody(body.get());
      bodies.push_back(std::move(body));
    }
    query.setCollisionShape(&query_box);
  }
  // The bodies, scenery and shapes are declared after world and so are destroyed before it. They
  // are taken out here first, so world does not hold pointers to dead objects.
  ~BareScene() {
    for (auto& b : bodies)
      world.removeRigidBody(b.get());
    for (auto& s : statics)
      world.removeCollisionObject(s.get());
  }

  size_t step() {
    for (int i = 0; i < kBodies; ++i) {
      btRigidBody& b = *bodies[static_cast<size_t>(i)];
      b.setLinearVelocity(btVector3(walk_x(i, steps), b.getLinearVelocity().y(), walk_z(i, steps)));
      // Setting a velocity does not wake a sleeping body in Bullet, so each one is kept active by
      // hand.
      b.activate(true);
    }
    // With 0 substeps Bullet advances by exactly kStep once. Its default would work in fixed steps
    // of 1/60 s, which is not the work OurScene does.
    world.stepSimulation(kStep, 0);
    ++steps;
    size_t found = 0;
    for (auto& b : bodies) {
      // Bullet's origin is the capsule's centre; taking off half the height gives the feet, so the
      // offsets below equal those in OurScene.
      const btVector3 p = b->getWorldTransform().getOrigin() - btVector3(0, kHeight / 2, 0);
      query.setWorldTransform(btTransform(btQuaternion::getIdentity(), p + btVector3(1, 1, 0)));
      UniqueObjects overlaps;
      overlaps.query = &query;
      world.contactTest(&query, overlaps);
      found += overlaps.found.size();
      const btVector3 from = p + btVector3(0, 3, 0.5f);
      const btVector3 to = from - btVector3(0, 5, 0);
      btCollisionWorld::ClosestRayResultCallback ray(from, to);
      world.rayTest(from, to, ray);
      found += ray.hasHit() ? 1 : 0;
    }
    return found;
  }

  // The declaration order matters: world is built from the four members above it and has to be
  // destroyed before them.
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher;
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world;
  // btCapsuleShape takes the height between the centres of the round caps, so the constructor
  // passes 1.8 - 2 * 0.4 = 1.0.
  btCapsuleShape capsule;
  btBoxShape query_box;
  // This object is not added to world; contactTest takes it as an argument.
  btCollisionObject query;
  std::vector<std::unique_ptr<btBoxShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> statics;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  int steps = 0;
};

template <class Scene>
void run_steps(benchmark::State& state) {
  Scene scene;
  // Fifty steps are one second, ample for a fall of 0.05, and they run before the timing.
  for (int i = 0; i < 50; ++i)
    scene.step();  // let the bodies land first
  size_t found = 0;
  for (auto _ : state)
    found += scene.step();
  // Averaged over the iterations, this lets a reader check that both scenes find about the same
  // number of hits and so do the same work.
  state.counters["hits_per_step"] =
      benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
}

void BM_PhysicsLayerStep(benchmark::State& state) {
  run_steps<OurScene>(state);
}
void BM_BareBulletStep(benchmark::State& state) {
  run_steps<BareScene>(state);
}
BENCHMARK(BM_PhysicsLayerStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareBulletStep)->Unit(benchmark::kMicrosecond);

// Keeps each benchmark's time per iteration to print the ratio after the table.
class RatioReporter final : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      // Aggregate rows such as means are skipped, and a repeated run overwrites the earlier time.
      // The time is in the benchmark's own unit, so both benchmarks have to keep the same unit for
      // the ratio to hold.
      if (r.run_type == Run::RT_Iteration) times[r.benchmark_name()] = r.GetAdjustedCPUTime();
    }
    // The base class still prints the usual table.
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // These names have to match the registered functions. When a filter leaves one of them out, no
  // ratio is printed.
  const auto ours = reporter.times.find("BM_PhysicsLayerStep");
  const auto bare = reporter.times.find("BM_BareBulletStep");
  if (ours != reporter.times.end() && bare != reporter.times.end() && bare->second > 0) {
    std::printf("physics layer / bare Bullet = %.2f (goal: at most 1.30)\n",
                ours->second / bare->second);
  }
  benchmark::Shutdown();
  return 0;
}
