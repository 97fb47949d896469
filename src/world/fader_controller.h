#pragma once
// FaderController: on the intro's fader. Its clip covers the screen, then calls
// DOStarterThings, which ends the intro and builds the level exactly as a normal start does
// (fighter, street, input, play released, then stick, waves, HUD and camera on), and finally
// OFFADER, which takes the fader away.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace engine {
class Engine;
}

namespace game {

class game_starter;

class FaderController : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "FaderController";
  static void bind(engine::TypeBuilder<FaderController>& type);

  // How the intro's actors hand over: switches `fader` on (unset: the scene's intro fader,
  // which an intro kept as a template cannot name) and starts its clip. A fader already on is
  // left alone, so two actors reaching the end build the level once.
  static void SwitchOn(engine::Engine& engine, engine::ObjectRef& fader);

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
