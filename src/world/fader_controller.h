#pragma once
// FaderController: on the intro's fader. Its clip covers the screen, then calls
// DOStarterThings, which ends the intro and builds the level exactly as a normal start does
// (fighter, street, input, play released, then stick, waves, HUD and camera on), and finally
// OFFADER, which takes the fader away.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace game {

class game_starter;

class FaderController : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "FaderController";
  static void bind(engine::TypeBuilder<FaderController>& type);

  void DOStarterThings();
  void OFFADER();

  engine::ObjectRef Camera_OBJ;
  engine::ObjectRef CutSCene;
  engine::ObjectRef ingAMEpANEL;
  engine::ObjectRef JoyStick;
  engine::ObjectRef EnemyWaveSystem;
  engine::Ref<game_starter> _GameStarter;
};

}  // namespace game
