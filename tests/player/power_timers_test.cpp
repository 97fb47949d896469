// The power buttons' companions: the countdown labels, the effect's kill volume and when a
// power button may be used.

#include <gtest/gtest.h>

#include "enemies/enemy_ai.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "player/allow_power_punch.h"
#include "player/freeze_countdown_label.h"
#include "player/power_countdown_label.h"
#include "player/power_effect_kill_volume.h"
#include "player/ui_button.h"
#include "support/world_fixture.h"
#include "world/camera_follow.h"

namespace {

using engine::Vec3;

// Some tests load the fight street and others build the few objects they need by hand; this
// fixture only provides the engine, the assets and the game systems.
class PowerTimersTest : public testing_support::WorldTest {
 protected:
  PowerTimersTest() {
    make_engine(game_assets());
    install_game_systems();
  }
};

TEST_F(PowerTimersTest, TheCountdownsShowTheirSecondsAndClearAtTheEnd) {
  // The same checks run over both timers, and the expected number of seconds doubles as the trace
  // label of a failure.
  const struct {
    bool freeze;
    int seconds;
  } cases[] = {{false, 12}, {true, 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    engine::SceneObject& label = world().create_object("label");
    auto& text = label.add_component<engine::UiText>();
    // The freeze timer derives from the sword timer, so one base reference serves both cases and
    // the rest of the loop need not know which was made.
    game::TimeControllerSwordAttack& timer =
        c.freeze ? label.add_component<game::time_controller_for_freez>()
                 : label.add_component<game::TimeControllerSwordAttack>();
    timer.Hurricane_Time = &text;
    step();
    // Until Start_Work is called the label stays empty.
    EXPECT_EQ(text.get_text(), "");
    timer.Start_Work();
    step();
    EXPECT_EQ(text.get_text(), std::to_string(c.seconds));
    // For the 12 second timer this is 11 s later, when one second is left and the label reads 1.
    // The next 1.1 s carry it just past the end, to 12.1 s, where the text is cleared and do_it
    // drops.
    step_seconds(c.seconds - 1.0);
    EXPECT_EQ(text.get_text(), "1");
    step_seconds(1.1);
    EXPECT_EQ(text.get_text(), "");
    EXPECT_FALSE(timer.do_it);
    world().destroy(label);
  }
}

TEST_F(PowerTimersTest, AnEffectsVolumeFellsTheLivingEnemiesInsideIt) {
  ASSERT_TRUE(world().load_scene("sandbox_fight"));
  step(10);
  std::vector<game::EnemyAI*> enemies = world().find_objects_of_type<game::EnemyAI>();
  ASSERT_GE(enemies.size(), 2u);
  game::EnemyAI* inside = nullptr;
  // Keeps the last visible enemy of the list; which one it is does not matter as long as it is on
  // screen.
  for (game::EnemyAI* ai : enemies)
    if (ai->TargetVisible()) inside = ai;
  ASSERT_NE(inside, nullptr) << "an enemy on screen";
  engine::SceneObject& effect = world().create_object("thunder volume");
  effect.set_position(inside->object().position());
  auto& box = effect.add_component<engine::BoxCollider>();
  // A narrow, tall box centred on the chosen enemy: it reaches 0.75 to either side, so the
  // neighbours stay outside, and 2 up and down.
  box.set_size({1.5f, 4, 1.5f});
  box.set_is_trigger(true);
  effect.add_component<game::ParticalCOntroller>();
  step(5);
  EXPECT_TRUE(inside->isDead);
  // Guards against an effect that kills everyone on the street instead of those inside its box.
  int others_dead = 0;
  for (game::EnemyAI* ai : enemies)
    if (ai != inside && ai->isDead) ++others_dead;
  EXPECT_EQ(others_dead, 0);
}

// The fixed points are the object tagged areaRestrict, left where it was created, and the camera's
// current wave area at x = 30. The fighter moves along x between them, and the button has to
// follow on each frame.
TEST_F(PowerTimersTest, APowerButtonWorksOnlyClearOfTheStreetsFixedPoints) {
  engine::SceneObject& player = world().create_object("fighter");
  player.set_tag("Player");
  engine::SceneObject& start = world().create_object("START COLLIDER");
  start.set_tag("areaRestrict");
  engine::SceneObject& rig = world().create_object("rig");
  auto& follow = rig.add_component<game::CameraFollow>();
  engine::SceneObject& area = world().create_object("wave area");
  area.set_position({30, 0, 0});
  follow.CurrentAreaCollider = &area.add_component<engine::BoxCollider>();
  engine::SceneObject& button = world().create_object("power button");
  button.add_component<engine::UiImage>();
  button.add_component<game::UIButton>();
  engine::SceneObject& label = world().create_object("label", &button);
  auto& rule = button.add_component<game::Allow_Power_Punch>();
  rule.Text = &label;
  step();
  rule.cam = &rig;  // the rig of the main camera; this world has none
  // Around the area at 30, the fighter is refused at 27 (3 away) and allowed at 36 (6 away). Near
  // the start 3 is refused while 6.5 and -7 are allowed, so distance counts on both sides.
  const struct {
    float x;
    bool usable;
  } cases[] = {{3, false}, {6.5f, true}, {27, false}, {36, true}, {-7, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    player.set_position({c.x, 0, 0});
    step();
    // The button's components are disabled while its object is left active, whereas the label is
    // switched as a whole object. The label's own flag is read, not the state it inherits from its
    // parent.
    EXPECT_EQ(button.get_component<game::UIButton>()->enabled(), c.usable);
    EXPECT_EQ(button.get_component<engine::UiImage>()->enabled(), c.usable);
    EXPECT_EQ(label.active_self(), c.usable);
  }
}

// Two conditions have to hold: a single enemy is left, and it is visible. The test therefore picks
// a visible survivor before it destroys the rest.
TEST_F(PowerTimersTest, TheThunderButtonWaitsForALastEnemyOnScreen) {
  ASSERT_TRUE(world().load_scene("sandbox_fight"));
  engine::SceneObject& button = world().create_object("thunder button");
  auto& image = button.add_component<engine::UiImage>();
  button.add_component<game::ExtraPowerButtonHandler>();
  step(10);
  std::vector<engine::SceneObject*> enemies = world().find_all_with_tag("Enemy");
  ASSERT_GE(enemies.size(), 2u);
  EXPECT_FALSE(image.enabled()) << "several enemies";
  // Leave the one on screen.
  engine::SceneObject* last = nullptr;
  for (engine::SceneObject* e : enemies)
    if (!last && e->get_component<game::EnemyAI>()->TargetVisible()) last = e;
  // Without a visible enemy the final check could not succeed, so the test stops here with a clear
  // cause.
  ASSERT_NE(last, nullptr);
  for (engine::SceneObject* e : enemies)
    if (e != last) world().destroy(*e);
  // Gives the removals and the handler's next look at the street time to take effect.
  step(2);
  EXPECT_TRUE(image.enabled());
}

}  // namespace
