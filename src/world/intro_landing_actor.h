#pragma once
// cutscenetemp: the intro's second actor, a lookout waiting on a ledge above the alley's end.
// The fighter running past reaches it (a trigger tagged "LastWall" carried by the intro actor):
// it gets a body of its own, rotation frozen, and drops; landing on the ground tagged
// "lastground" plays its landing and, on the next frame, switches the intro's fader on. Its
// landing clip calls PlayJumpSound.

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"
#include "engine/physics/physics_types.h"

namespace game {

class cutscenetemp : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "cutscenetemp";
  static void bind(engine::TypeBuilder<cutscenetemp>& type);

  void awake() override;
  void on_collision_enter(const engine::Collision& collision) override;
  void on_trigger_enter(engine::Collider& other) override;

  void PlayJumpSound();

  engine::ObjectRef Fader;  // unset: the scene's FaderController
  std::string jumpsound;    // an audio item of the level's audio player
  engine::ObjectRef source;

 private:
  engine::Routine ShowFaderNextFrame();
};

}  // namespace game
