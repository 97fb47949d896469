// Particles, lines and mannequins, headless.

#include <gmock/gmock.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/line_renderer.h"
#include "engine/render/mannequin_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/render/render_types.h"
#include "support/world_fixture.h"

namespace {

using engine::ParticleSystem;
using engine::Vec3;

// Exercises particle systems, line renderers and mannequins by stepping a world and reading the
// components' state back instead of looking at pixels. The fixture registers the render types in
// the global type registry, and add_particles returns a system that is already stopped unless told
// otherwise, so a test can set its fields and then start it with play() or emit by hand.
// Mannequins are built when their object is active, so tests that need a certain look set it on an
// inactive object first. MannequinOutfits reuses the fixture for a table of looks.
class EffectsTest : public testing_support::WorldTest {
 protected:
  EffectsTest() { engine::register_render_types(engine::TypeRegistry::global()); }
  ParticleSystem& add_particles(bool play_on_awake = false) {
    engine::SceneObject& o = world().create_object("fx");
    auto& ps = o.add_component<ParticleSystem>();
    if (!play_on_awake) ps.stop();
    return ps;
  }
};

TEST_F(EffectsTest, StartDelayThenBurstAndRateThenParticlesDieAfterLifetime) {
  ParticleSystem& ps = add_particles();
  ps.start_delay = 0.5f;
  ps.burst_count = 5;
  ps.emission_rate = 10;
  ps.lifetime = 0.4f;
  // Without variation each particle lives exactly 0.4 s, which the frame counts below depend on.
  ps.lifetime_variation = 0;
  ps.looping = false;
  ps.duration = 1;
  ps.play();
  step(29);  // 0.483 s: still waiting
  EXPECT_EQ(ps.particle_count(), 0);
  // Waiting out the delay already counts as emitting, though nothing has been born.
  EXPECT_TRUE(ps.is_emitting());
  // 31 frames of 1/60 s make 0.517 s, just past the 0.5 s delay. The count is a lower bound
  // because the steady rate may add to the burst.
  step(2);  // past the delay: the burst
  EXPECT_GE(ps.particle_count(), 5);
  // 91 frames are 1.517 s, past the 0.5 s delay plus the 1 s duration.
  step(60);  // the one-second cycle ends, nothing is emitted after it
  EXPECT_FALSE(ps.is_emitting());
  // 121 frames are 2.017 s, and a particle born as late as 1.5 s is gone by 1.9 s.
  step(30);  // every particle has outlived 0.4 s
  EXPECT_EQ(ps.particle_count(), 0);
  EXPECT_FALSE(ps.is_alive());
}

TEST_F(EffectsTest, StopEndsEmissionButLetsParticlesInFlightLive) {
  ParticleSystem& ps = add_particles();
  ps.emission_rate = 60;
  ps.lifetime = 1;
  ps.lifetime_variation = 0;
  ps.play();
  step(30);
  const int count = ps.particle_count();
  // 60 a second over 30 frames is 30; the leeway of 2 covers rounding at the first and last frame.
  EXPECT_NEAR(count, 30, 2);
  ps.stop();
  step(10);
  // The oldest particle is at most 40 frames old here, 0.667 s of its 1 s.
  EXPECT_EQ(ps.particle_count(), count);  // none born, none old enough to die
  // The youngest was born by frame 30 and it is now frame 100, so it is at least 1.167 s old.
  step(60);
  EXPECT_EQ(ps.particle_count(), 0);
}

TEST_F(EffectsTest, ParticlesFreezeWithGameTimeAndGravityPullsThemDown) {
  ParticleSystem& ps = add_particles();
  ps.gravity = {0, -9.81f, 0};
  // No starting speed, so gravity alone moves the particle.
  ps.start_speed_min = ps.start_speed_max = 0;
  // emit() works on a stopped system, and its particles are still simulated by step().
  ps.emit(1);
  step(10);
  const float y = ps.particles()[0].position.y;
  EXPECT_LT(y, 0);
  world().time().set_time_scale(0);
  step(10);
  // Compared exactly: with a time scale of 0 the particle must not move at all, not even by a
  // rounding error.
  EXPECT_EQ(ps.particles()[0].position.y, y);
}

TEST_F(EffectsTest, SameSeedSameParticles) {
  auto run = [&] {
    // Both runs make a new engine and repeat the same calls, so the seed is the only source of
    // their random numbers.
    make_engine({});
    ParticleSystem& ps = add_particles();
    ps.random_seed = 42;
    // The seed must be set before this call, since awake() is what takes it up. The stop() after
    // it keeps playback from adding particles to the three emitted by hand.
    ps.awake();  // reseeds
    ps.stop();
    ps.emit(3);
    step(5);
    return ps.particles()[2].position;
  };
  EXPECT_EQ(run(), run());
}

TEST_F(EffectsTest, PresetsSetTheLookButKeepPlaybackFields) {
  const char* scene =
      R"({ "objects": [ { "name": "fire", "components": [ { "type": "ParticleSystem",
      "fields": { "preset": "Fire", "looping": false, "start_delay": 2 } } ] } ] })";
  ASSERT_TRUE(world().add_scene_from_json(scene));
  auto* ps = world().find("fire")->get_component<ParticleSystem>();
  // Additive blending and the emission rate come from the preset, while the looping and
  // start_delay written beside it in the JSON win over it.
  EXPECT_TRUE(ps->additive);
  EXPECT_GT(ps->emission_rate, 0);
  EXPECT_FALSE(ps->looping);
  EXPECT_EQ(ps->start_delay, 2);
}

