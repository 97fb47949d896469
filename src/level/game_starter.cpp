/*
 * Takes a level from scene load to the moment the player has control. The wake-up builds the level
 * with game time stopped, the first frame turns on what runs behind the start panel, and
 * start_the_game, reached by the tap or by a fight key, lets time run once. When the intro
 * cutscene plays, the building is left out at wake-up and the two DoStarter operations do the
 * remaining work when called by name. PlaysCutscene is asked afresh at each of these steps, so the
 * level number and Is_CutScene must stay the same between them.
 */
#include "level/game_starter.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/platform/preferences.h"
#include "engine/render/camera.h"
#include "level/game_manager.h"
#include "level/ingame_gui.h"
#include "menus/menu_actions.h"
#include "player/input_manager.h"
#include "player/joy_stick_handler.h"
#include "player/player_combat.h"
#include "progress/game_data.h"
#include "progress/pref_keys.h"
#include "promo/custom_interstitial.h"

namespace game {

namespace {
constexpr int kLastLevel = 21;  // the level with a layout of its own at the end of `levels`
constexpr std::string_view kInputTemplate = "InputManager";

}  // namespace

void game_starter::bind(engine::TypeBuilder<game_starter>& type) {
  type.field("Env", &game_starter::Env, "the level's environment, switched on when it wakes")
      .field("FightingControls", &game_starter::FightingControls)
      .field("ShootingControls", &game_starter::ShootingControls)
      .field("SwordControls", &game_starter::SwordControls)
      .field("BaseBallBatControls", &game_starter::BaseBallBatControls)
      .field("SkyBoxWithoutCutscene", &game_starter::SkyBoxWithoutCutscene)
      .field("SkyBoxWithCutscene", &game_starter::SkyBoxWithCutscene)
      .field("CutScene", &game_starter::CutScene)
      .field("Is_CutScene", &game_starter::Is_CutScene, "level 1 starts with the cutscene")
      .field("EnemyWaveSystem", &game_starter::EnemyWaveSystem, "the wave object")
      .field("JoyStick", &game_starter::JoyStick)
      .field("Joy_Stick", &game_starter::Joy_Stick, "the object with the Joy_Stick_Handler")
      .field("vocals_sound", &game_starter::vocals_sound)
      .field("camera_obj", &game_starter::camera_obj)
      .field("level_start_panel", &game_starter::level_start_panel)
      .field("ingame_panel", &game_starter::ingame_panel)
      .field("PlayerPrefab", &game_starter::PlayerPrefab, "fighter templates by fighter number")
      .field("levels", &game_starter::levels, "layout templates; the last is level 21's")
      .field("info", &game_starter::info, "the first-time information panel of level 1")
      .field("once_called", &game_starter::once_called)
      .field("ads_obj", &game_starter::ads_obj)
      .field("gui_script", &game_starter::gui_script)
      .field("player", &game_starter::player)
      .operation("start_the_game", &game_starter::start_the_game)
      .operation("DoStarterAwakeThings", &game_starter::DoStarterAwakeThings)
      .operation("DoStarterTabToPlayThings", &game_starter::DoStarterTabToPlayThings)
      .operation("CheckFor_LevelType", &game_starter::CheckFor_LevelType)
      .operation("info_close_btn", &game_starter::info_close_btn);
}

// Level 21 takes the last entry, levels up to 3 take the entry with their own number, and the rest
// take the random index, cut so that it cannot reach the last entry. With 10 layouts, level 2
// gives 2, level 21 gives 9, and level 7 with a random 5 gives 5. With one layout the result is 0,
// because the max keeps the clamp's upper bound from falling to -1, below its lower one. With no
// layouts it is -1, which CreateLayout reports as an error.
int game_starter::LayoutIndexFor(int level_no, int layout_count, int random_index) {
  if (layout_count <= 0) return -1;
  if (level_no == kLastLevel) return layout_count - 1;
  if (level_no <= 3) return std::clamp(level_no, 0, layout_count - 1);
  return std::clamp(random_index, 0, std::max(0, layout_count - 2));
}

// Nothing records that the intro was seen, so playing level 1 again shows it again.
bool game_starter::PlaysCutscene() {
  return Is_CutScene && game_data::Instance(engine()).level_no == 1;
}

void game_starter::awake() {
  engine::set_active(Env, true);
  if (engine::SceneObject* ads = engine().find_with_tag("ads_obj")) ads_obj = ads;
  GameManagerStatics& statics = GameManager::Statics(engine());
  // Counted before the parity test, so the second and fourth starts of a run refresh the pictures
  // and the first does not.
  statics.level_start_count += 1;
  // Every second level start refreshes the promoted games' pictures.
  if (statics.level_start_count % 2 == 0 && ads_obj)
    ads_obj->send_message("check_more_inst_images");
  // Stays off until DoStarterTabToPlayThings, so the stick cannot steer the fighter behind the
  // start panel.
  SetJoystickUsable(false);
  gui_script = IngameGui::Find(engine());

  // Stopped before the fighter and the layout are created below, so neither gets any running time
  // before the start.
  engine().time().set_time_scale(0);
  engine::set_active(level_start_panel, true);

  if (PlaysCutscene()) {
    ShowSky(true);  // the fighter and the layout come with the cutscene's end
    // Keys and pads close the information card and start the intro through the input service.
    CreateInputService();
  } else {
    ShowSky(false);
    engine::set_active(CutScene, false);
    DoStarterAwakeThings();
  }
  ShowInfoOnFirstLevelOne(game_data::Instance(engine()).level_no);
}

void game_starter::on_enable() {
  // The id is kept because on_disable needs it to unsubscribe; while the component is disabled no
  // key reaches OnFightKey.
  fight_key_subscription_ = InputManager::events(engine()).onInputEvent.subscribe(
      *this, [this](const std::string& action, BUTTONSTATE state) { OnFightKey(action, state); });
}

void game_starter::on_disable() {
  InputManager::events(engine()).onInputEvent.unsubscribe(fight_key_subscription_);
}

// One press does one thing: with the information card up, the first press closes it and a second
// one starts the level.
void game_starter::OnFightKey(const std::string& /*action*/, BUTTONSTATE state) {
  // Once the level has started, fight keys belong to the fight and stop at this test.
  if (state != BUTTONSTATE::PRESS || once_called) return;
  // The publisher's full-screen promotion covers the start panel: a key pressed at it must
  // not start the fight unseen beneath it.
  if (engine().statics<CustomInterstitialStatics>().custom_ins_started) return;
  const engine::SceneObject* start_panel = level_start_panel.get();
  if (!start_panel || !start_panel->active_in_hierarchy()) return;
  const engine::SceneObject* card = info.get();
  if (card && card->active_in_hierarchy()) {
    info_close_btn();
  } else {
    start_the_game();
  }
}

void game_starter::start() {
  // On the cutscene path the camera, the joystick and the waves are left as the scene has them;
  // starting the waves here would run them behind the intro.
  if (!PlaysCutscene()) {
    engine::set_active(camera_obj, true);
    engine::set_active(JoyStick, true);
    engine::set_active(EnemyWaveSystem, true);
  }
  // Level 1 opens without an advert, whether or not it has a cutscene.
  if (game_data::Instance(engine()).level_no != 1)
    SendToHud("show_ad_without_date_checker", std::string());  // the mediation chooses
}

// Must run once per level: CreatePlayer and CreateLayout have no guard and would build a second
// fighter and street. CreateInputService has one, so the repeat after the cutscene path's earlier
// call does nothing.
void game_starter::DoStarterAwakeThings() {
  engine::set_active(camera_obj, true);
  engine::set_active(ingame_panel, true);
  game_data& data = game_data::Instance(engine());
  CreatePlayer(data.get_ist_character_no());
  CreateLayout(data.level_no);
  CreateInputService();
}

void game_starter::CreateInputService() {
  // A level brings no input service of its own; one left from a scene before serves as well,
  // and a second would read every key twice.
  if (engine().find_object_of_type<InputManager>()) return;
  if (engine::SceneObject* input = engine().template_prototype(kInputTemplate))
    engine().instantiate(*input, {}, engine::Quat::identity());
  else
    engine().log().error("game_starter: no template \"InputManager\"; the level has no input");
}

void game_starter::CreatePlayer(int character_number) {
  const int count = static_cast<int>(PlayerPrefab.size());
  int index = character_number;
  // An empty entry inside the range counts as unknown too. With five entries, the first of them
  // empty, fighter 7 falls back to fighter 1.
  if (index < 0 || index >= count || !PlayerPrefab[static_cast<size_t>(index)]) {
    // An unknown fighter (a store from a newer version, say) still gets a fighter to play.
    auto first = std::find_if(PlayerPrefab.begin(), PlayerPrefab.end(),
                              [](const engine::ObjectRef& r) { return static_cast<bool>(r); });
    if (first == PlayerPrefab.end()) {
      engine().log().error("game_starter: PlayerPrefab holds no fighter template");
      return;
    }
    const int fallback = static_cast<int>(first - PlayerPrefab.begin());
    engine().log().error("game_starter: no fighter template for fighter " +
                         std::to_string(character_number) + " (PlayerPrefab has " +
                         std::to_string(count) + " entries); fighter " + std::to_string(fallback) +
                         " plays");
    index = fallback;
  }
  player = engine().instantiate(*PlayerPrefab[static_cast<size_t>(index)].get(),
                                object().position(), engine::Quat::identity());
  // The number asked for is stored, not the fallback, so the player's choice outlives a level
  // played by another fighter.
  engine::preferences(engine()).set_int(pref_keys::kCharacterSelected, character_number);
}

void game_starter::CreateLayout(int level_no) {
  const int count = static_cast<int>(levels.size());
  // The upper bound is exclusive: 10 layouts draw 0 to 8, which keeps the last one for level 21.
  // With fewer than two there is nothing to draw.
  const int random_index = count > 1 ? engine().random().range_exclusive(0, count - 1) : 0;
  const int index = LayoutIndexFor(level_no, count, random_index);
  // An index of -1 and an empty entry both end as null, so one error covers both.
  engine::SceneObject* layout = index >= 0 ? levels[static_cast<size_t>(index)].get() : nullptr;
  if (!layout) {
    engine().log().error("game_starter: no layout template for level " + std::to_string(level_no) +
                         " (levels has " + std::to_string(count) + " entries)");
    return;
  }
  engine().instantiate(*layout, {}, engine::Quat::identity());
  layout_name = layout->name();
  engine().log().info("game_starter: level " + std::to_string(level_no) + " plays layout " +
                      layout->name());
}

void game_starter::ShowInfoOnFirstLevelOne(int level_no) {
  auto& prefs = engine::preferences(engine());
  if (!prefs.has_key(pref_keys::kInfo)) prefs.set_int(pref_keys::kInfo, 0);
  if (level_no == 1 && prefs.get_int(pref_keys::kInfo) == 0) {
    engine::set_active(info, true);
    // Marked as seen when the card opens, not when it closes, so leaving the level with the card
    // up still counts. Other levels leave the mark at 0.
    prefs.set_int(pref_keys::kInfo, 1);
  }
}

void game_starter::start_the_game() {
  if (once_called) return;
  // Set before anything else, so a tap and a fight key arriving together start the level once.
  once_called = true;
  SendToHud("Hide_Banner");
  engine::set_active(level_start_panel, false);
  if (PlaysCutscene()) {
    engine::set_active(CutScene, true);
    // Only time is released for the intro; the joystick and the control set wait for
    // DoStarterTabToPlayThings.
    engine().time().set_time_scale(1);
  } else {
    DoStarterTabToPlayThings();
  }
}

void game_starter::DoStarterTabToPlayThings() {
  engine::set_active(ingame_panel, true);
  engine::set_active(vocals_sound, true);
  engine().time().set_time_scale(1);
  SetJoystickUsable(true);
  CheckFor_LevelType();
}

void game_starter::CheckFor_LevelType() {
  // The fighter's equipment and the visible buttons are switched together so that they agree;
  // without a fighter the buttons still appear.
  if (engine::SceneObject* p = player.get()) {
    if (auto* combat = p->get_component_in_children<PlayerCombat>())
      combat->Switch_COntrols(Level_Type::Fighting);
  }
  ShowControls(FightingControls);
}

void game_starter::ShowControls(const engine::ObjectRef& set) {
  // An empty handle leaves the present set up instead of hiding all four.
  if (!set) return;
  for (const engine::ObjectRef* each :
       {&FightingControls, &ShootingControls, &SwordControls, &BaseBallBatControls}) {
    if (*each != set) engine::set_active(*each, false);
  }
  engine::set_active(set, true);
}

engine::ObjectRef game_starter::ShownControls() const {
  for (const engine::ObjectRef* each :
       {&FightingControls, &ShootingControls, &SwordControls, &BaseBallBatControls}) {
    // Uses the set's own switch, so a set still counts as shown while a parent panel is hidden.
    if (const engine::SceneObject* o = each->get(); o && o->active_self()) return *each;
  }
  return {};
}

void game_starter::info_close_btn() {
  engine::set_active(info, false);
  menu_actions::Click(engine());
}

void game_starter::SetJoystickUsable(bool usable) {
  if (engine::SceneObject* o = Joy_Stick.get()) {
    if (auto* handler = o->get_component<Joy_Stick_Handler>()) handler->Can_Use_Joystick = usable;
  }
}

void game_starter::ShowSky(bool with_cutscene) {
  engine::set_active(SkyBoxWithCutscene, with_cutscene);
  engine::set_active(SkyBoxWithoutCutscene, !with_cutscene);
}

void game_starter::SendToHud(std::string_view message, const engine::Value& arg) {
  // Without a HUD the message is dropped silently.
  if (IngameGui* gui = gui_script.get()) gui->object().send_message(message, arg);
}

void register_game_starter_types(engine::TypeRegistry& registry) {
  registry.add<game_starter>();
}

}  // namespace game
