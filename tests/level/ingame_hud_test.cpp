// The level HUD: the timer, coins, item buttons, power cool-downs, pause and the toggles.

#include <gtest/gtest.h>

#include "engine/platform/preferences.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "level/game_manager.h"
#include "level/hud_fixture.h"
#include "level/ingame_gui.h"
#include "level/level_clock.h"
#include "player/joy_stick_handler.h"
#include "progress/store_item_controller.h"
#include "support/message_recorder.h"
#include "support/world_fixture.h"
#include "units/health_system.h"

namespace {

using game::IngameGui;
using level_test::IngameHudTest;

// Seconds are cut off, not rounded, so 59.6 shows 00:59 and never 00:60. Minutes do not roll over
// into hours: 6000 / 60 gives 100:00. Negative time shows as zero.
TEST(LevelTimeText, ShowsWholeMinutesAndSeconds) {
  const struct {
    float seconds;
    const char* shown;
  } cases[] = {{0, "00:00"},       {75.4f, "01:15"}, {59.6f, "00:59"}, {600, "10:00"},
               {3599.9f, "59:59"}, {6000, "100:00"}, {-1, "00:00"}};
  for (const auto& c : cases)
    EXPECT_EQ(IngameGui::FormatLevelTime(c.seconds), c.shown) << c.seconds;
}

TEST_F(IngameHudTest, TheClockCountsPlayedTimeOnly) {
  IngameGui& gui = Hud();
  world().create_object("clock").add_component<game::time_controller>();
  // Half a second past 1:15 leaves room for small frame-time errors on either side without
  // changing the shown text.
  step_seconds(75.5);
  EXPECT_EQ(TextOf(gui.time_remain_text), "01:15");
  world().time().set_time_scale(0);  // paused
  step_seconds(10);
  EXPECT_EQ(TextOf(gui.time_remain_text), "01:15");
  world().time().set_time_scale(1);
  // The time scale is back at 1 here, so the ended flag alone has to hold the clock. The total of
  // 75.5 at the end proves that neither stretch of 10 seconds was counted.
  game::GameManager::Statics(world()).is_game_ended = true;
  step_seconds(10);
  EXPECT_EQ(TextOf(gui.time_remain_text), "01:15");
  EXPECT_NEAR(gui.time_taken_to_com_level, 75.5f, 0.1f);
}

TEST_F(IngameHudTest, APickedUpCoinIsStoredAtOnce) {
  prefs().set_int("total_coins", 10);
  IngameGui& gui = Hud();
  step();
  EXPECT_EQ(TextOf(gui.ingame_collect_coins), "10");
  // No step follows, so both the stored total, 10 + 5 = 15, and the text have to change within the
  // call itself.
  gui.Updates_ingame_coins(5);
  EXPECT_EQ(prefs().get_int("total_coins"), 15);
  EXPECT_EQ(TextOf(gui.ingame_collect_coins), "15");
}

TEST_F(IngameHudTest, TheMedicButtonHealsWithAKitAndOpensTheStoreWithout) {
  // The zero is stored explicitly because a missing count would be filled with two free kits when
  // the HUD starts.
  prefs().set_int("Player_Medic", 0);
  engine::SceneObject& fighter = Fighter(50, 150);
  IngameGui& gui = Hud();
  step();
  gui.medic_presssed();
  EXPECT_TRUE(gui.store_panel->active_self());
  EXPECT_FALSE(gui.vocals_sound->active_self());
  EXPECT_EQ(fighter.get_component<game::HealthSystem>()->CurrentHp, 50);
  gui.back_of_store_ingame();
  EXPECT_FALSE(gui.store_panel->active_self());
  EXPECT_TRUE(gui.vocals_sound->active_self());

  prefs().set_int("Player_Medic", 2);
  // The controller keeps its own counts, so the new stored value has to be loaded before the
  // button can see the kits.
  gui.store_controller->calculate_variable_values();
  // One kit adds 30 health, from 50 to 80, well short of the 150 maximum, and brings the count
  // from 2 down to 1 in both the store and the text.
  gui.medic_presssed();
  EXPECT_EQ(fighter.get_component<game::HealthSystem>()->CurrentHp, 80);
  EXPECT_EQ(prefs().get_int("Player_Medic"), 1);
  EXPECT_EQ(TextOf(gui.medi_kit_count), "1");
}

TEST_F(IngameHudTest, ThePowerButtonLaunchesTheStrikeWhileThereIsOne) {
  prefs().set_int("Intant_Power_Kill", 1);
  IngameGui& gui = Hud();
  step();
  EXPECT_EQ(TextOf(gui.power_count), "1");
  gui.intant_power_btn_pressed();
  EXPECT_EQ(launcher_->count("StartCurrent"), 1);
  EXPECT_EQ(prefs().get_int("Intant_Power_Kill"), 0);
  EXPECT_EQ(TextOf(gui.power_count), "0");
  // With the count at 0, the second press opens the store instead; the launcher's count staying at
  // 1 shows that no strike was sent.
  gui.intant_power_btn_pressed();
  EXPECT_EQ(launcher_->count("StartCurrent"), 1);
  EXPECT_TRUE(gui.store_panel->active_self());
}

TEST_F(IngameHudTest, AFirstLevelWithoutStoredItemsGetsTwoOfEach) {
  // No preferences are set beforehand, which is what makes this a first level. The starting items
  // are written to the preferences as well as shown.
  IngameGui& gui = Hud();
  step();
  EXPECT_EQ(prefs().get_int("Butt_Kicks"), 2);
  EXPECT_EQ(TextOf(gui.medi_kit_count), "2");
}

TEST_F(IngameHudTest, TheSwordButtonCoolsDownForTwelveSeconds) {
  engine::SceneObject& timer = world().create_object("sword timer");
  // The HUD's "Start_Work" message is expected on the object with this tag, so the timer must
  // exist before the sword is refreshed.
  timer.set_tag("Time_Controller_sword");
  auto& timer_calls = timer.add_component<testing_support::MessageRecorder>();
  IngameGui& gui = Hud();
  step();
  gui.Refresh_Sword();
  engine::UiImage& overlay = *gui.Sword_Refresh_Content;
  EXPECT_EQ(timer_calls.count("Start_Work"), 1);
  EXPECT_TRUE(overlay.raycast_target);  // blocks the button beneath
  EXPECT_FLOAT_EQ(overlay.color.a, 0.5f);
  // The overlay empties evenly over the 12 seconds, so after 6 it is at 1 - 6 / 12 = 0.5. The next
  // two steps reach 11.9 and 12.1 seconds, just before and just after the end.
  step_seconds(6);
  EXPECT_NEAR(overlay.fill_amount, 0.5f, 0.01f);
  step_seconds(5.9);
  EXPECT_TRUE(gui.is_Waiting_For_Sword);
  step_seconds(0.2);
  EXPECT_FLOAT_EQ(overlay.fill_amount, 0.0f);
  EXPECT_FALSE(gui.is_Waiting_For_Sword);
  EXPECT_FLOAT_EQ(overlay.color.a, 0.0f);
  // The overlay must let touches through again, or the sword button beneath would stay blocked
  // although the overlay is invisible.
  EXPECT_FALSE(overlay.raycast_target);
}

TEST_F(IngameHudTest, PauseFreezesTheGameAndResumeGivesItBack) {
  IngameGui& gui = Hud();
  step();
  // A pause changes four things together: the time scale, the panel, the voice object and the
  // joystick. The resume below has to undo each of them, or the level would go on half paused.
  gui.game_pause();
  EXPECT_EQ(world().time().time_scale(), 0.0);
  EXPECT_TRUE(gui.pause_panel->active_self());
  EXPECT_FALSE(gui.vocals_sound->active_self());
  EXPECT_FALSE(gui.Joy_Stick->get_component<game::Joy_Stick_Handler>()->Can_Use_Joystick);
  gui.resume_pressed();
  EXPECT_EQ(world().time().time_scale(), 1.0);
  EXPECT_FALSE(gui.pause_panel->active_self());
  EXPECT_TRUE(gui.vocals_sound->active_self());
  EXPECT_TRUE(gui.Joy_Stick->get_component<game::Joy_Stick_Handler>()->Can_Use_Joystick);
}

TEST_F(IngameHudTest, TheTogglesStartFromWhatIsStored) {
  // A stored "yes" means muted. It has to be set before Hud(), as the flags are checked straight
  // after it without a step; "Sound" has no stored value and so counts as not muted.
  prefs().set_string("Music", "yes");
  IngameGui& gui = Hud();
  engine::SceneObject& music_button = world().create_object("music button");
  auto& button = music_button.add_component<testing_support::MessageRecorder>();
  EXPECT_TRUE(gui.isMusicMute);
  EXPECT_FALSE(gui.isSoundMute);
  gui.music_clicked(&music_button);
  EXPECT_EQ(prefs().get_string("Music"), "no");  // the first press plays the muted music
  EXPECT_EQ(button.count("sprite_swap"), 1);
  // Sound starts unmuted, so this press goes the other way: it stores "yes" and sends the other
  // sprite message. The same button object serves both calls because the message names differ.
  gui.sound_clicked(&music_button);
  EXPECT_EQ(prefs().get_string("Sound"), "yes");
  EXPECT_EQ(button.count("sprite_swap2"), 1);
}

TEST_F(IngameHudTest, TheBossBarHidesTwoSecondsAfterItEmpties) {
  IngameGui& gui = Hud();
  // The boss fields are filled in after the HUD has woken, which is enough here because they are
  // first needed by the calls below.
  gui.BossHealthBar = &Hidden("boss bar");
  gui.boss_image_bar_to_fill = &world().create_object("fill").add_component<engine::UiImage>();
  gui.ShowBossHealthBar();
  gui.UpdateBossHealthBar(0.4f);
  EXPECT_FLOAT_EQ(gui.boss_image_bar_to_fill->fill_amount, 0.4f);
  // Reaching zero starts the two second delay. The checks at 1.9 and 2.1 seconds bracket it, so
  // the bar neither vanishes at once nor lingers.
  gui.UpdateBossHealthBar(0);
  step_seconds(1.9);
  EXPECT_TRUE(gui.BossHealthBar->active_self());
  step_seconds(0.2);
  EXPECT_FALSE(gui.BossHealthBar->active_self());
}

}  // namespace