TEST_F(EffectsTest, LinePositionsCanBeResizedAndSetInRangeOnly) {
  engine::SceneObject& o = world().create_object("rope");
  o.set_position({1, 0, 0});
  auto& line = o.add_component<engine::LineRenderer>();
  line.set_position_count(2);
  line.set_position(1, {0, 2, 0});
  // Index 5 is past the count of 2: the call is ignored and does not grow the line.
  line.set_position(5, {9, 9, 9});
  EXPECT_EQ(line.position_count(), 2);
  EXPECT_EQ(line.get_position(1), (Vec3{0, 2, 0}));
  line.use_world_space = false;
  // With world space off the points are relative to the object, so (0, 2, 0) under an object at x
  // = 1 comes out at (1, 2, 0).
  EXPECT_EQ(line.world_points()[1], (Vec3{1, 2, 0}));
}

TEST_F(EffectsTest, MannequinHasEveryBoneWithAMeshAndBonesSwingTheirChildren) {
  engine::SceneObject& fighter = world().create_object("fighter");
  // The object is active, so the skeleton is built within this call and can be searched without a
  // step.
  fighter.add_component<engine::MannequinBuilder>();
  for (std::string_view bone : engine::MannequinBuilder::kBoneNames) {
    SCOPED_TRACE(std::string(bone));
    engine::SceneObject* found = nullptr;
    // Looking through the mesh renderers, not the object tree, finds a bone only if it carries a
    // mesh.
    for (auto* r : fighter.get_components_in_children<engine::MeshRenderer>()) {
      if (r->object().name() == bone) found = &r->object();
    }
    ASSERT_NE(found, nullptr);
  }
  engine::SceneObject* arm = fighter.find_child("hips/spine/chest/upper_arm_l");
  engine::SceneObject* hand = fighter.find_child("hips/spine/chest/upper_arm_l/lower_arm_l/hand_l");
  ASSERT_TRUE(arm && hand);
  // Hands hang below the shoulders; feet reach the ground.
  EXPECT_LT(hand->position().y, arm->position().y);
  // The fighter stands at y = 0, so the foot's origin may lie from 0.02 to 0.12 above the ground.
  EXPECT_NEAR(fighter.find_child("hips/upper_leg_l/lower_leg_l/foot_l")->position().y, 0.07f,
              0.05f);
  // Raising the arm sideways lifts the hand above the shoulder.
  arm->set_local_euler_angles({0, 0, -179});
  // No step is needed: the hand's world position follows from its parents' rotations when it is
  // read.
  EXPECT_GT(hand->position().y, arm->position().y);
}

