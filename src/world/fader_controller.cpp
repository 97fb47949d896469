/*
 * Carries the change from intro to playable level in three steps. SwitchOn activates the fader
 * object and messages it to begin; DOStarterThings hands the scene over to the level start;
 * OFFADER deactivates the object this component sits on. The references held here may be left
 * unset, since each is looked up or borrowed from the level start when it is needed.
 */
#include "world/fader_controller.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "level/game_starter.h"

namespace game {

void FaderController::bind(engine::TypeBuilder<FaderController>& type) {
  type.field("Camera_OBJ", &FaderController::Camera_OBJ, "the level camera rig")
      .field("CutSCene", &FaderController::CutSCene, "the intro, switched off at the hand-over")
      .field("ingAMEpANEL", &FaderController::ingAMEpANEL, "the HUD panel")
      .field("JoyStick", &FaderController::JoyStick)
      .field("EnemyWaveSystem", &FaderController::EnemyWaveSystem, "the wave object")
      .field("_GameStarter", &FaderController::_GameStarter,
             "the level start; unset: the scene's, whose objects fill the unset fields")
      .operation("DOStarterThings", &FaderController::DOStarterThings)
      .operation("OFFADER", &FaderController::OFFADER);
}

void FaderController::SwitchOn(engine::Engine& engine, engine::ObjectRef& fader) {
  // The search takes in inactive objects because a fader still waiting for its turn is switched
  // off. What it finds is written back through the reference, so the caller keeps it.
  if (!fader) {
    if (auto* intro_fader = engine.find_object_of_type<FaderController>(/*include_inactive=*/true))
      fader = &intro_fader->object();
  }
  engine::SceneObject* object = fader.get();
  if (!object || object->active_self()) return;
  object->set_active(true);
  // Its clip is played by the fader's clip fade ("fade").
  object->send_message("fade_in");
}

void FaderController::DOStarterThings() {
  // An intro kept as a template knows nothing of the level scene: it takes the level start's
  // own objects for whatever was left unset.
  if (!_GameStarter) _GameStarter = engine().find_object_of_type<game_starter>();
  game_starter* starter = _GameStarter.get();
  if (!starter) {
    engine().log().once(engine::LogLevel::kError,
                        "FaderController: no game_starter; the level cannot start after the intro");
    return;
  }
  // A field that is already set wins over the level start's object. This filling has to come
  // before the switching below, which works on these same fields.
  if (!CutSCene) CutSCene = starter->CutScene;
  if (!JoyStick) JoyStick = starter->JoyStick;
  if (!EnemyWaveSystem) EnemyWaveSystem = starter->EnemyWaveSystem;
  if (!ingAMEpANEL) ingAMEpANEL = starter->ingame_panel;
  if (!Camera_OBJ) Camera_OBJ = starter->camera_obj;

  // The cutscene goes off first, and the stick, waves, HUD and camera come on only after both
  // starter calls have returned.
  engine::set_active(CutSCene, false);
  starter->DoStarterAwakeThings();
  starter->DoStarterTabToPlayThings();
  engine::set_active(JoyStick, true);
  engine::set_active(EnemyWaveSystem, true);
  engine::set_active(ingAMEpANEL, true);
  engine::set_active(Camera_OBJ, true);
}

void FaderController::OFFADER() {
  object().set_active(false);
}

}  // namespace game
