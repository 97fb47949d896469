// The settings' controls screen on the real main menu: a key chosen for an action is stored
// and shown, a key another action has is refused with its name, Escape stops waiting, reset
// brings the defaults back, and a level started afterwards plays with the new key.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input_system.h"
#include "engine/platform/preferences.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_text.h"
#include "menus/controls_remap_panel.h"
#include "player/input_bindings.h"
#include "player/input_manager.h"
#include "progress/game_data.h"
#include "support/scene_input.h"
#include "support/world_fixture.h"

namespace {

// Drives the controls screen of the main menu through its buttons and through queued input events.
// A test chooses a cell, which makes the panel wait, then sends a key or pad button and compares
// the cell text, the status line and the stored preference. A refused input must leave the
// preference unset. One test goes on into a level to show that the stored key is the one the fight
// listens to.
class ControlsRemap : public testing_support::WorldTest {
 protected:
  // The set-up is here and not in a constructor because ASSERT macros return from the function,
  // which a constructor does not allow.
  void SetUp() override {
    make_engine(game_assets());
    install_game_systems();
    prefs().set_int("language_selected", 1);
    ASSERT_TRUE(world().load_scene("main_menu"));
    step(2);
    // True includes inactive objects, so the panel is found even if the menu keeps it hidden.
    panel_ = world().find_object_of_type<game::ControlsRemapPanel>(true);
    ASSERT_NE(panel_, nullptr);
    panel_->open_controls();
    step();
  }
  engine::Preferences& prefs() { return engine::preferences(world()); }
  engine::SceneObject& Card() { return *panel_->card.get(); }
  // Presses a cell's button as a tap would, then lets a frame pass.
  void Choose(const std::string& row, const std::string& cell) {
    // The path is put together from the action and the column: "Punch" and "Key" give
    // "RowPunch/Key", with the label one level below as "Text".
    Card().find_child("Row" + row + "/" + cell)->get_component<engine::UiButton>()->press();
    step();
  }
  void Key(const std::string& key) {
    // The key is only queued here; the frames after it let the input system deliver it and the
    // panel answer.
    testing_support::QueueKey(world(), key);
    step(3);
  }
  std::string Shown(const std::string& row, const std::string& cell) {
    return Card()
        .find_child("Row" + row + "/" + cell + "/Text")
        ->get_component<engine::UiText>()
        ->get_text();
  }
  std::string Status() { return panel_->status->get_text(); }

  game::ControlsRemapPanel* panel_ = nullptr;
};

TEST_F(ControlsRemap, AChosenKeyIsStoredShownAndUsedByTheNextLevel) {
  EXPECT_EQ(Shown("Punch", "Key"), "j");
  // An action may have several keys, shown in one cell with commas between them.
  EXPECT_EQ(Shown("Left", "Key"), "a, left");
  Choose("Punch", "Key");
  EXPECT_TRUE(panel_->waiting());
  Key("z");
  EXPECT_FALSE(panel_->waiting());
  // The preference is named "bind_keys_" plus the action, and "bind_pad_" plus the action for the
  // gamepad.
  EXPECT_EQ(prefs().get_string("bind_keys_Punch"), "z");
  EXPECT_EQ(Shown("Punch", "Key"), "z");

  // A level started now punches on "z" and no longer on "j".
  game::game_data::Instance(world()).level_no = 2;
  ASSERT_TRUE(world().load_scene("1"));
  step(2);
  std::vector<std::string> actions;
  game::InputManager::events(world()).onInputEvent.subscribe(
      [&](const std::string& action, game::BUTTONSTATE state) {
        // Other button states are dropped, so one tap of a key counts once.
        if (state == game::BUTTONSTATE::PRESS) actions.push_back(action);
      });
  Key("return");  // start the level
  // Anything the start key set off is thrown away before the two keys are compared.
  actions.clear();
  Key("j");
  Key("z");
  // Both keys were pressed, so a single "Punch" proves that "j" has lost the action as well as
  // that "z" has it.
  EXPECT_EQ(actions, std::vector<std::string>{"Punch"});
}

TEST_F(ControlsRemap, AKeyAnotherActionHasIsRefusedWithItsName) {
  Choose("Punch", "Key");
  Key("k");
  // The default key is not written either: a missing entry means the action still has its default.
  EXPECT_FALSE(prefs().has_key("bind_keys_Punch"));
  EXPECT_EQ(Shown("Punch", "Key"), "j");
  EXPECT_EQ(Status(), "k IS USED BY Kick");
}

TEST_F(ControlsRemap, EscapeStopsWaitingAndTheMenuKeysCannotBeTaken) {
  Choose("Kick", "Key");
  Key("return");
  EXPECT_TRUE(panel_->waiting()) << "Enter runs the menus";
  EXPECT_EQ(Status(), "return IS KEPT FOR THE MENUS AND WALKING");
  EXPECT_FALSE(prefs().has_key("bind_keys_Kick"));
  Key("escape");
  EXPECT_FALSE(panel_->waiting());
  EXPECT_TRUE(Card().active_in_hierarchy()) << "Escape only stopped the wait";
  Key("escape");
  EXPECT_FALSE(Card().active_in_hierarchy()) << "then it leaves the screen";
}

TEST_F(ControlsRemap, ResetBringsTheTemplatesBindingsBack) {
  Choose("Jump", "Key");
  Key("q");
  ASSERT_EQ(Shown("Jump", "Key"), "q");
  Card().find_child("ResetButton")->get_component<engine::UiButton>()->press();
  step();
  EXPECT_EQ(Shown("Jump", "Key"), "space");
  // Reset removes the stored entry instead of saving "space" as a choice of the player.
  EXPECT_FALSE(prefs().has_key("bind_keys_Jump"));
}

TEST_F(ControlsRemap, AGamepadButtonIsTakenFromTheNextOnePressedUnlessItIsUsedOrKept) {
  auto pad = [&](engine::InputEventType type, const char* button) {
    engine::ScriptedEvent e;
    // The event is set for the coming frame, as the current one is already under way, and the two
    // steps below reach that frame and the one after.
    e.frame = static_cast<long long>(world().time().frame_count()) + 1;
    e.event.type = type;
    e.event.control = button;
    world().system<engine::InputSystem>()->add_event(e);
    step(2);
  };
  pad(engine::InputEventType::kGamepadConnected, "");
  Choose("NewKick", "Pad");
  pad(engine::InputEventType::kGamepadButtonDown, "start");
  EXPECT_EQ(Status(), "start IS KEPT FOR THE MENUS AND WALKING");
  EXPECT_TRUE(panel_->waiting());
  // Each button is released before the next goes down, so the panel sees separate presses.
  pad(engine::InputEventType::kGamepadButtonUp, "start");
  pad(engine::InputEventType::kGamepadButtonDown, "dpup");
  EXPECT_EQ(Status(), "dpup IS USED BY Freeze") << "the d-pad is the powers' in a fight";
  pad(engine::InputEventType::kGamepadButtonUp, "dpup");
  // Choosing the cell again makes sure the panel is waiting for the next button, whatever the
  // refusal did to the wait.
  Choose("NewKick", "Pad");
  pad(engine::InputEventType::kGamepadButtonDown, "guide");
  EXPECT_EQ(Status(), "guide IS USED BY GRABCOMBO");
  EXPECT_FALSE(prefs().has_key("bind_pad_NewKick"));
  EXPECT_EQ(Shown("NewKick", "Pad"), "");
}

}  // namespace