TEST_F(EffectsTest, MannequinHairAndSleevesFollowTheLook) {
  engine::SceneObject& fighter = world().create_object("fighter");
  fighter.set_active(false);  // built when it wakes, with the look set by then
  auto& look = fighter.add_component<engine::MannequinBuilder>();
  look.hair = engine::MannequinHair::kPonytail;
  look.hair_color = {0.9f, 0.1f, 0.1f, 1};
  look.long_sleeves = true;
  // The look has to be complete before this line, because activation builds the parts from it.
  fighter.set_active(true);
  engine::SceneObject* head = fighter.find_child("hips/spine/chest/neck/head");
  ASSERT_NE(head, nullptr);
  engine::SceneObject* hair = head->find_child("hair");
  ASSERT_NE(hair, nullptr);
  ASSERT_NE(hair->find_child("ponytail"), nullptr);
  EXPECT_EQ(hair->get_component<engine::MeshRenderer>()->material.color, look.hair_color);
  EXPECT_GT(hair->get_component<engine::MeshRenderer>()->world_bounds().max.y,
            head->get_component<engine::MeshRenderer>()->world_bounds().max.y)
      << "the hair sits on top of the head";
  const auto* forearm = fighter.find_child("hips/spine/chest/upper_arm_r/lower_arm_r");
  // Long sleeves show as the forearm taking the shirt's colour; no extra mesh is looked for.
  EXPECT_EQ(forearm->get_component<engine::MeshRenderer>()->material.color, look.shirt_color);
  // Without hair the head is bare and the forearms are skin.
  engine::SceneObject& bare = world().create_object("bare");
  bare.add_component<engine::MannequinBuilder>();
  EXPECT_EQ(bare.find_child("hips/spine/chest/neck/head/hair"), nullptr);
  EXPECT_EQ(bare.find_child("hips/spine/chest/upper_arm_r/lower_arm_r")
                ->get_component<engine::MeshRenderer>()
                ->material.color,
            bare.get_component<engine::MannequinBuilder>()->skin_color);
}

// One row of the outfit table. The label becomes part of the test's name, and pieces must list
// each extra mesh the look builds, because the test compares the total count. Paths start below
// hips/spine: "chest/shirt_front" hangs on the chest, "shirt_front_lower" on the spine itself.
struct OutfitCase {
  const char* label;
  engine::MannequinHeadwear headwear;
  bool beard, glasses, jacket, gloves;
  std::vector<const char*> pieces;  // path under the chest or head, as built
};

// Takes its parameter through WithParamInterface because EffectsTest already brings in the gtest
// base class, which TestWithParam would add a second time.
class MannequinOutfits : public EffectsTest, public ::testing::WithParamInterface<OutfitCase> {};

TEST_P(MannequinOutfits, PutTheirPiecesOnTheirBonesInTheirColours) {
  const OutfitCase& c = GetParam();
  engine::SceneObject& unit = world().create_object("unit");
  unit.set_active(false);
  auto& look = unit.add_component<engine::MannequinBuilder>();
  look.headwear = c.headwear;
  look.headwear_color = {0.1f, 0.6f, 0.2f, 1};
  look.beard = c.beard;
  look.glasses = c.glasses;
  // Jacket and gloves have no switch of their own: giving them a colour puts them on, and leaving
  // the default keeps them off.
  if (c.jacket) look.jacket_color = {0.2f, 0.12f, 0.08f, 1};
  if (c.gloves) look.glove_color = {0.8f, 0.1f, 0.1f, 1};
  unit.set_active(true);
  const size_t bones = engine::MannequinBuilder::kBoneNames.size();
  // For the biker this is the number of bones plus 5. A missing piece and an unexpected one both
  // change the sum.
  EXPECT_EQ(unit.get_components_in_children<engine::MeshRenderer>().size(), bones + c.pieces.size())
      << "a mesh for every bone and every piece, nothing more";
  for (const char* piece : c.pieces) {
    const engine::SceneObject* o = unit.find_child(std::string("hips/spine/") + piece);
    ASSERT_NE(o, nullptr) << piece;
    // The first matching name decides the colour: both shirt fronts take the shirt's, a beard the
    // hair's, glasses a fixed near-black, and what is left is headwear.
    const engine::Color want =
        std::string(piece).find("shirt_front") != std::string::npos ? look.shirt_color
        : std::string(piece).find("beard") != std::string::npos     ? look.hair_color
        : std::string(piece).find("glasses") != std::string::npos
            ? engine::Color{0.04f, 0.04f, 0.05f, 1}
            : look.headwear_color;
    EXPECT_EQ(o->get_component<engine::MeshRenderer>()->material.color, want) << piece;
  }
  const auto colour = [&](const char* bone) {
    return unit.find_child(std::string("hips/spine/") + bone)
        ->get_component<engine::MeshRenderer>()
        ->material.color;
  };
  // A jacket recolours the chest and arm bones themselves, which is why the shirt then needs
  // separate front pieces to show.
  EXPECT_EQ(colour("chest"), c.jacket ? look.jacket_color : look.shirt_color);
  EXPECT_EQ(colour("chest/upper_arm_l"), c.jacket ? look.jacket_color : look.shirt_color);
  EXPECT_EQ(colour("chest/upper_arm_r/lower_arm_r/hand_r"),
            c.gloves ? look.glove_color : look.skin_color);
}

