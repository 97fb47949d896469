// How a level ends: the win once the waves are cleared and the last enemy is gone, after the
// fade to black; the loss at once.

#include <gtest/gtest.h>

#include "engine/ui/ui_image.h"
#include "level/game_manager.h"
#include "level/ingame_gui.h"
#include "level/level_fade.h"
#include "support/message_recorder.h"
#include "support/world_fixture.h"

namespace {

using game::Fade_Manager_F;
using game::GameManager;

// Drives a GameManager through both endings of a level and records the messages it sends. The
// constructor builds a "gui" object with a recorder below a "hud root" with a second one, so a
// message sent upwards shows up in both. A win starts from the waves_completed static plus the
// absence of enemies, runs through the fade and then announces the result; a loss starts from a
// message and skips the fade. The counts and flags are statics of the world, shared by every
// GameManager in it.
class LevelEndTest : public testing_support::WorldTest {
 protected:
  LevelEndTest() {
    testing_support::RegisterMessageRecorder();
    engine::SceneObject& hud_root = world().create_object("hud root");
    parent_ = &hud_root.add_component<testing_support::MessageRecorder>();
    engine::SceneObject& gui = world().create_object("gui", &hud_root);
    gui.set_tag("ingamegui");
    hud_ = &gui.add_component<testing_support::MessageRecorder>();
    gui.add_component<game::IngameGui>();
    manager_ = &gui.add_component<GameManager>();

    engine::SceneObject& fade = world().create_object("fade", &hud_root);
    image_ = &fade.add_component<engine::UiImage>();
    // The image starts disabled and its object inactive, so finding both on later shows that the
    // win switched them on.
    image_->set_enabled(false);
    fade_ = &fade.add_component<Fade_Manager_F>();
    fade_->fadeImage = image_;
    fade.set_active(false);
    manager_->fade_image = fade_;
  }

  game::GameManagerStatics& statics() { return GameManager::Statics(world()); }

  // The enemy is a bare object without components: its tag is what marks it as an enemy still
  // standing.
  engine::SceneObject& AddEnemy() {
    engine::SceneObject& enemy = world().create_object("enemy");
    enemy.set_tag("Enemy");
    return enemy;
  }

  testing_support::MessageRecorder* parent_ = nullptr;
  testing_support::MessageRecorder* hud_ = nullptr;
  GameManager* manager_ = nullptr;
  Fade_Manager_F* fade_ = nullptr;
  engine::UiImage* image_ = nullptr;
};

TEST_F(LevelEndTest, TheWinWaitsForTheLastEnemyThenFadesForASecond) {
  step();
  engine::SceneObject& enemy = AddEnemy();
  statics().waves_completed = true;
  step(30);
  EXPECT_TRUE(hud_->calls.empty());  // an enemy still stands
  EXPECT_TRUE(statics().waves_completed);

  world().destroy(enemy);
  step();
  // Comparing the whole list also shows that the result has not been announced yet; in this frame
  // the controls are taken away and nothing more.
  EXPECT_EQ(hud_->calls, std::vector<std::string>{"make_controls_false"});
  EXPECT_EQ(parent_->count("make_controls_false"), 1);  // sent upwards
  EXPECT_FALSE(statics().waves_completed);              // the win starts once
  EXPECT_TRUE(fade_->object().active_self());
  EXPECT_TRUE(image_->enabled());

  // Halfway through a fade of one second the alpha is near 0.5; the tolerance of 0.05 leaves room
  // for a few frames.
  step_seconds(0.5);
  EXPECT_NEAR(image_->color.a, 0.5f, 0.05f);
  EXPECT_EQ(hud_->count("game_ended won"), 0);
  // 0.5 + 0.55 = 1.05 seconds, just past the end of the fade, when the result goes out and the
  // fade object is switched off.
  step_seconds(0.55);
  EXPECT_EQ(hud_->count("game_ended won"), 1);
  EXPECT_EQ(parent_->count("game_ended won"), 1);
  EXPECT_TRUE(manager_->is_game_status);
  EXPECT_TRUE(statics().is_game_ended);
  EXPECT_FALSE(fade_->object().active_self());
  // Two more seconds without a second announcement: the cleared waves_completed keeps the win from
  // starting again.
  step_seconds(2);
  EXPECT_EQ(hud_->count("game_ended won"), 1);
}

TEST_F(LevelEndTest, TheLossIsAnnouncedAtOnceWithoutAFade) {
  step();
  // The fighter's death reaches the manager by name.
  world().find_with_tag("ingamegui")->send_message("game_lost_called");
  EXPECT_EQ(hud_->count("game_ended lost"), 1);
  EXPECT_EQ(hud_->count("make_controls_false"), 0);
  EXPECT_FALSE(manager_->is_game_status);
  EXPECT_TRUE(statics().is_game_ended);
  EXPECT_FALSE(fade_->object().active_self());
}

TEST_F(LevelEndTest, ANewLevelStartsWithCleanCountsButKeepsTheStartCount) {
  statics().level_start_count = 3;
  statics().total_enemies_killed = 9;
  statics().waves_completed = true;
  statics().is_game_ended = true;
  engine::SceneObject& next = world().create_object("next level gui");
  // There is no step between this line and the checks, so the reset has to happen while the
  // component is being added.
  next.add_component<GameManager>();
  EXPECT_EQ(statics().total_enemies_killed, 0);
  EXPECT_FALSE(statics().waves_completed);
  EXPECT_FALSE(statics().is_game_ended);
  EXPECT_EQ(statics().level_start_count, 3);
}

TEST_F(LevelEndTest, AFadeBackFromBlackEndsTransparent) {
  // The constructor leaves the fade object inactive, so the test activates it before asking for a
  // fade.
  fade_->object().set_active(true);
  fade_->Fade(false, 0.5f);
  step_seconds(0.25);
  EXPECT_NEAR(image_->color.a, 0.5f, 0.05f);
  // 0.25 + 0.3 = 0.55 seconds is past the half second asked for, so the alpha must be exactly 0,
  // not merely close.
  step_seconds(0.3);
  EXPECT_FLOAT_EQ(image_->color.a, 0.0f);
  EXPECT_FALSE(fade_->is_in_Transition);
  EXPECT_EQ(Fade_Manager_F::Instance(world()), fade_);
}

}  // namespace
