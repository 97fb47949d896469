/*
 * Builds a complete level HUD in a test world, with message recorders standing where a test wants
 * to see which calls the HUD makes. A test first stores its preferences and creates objects the
 * HUD should find, then calls Hud(), which wires everything to an inactive root and activates it
 * last. The recorder pointers are filled in during that call and stay null before it. Most tests
 * then step the world once before reading texts or pressing buttons.
 */
#pragma once
// A level HUD built the way a level scene holds it, for the HUD and level-end tests.

#include <string>

#include "engine/platform/preferences.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "level/game_manager.h"
#include "level/ingame_gui.h"
#include "player/joy_stick_handler.h"
#include "progress/store_item_controller.h"
#include "support/message_recorder.h"
#include "support/world_fixture.h"
#include "units/health_system.h"

namespace level_test {

using game::IngameGui;

class IngameHudTest : public testing_support::WorldTest {
 protected:
  // Runs before the test body, so the game systems and the recorder component are set up by the
  // time Hud() or a test adds components.
  IngameHudTest() {
    install_game_systems();
    testing_support::RegisterMessageRecorder();
  }

  engine::Preferences& prefs() { return engine::preferences(world()); }

  // Panels made this way start closed, so a test can tell that the HUD opened one. For the HUD
  // root, being inactive holds back its waking until the fields are assigned.
  engine::SceneObject& Hidden(const std::string& name) {
    engine::SceneObject& o = world().create_object(name);
    o.set_active(false);
    return o;
  }
  engine::UiText& Text(const std::string& name) {
    return world().create_object(name).add_component<engine::UiText>();
  }

  // The HUD as a level holds it; woken after the stored values a test sets.
  IngameGui& Hud() {
    // The root stays inactive while its components are added and their references filled in;
    // waking it earlier would let the HUD start with empty references.
    engine::SceneObject& root = Hidden("hud");
    root.set_tag("ingamegui");
    root.add_component<game::GameManager>();
    auto& gui = root.add_component<IngameGui>();
    gui.pause_panel = &Hidden("pause");
    gui.help_panel = &Hidden("help");
    gui.store_panel = &Hidden("store");
    // Created active, unlike the panels, because opening the store or pausing is expected to
    // switch it off and going back to switch it on.
    gui.vocals_sound = &world().create_object("voice");
    engine::SceneObject& stick = world().create_object("stick");
    // Starts as true so that a pause visibly takes the joystick away and a resume returns it.
    stick.add_component<game::Joy_Stick_Handler>().Can_Use_Joystick = true;
    gui.Joy_Stick = &stick;
    gui.ingame_collect_coins = &Text("coins");
    gui.time_remain_text = &Text("time");
    gui.medi_kit_count = &Text("medic count");
    gui.power_count = &Text("power count");
    gui.Butt_Kick_Text = &Text("butt kick count");
    engine::SceneObject& launcher = world().create_object("power strike");
    // Takes the place of the real strike and counts the messages sent to it, such as
    // "StartCurrent".
    launcher_ = &launcher.add_component<testing_support::MessageRecorder>();
    gui.intant_power_go = &launcher;
    gui.Sword_Refresh_Content =
        &world().create_object("sword overlay").add_component<engine::UiImage>();
    // Sits on the HUD's own object, so it records messages addressed to the HUD itself.
    gui_calls_ = &root.add_component<testing_support::MessageRecorder>();
    gui.level_success_panel = &Hidden("success");
    success_calls_ = &gui.level_success_panel->add_component<testing_support::MessageRecorder>();
    gui.level_fail_panel = &Hidden("failure");
    gui.loading_panel = &Hidden("loading");
    loading_calls_ = &gui.loading_panel->add_component<testing_support::MessageRecorder>();
    gui.doubled_panel = &Hidden("doubled");
    gui.game_end_total_coins = &Text("end coins");
    gui.game_end_total_time = &Text("end time");
    gui.game_end_enemies_killed = &Text("end kills");
    gui.level_failed_total_coins = &Text("failed coins");
    gui.level_failed_total_time = &Text("failed time");
    gui.level_failed_enemies_killed = &Text("failed kills");
    gui.double_coins_text = &Text("doubled coins");
    gui.rank_number = &Text("rank");
    engine::SceneObject& store = world().create_object("items");
    // Holds the item counts the HUD works with. A test that changes a stored count after this
    // point has to call calculate_variable_values() for it to be noticed.
    gui.store_controller = &store.add_component<game::store_item_controller>();
    // This must come last: the stored preferences are read from here on, for example the music and
    // sound toggles.
    root.set_active(true);
    return gui;
  }

  // Health is assigned after the component is added, so the given numbers replace its starting
  // values. The "Player" tag is what marks this object as the player's fighter.
  engine::SceneObject& Fighter(int hp, int max_hp) {
    engine::SceneObject& p = world().create_object("fighter");
    p.set_tag("Player");
    auto& health = p.add_component<game::HealthSystem>();
    health.MaxHp = max_hp;
    health.CurrentHp = hp;
    return p;
  }

  std::string TextOf(const engine::Ref<engine::UiText>& t) { return t->get_text(); }

  // These point at components owned by the world's objects, so they must not be used once those
  // objects are gone.
  testing_support::MessageRecorder* launcher_ = nullptr;
  testing_support::MessageRecorder* gui_calls_ = nullptr;
  testing_support::MessageRecorder* success_calls_ = nullptr;
  testing_support::MessageRecorder* loading_calls_ = nullptr;
};

}  // namespace level_test