// The last argument names each test after its label, so labels must be unique and free of spaces
// and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Table, MannequinOutfits,
    ::testing::Values(
        OutfitCase{"plain", engine::MannequinHeadwear::kNone, false, false, false, false, {}},
        OutfitCase{"cap",
                   engine::MannequinHeadwear::kCap,
                   false,
                   false,
                   false,
                   false,
                   {"chest/neck/head/cap", "chest/neck/head/cap_peak"}},
        OutfitCase{"beanie",
                   engine::MannequinHeadwear::kBeanie,
                   false,
                   false,
                   false,
                   false,
                   {"chest/neck/head/beanie", "chest/neck/head/bobble"}},
        OutfitCase{"biker",
                   engine::MannequinHeadwear::kBandana,
                   true,
                   false,
                   true,
                   true,
                   {"chest/neck/head/bandana", "chest/neck/head/bandana_knot",
                    "chest/neck/head/beard", "chest/shirt_front", "shirt_front_lower"}},
        OutfitCase{"boss",
                   engine::MannequinHeadwear::kNone,
                   true,
                   true,
                   true,
                   false,
                   {"chest/neck/head/beard", "chest/neck/head/glasses", "chest/shirt_front",
                    "shirt_front_lower"}}),
    [](const auto& case_info) { return std::string(case_info.param.label); });

TEST_F(EffectsTest, AScaledBurstGrowsInSizeCountAndReachButKeepsItsLook) {
  ParticleSystem& plain = add_particles();
  plain.apply_preset(engine::ParticlePreset::kHit);
  ParticleSystem& big = add_particles();
  big.apply_preset(engine::ParticlePreset::kHit);
  // Scaling by 2 doubles the sizes and the burst count, but speed grows only by the square root,
  // about 1.414. Colour and lifetime stay as the preset set them.
  big.scale_effect(2);
  EXPECT_FLOAT_EQ(big.start_size, plain.start_size * 2);
  EXPECT_FLOAT_EQ(big.end_size, plain.end_size * 2);
  EXPECT_EQ(big.burst_count, plain.burst_count * 2);
  EXPECT_NEAR(big.start_speed_max, plain.start_speed_max * std::sqrt(2.0f), 1e-4);
  EXPECT_EQ(big.start_color, plain.start_color);
  EXPECT_FLOAT_EQ(big.lifetime, plain.lifetime);
  ParticleSystem& small = add_particles();
  small.apply_preset(engine::ParticlePreset::kHit);
  // A hundredth of a small burst would round down to no particles, so the count is held at 1 or
  // more.
  small.scale_effect(0.01f);
  EXPECT_GE(small.burst_count, 1) << "never a burst of nothing";
}

TEST_F(EffectsTest, MannequinCopyDoesNotGrowASecondSkeleton) {
  engine::SceneObject& fighter = world().create_object("fighter");
  fighter.add_component<engine::MannequinBuilder>();
  // The copy brings the bones along with the builder, so a builder that built again on the copy
  // would double the mesh count.
  engine::SceneObject* copy = world().instantiate(fighter);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->get_components_in_children<engine::MeshRenderer>().size(),
            engine::MannequinBuilder::kBoneNames.size());
}

}  // namespace
