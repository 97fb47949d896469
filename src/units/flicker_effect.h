#pragma once
// Blinks a set of objects faster and faster after a pause, then switches them off (and removes
// its own object if asked): the fade-out of dead units and spent pickups.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace game {

class FlickerEffect : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "FlickerEffect";
  static void bind(engine::TypeBuilder<FlickerEffect>& type);

  float pauzeBeforeStart = 1.3f;
  float flickerSpeedStart = 15;
  float flickerSpeedEnd = 35;
  float Duration = 2;
  bool DestroyOnFinish = false;
  std::vector<engine::ObjectRef> GFX;

  void start() override;

 private:
  engine::Routine Flicker();
  void ShowAll(bool on);
};

// The blink of both flickers: on while sin(rate x game time) is positive.
bool FlickerShows(float rate, double game_time);

}  // namespace game
