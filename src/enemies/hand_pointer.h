#pragma once
// The hand on the HUD that invites the player to walk on once an area is cleared: shown and
// hidden by the wave controllers, and while shown it sounds a cue on a steady beat, the first
// one `delayBeforeStart` s after it appeared.

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"
#include "engine/ui/ui_image.h"

namespace game {

class HandPointer : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "HandPointer";
  static void bind(engine::TypeBuilder<HandPointer>& type);

  engine::Ref<engine::UiImage> sprite;
  float speed = 0.8f;  // beats per second of the cue countdown
  float delayBeforeStart = 1.0f;
  std::string sfx;  // empty: silent
  bool HandActive = false;
  float t = 0;          // beat countdown, 1 -> 0
  float startTime = 0;  // scaled game time of the earliest beat

  void awake() override;
  void update() override;

  void ActivateHandPointer();
  void DeActivateHandPointer();

 private:
  void Show(bool shown);
  float Now() const;
};

}  // namespace game
