#include "world/fader_controller.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "level/game_starter.h"

namespace game {

void FaderController::bind(engine::TypeBuilder<FaderController>& type) {
  type.field("Camera_OBJ", &FaderController::Camera_OBJ, "the level camera rig")
      .field("CutSCene", &FaderController::CutSCene, "the intro, switched off at the hand-over")
      .field("ingAMEpANEL", &FaderController::ingAMEpANEL, "the HUD panel")
      .field("JoyStick", &FaderController::JoyStick)
      .field("EnemyWaveSystem", &FaderController::EnemyWaveSystem, "the wave object")
      .field("_GameStarter", &FaderController::_GameStarter, "the level start")
      .operation("DOStarterThings", &FaderController::DOStarterThings)
      .operation("OFFADER", &FaderController::OFFADER);
}

void FaderController::DOStarterThings() {
  engine::set_active(CutSCene, false);
  if (game_starter* starter = _GameStarter.get()) {
    starter->DoStarterAwakeThings();
    starter->DoStarterTabToPlayThings();
  } else {
    engine().log().once(engine::LogLevel::kError,
                        "FaderController: no _GameStarter; the level cannot start after the intro");
  }
  engine::set_active(JoyStick, true);
  engine::set_active(EnemyWaveSystem, true);
  engine::set_active(ingAMEpANEL, true);
  engine::set_active(Camera_OBJ, true);
}

void FaderController::OFFADER() {
  object().set_active(false);
}

}  // namespace game
