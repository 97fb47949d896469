#pragma once
// The level bootstrap. When the level scene wakes it creates the chosen fighter and the level
// layout, freezes game time and shows the tap-to-start panel; on its first frame the camera,
// the joystick and the waves come on (the waves start while time is still frozen). The tap
// (`start_the_game`) releases the game to the player, or, on level 1 of a scene made for it,
// first plays the intro cutscene, whose end finishes the same start.
//
// Every level starts as a fighting level: the fighter gets the fighting equipment and the
// fighting control set is shown. Picking up a gun swaps to the shooting set, the sword power
// to the sword set while it lasts, and the HUD's swap button between the fists and the bat.
// One set is on screen at a time.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/core/value.h"

namespace game {

enum class BUTTONSTATE : int;

class IngameGui;

class game_starter : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "game_starter";
  static void bind(engine::TypeBuilder<game_starter>& type);

  void awake() override;
  void start() override;
  void on_enable() override;
  void on_disable() override;

  // The tap-to-start button; acts once per level.
  void start_the_game();
  // Creates the fighter, the layout and the input service.
  void DoStarterAwakeThings();
  // Hands the game to the player: HUD, level voice, time running, joystick usable.
  void DoStarterTabToPlayThings();
  void CheckFor_LevelType();
  // The close button of the level-1 information panel (the tap to start leaves it up).
  void info_close_btn();
  // Shows control set `set` (one of the four below) and hides the others.
  void ShowControls(const engine::ObjectRef& set);
  // The control set on screen; none before play starts.
  engine::ObjectRef ShownControls() const;

  // The level played: the layout entry for `level_no` among `layout_count` entries, drawn from
  // `random_index` (0 .. count - 2) for the levels that have no layout of their own.
  static int LayoutIndexFor(int level_no, int layout_count, int random_index);

  engine::ObjectRef Env;
  engine::ObjectRef FightingControls;
  engine::ObjectRef ShootingControls;
  engine::ObjectRef SwordControls;
  engine::ObjectRef BaseBallBatControls;
  engine::ObjectRef SkyBoxWithoutCutscene;  // the sky objects: one is shown
  engine::ObjectRef SkyBoxWithCutscene;
  engine::ObjectRef CutScene;
  bool Is_CutScene = false;
  engine::ObjectRef EnemyWaveSystem;
  engine::ObjectRef JoyStick;
  engine::ObjectRef Joy_Stick;  // carries the Joy_Stick_Handler
  engine::ObjectRef vocals_sound;
  engine::ObjectRef camera_obj;
  engine::ObjectRef level_start_panel;
  engine::ObjectRef ingame_panel;
  std::vector<engine::ObjectRef> PlayerPrefab;  // fighter templates by fighter number
  std::vector<engine::ObjectRef> levels;        // layout templates; the last is level 21's
  engine::ObjectRef info;
  bool once_called = false;
  engine::ObjectRef ads_obj;
  engine::Ref<IngameGui> gui_script;
  engine::ObjectRef player;
  std::string layout_name;  // the street layout this level plays, once it is built

 private:
  // A fight key (punch, kick, jump, guard...) pressed at the tap-to-start panel starts the
  // level as the tap would, after closing the level-1 information card if it is up; not while
  // the publisher's promotion covers the panel.
  void OnFightKey(const std::string& action, BUTTONSTATE state);
  bool PlaysCutscene();
  void SetJoystickUsable(bool usable);
  void ShowSky(bool with_cutscene);
  void CreatePlayer(int character_number);
  void CreateLayout(int level_no);
  void CreateInputService();
  void ShowInfoOnFirstLevelOne(int level_no);
  void SendToHud(std::string_view message, const engine::Value& arg = {});

  engine::SubscriptionId fight_key_subscription_ = 0;
};

void register_game_starter_types(engine::TypeRegistry& registry);

}  // namespace game
