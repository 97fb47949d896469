// What a blow looks like where it lands: its strength from its record, the game's hit sparks
// scaled by it, and the white flash of a strong blow, which leaves every colour as it was.

#include <gmock/gmock.h>

#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "support/case_names.h"
#include "support/world_fixture.h"
#include "units/damage_object.h"
#include "units/hit_flash.h"
#include "units/hit_impact.h"

namespace {

using game::BlowStrength;
using game::DamageObject;

// One row of the table. The strengths fit 0.7 + damage / 15, times 1.3 for a knockdown, held
// between 0.75 and 2.4. Damage 10 gives 1.3667, and 1.7767 with a knockdown; no damage would give
// 0.7 and is raised to 0.75.
struct BlowCase {
  const char* label;
  int damage;
  bool knock_down;
  float strength;
  bool flashes;
};

class BlowStrengths : public ::testing::TestWithParam<BlowCase> {};

TEST_P(BlowStrengths, FollowDamageAndKnockdownWithinTheirRange) {
  const BlowCase& c = GetParam();
  DamageObject d(c.damage, {});
  d.knockDown = c.knock_down;
  // The table is rounded to four decimals, so the tolerance has to be wider than that rounding.
  EXPECT_NEAR(BlowStrength(d), c.strength, 1e-3);
  EXPECT_EQ(BlowStrength(d) >= game::kFlashingBlow, c.flashes);
}

INSTANTIATE_TEST_SUITE_P(Table, BlowStrengths,
                         ::testing::Values(BlowCase{"a jab", 2, false, 0.8333f, false},
                                           BlowCase{"a punch", 4, false, 0.9667f, false},
                                           BlowCase{"a kick", 10, false, 1.3667f, false},
                                           BlowCase{"a knockdown kick", 10, true, 1.7767f, true},
                                           BlowCase{"a heavy kick", 18, false, 1.9f, true},
                                           BlowCase{"the heaviest blow", 35, true, 2.4f, true},
                                           BlowCase{"no damage", 0, false, 0.75f, false}),
                         [](const auto& case_info) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so the readable labels cannot be used as they are.
                           return testing_support::CaseName(case_info.param.label);
                         });

class HitImpactTest : public testing_support::WorldTest {
 protected:
  HitImpactTest() {
    make_engine(game_assets());
    install_game_systems();
  }
};

TEST_F(HitImpactTest, TheGamesHitSparksGrowWithTheBlow) {
  const engine::SceneObject* sparks = world().template_prototype("hit-red-1");
  ASSERT_NE(sparks, nullptr);
  // The world may already hold particle systems, so the test counts how many are added: one for
  // each call.
  const int before =
      static_cast<int>(world().find_objects_of_type<engine::ParticleSystem>().size());
  game::ShowScaledEffect(world(), *sparks, {0, 1, 0}, 1);
  game::ShowScaledEffect(world(), *sparks, {2, 1, 0}, 2);
  const auto shown = world().find_objects_of_type<engine::ParticleSystem>();
  ASSERT_EQ(static_cast<int>(shown.size()), before + 2);
  // The two new effects are taken from the end of the list, plain one first, in the order they
  // were made.
  const engine::ParticleSystem& plain = *shown[shown.size() - 2];
  const engine::ParticleSystem& heavy = *shown.back();
  EXPECT_EQ(heavy.burst_count, 2 * plain.burst_count);
  EXPECT_FLOAT_EQ(heavy.start_size, 2 * plain.start_size);
  // The burst comes out only when the world advances. Until then just the settings can be
  // compared.
  step();
  EXPECT_EQ(heavy.particle_count(), 2 * plain.particle_count()) << "and bursts so";
  EXPECT_GT(plain.particle_count(), 0);
}

TEST_F(HitImpactTest, AStrongBlowFlashesTheUnitWhiteAndEveryColourComesBack) {
  engine::SceneObject& unit = world().create_object("unit");
  // The unit itself has no renderer. The body is its child and the hat a grandchild, so the flash
  // has to search the whole hierarchy.
  engine::SceneObject& body = world().create_object("body", &unit);
  auto& skin = body.add_component<engine::MeshRenderer>();
  skin.material.color = {0.6f, 0.3f, 0.2f, 1};
  engine::SceneObject& hat = world().create_object("hat", &body);
  auto& cloth = hat.add_component<engine::MeshRenderer>();
  cloth.material.color = {0.1f, 0.1f, 0.5f, 1};
  cloth.material.set_float("emission", 0.2f);
  step();

  game::HitFlash::Flash(unit, 2.4f);
  auto* flash = unit.get_component<game::HitFlash>();
  ASSERT_NE(flash, nullptr) << "added the first time";
  EXPECT_TRUE(flash->flashing());
  // Green starts at 0.3, so passing 0.8 shows a strong pull towards white.
  EXPECT_GT(skin.material.color.g, 0.8f) << "towards white";
  EXPECT_GT(cloth.material.get_float("emission"), 0.5f) << "and glowing";
  EXPECT_EQ(skin.material.color.a, 1) << "no see-through flash";
  // A second blow during the flash starts it again from the unit's own colours.
  game::HitFlash::Flash(unit, 2.4f);
  EXPECT_EQ(unit.get_components<game::HitFlash>().size(), 1u);
  world().time().set_time_scale(0);  // ends on real time, paused or not
  // The flash length in frames at 60 a second, plus two to spare for rounding.
  step(static_cast<int>(flash->seconds * 60) + 2);
  EXPECT_FALSE(flash->flashing());
  // Exact equality: the stored colours are put back, not faded towards. Had the second flash saved
  // the whitened colours as the originals, this would fail.
  EXPECT_EQ(skin.material.color, (engine::Color{0.6f, 0.3f, 0.2f, 1}));
  EXPECT_EQ(cloth.material.color, (engine::Color{0.1f, 0.1f, 0.5f, 1}));
  EXPECT_FLOAT_EQ(cloth.material.get_float("emission"), 0.2f);
}

TEST_F(HitImpactTest, APartThatGoesDuringAFlashIsNoTrouble) {
  engine::SceneObject& unit = world().create_object("unit");
  engine::SceneObject& knife = world().create_object("knife", &unit);
  knife.add_component<engine::MeshRenderer>();
  game::HitFlash::Flash(unit, 2);
  // The flash is still running and has this renderer among its parts, so ending it must skip the
  // one that is gone.
  world().destroy(knife);
  step(10);
  EXPECT_FALSE(unit.get_component<game::HitFlash>()->flashing());
}

}  // namespace
