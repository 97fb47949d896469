#pragma once
// RotatingCharacters: turns the showroom fighter by dragging across the touch area it sits on,
// a fixed 10 degrees about the vertical for each drag event, whatever the distance: a drag to
// the right turns the fighter one way, to the left the other.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"
#include "engine/ui/pointer_events.h"

namespace game {

class RotatingCharacters : public engine::Component,
                           public engine::IPointerDownHandler,
                           public engine::IDragHandler {
 public:
  static constexpr std::string_view kTypeName = "RotatingCharacters";
  static void bind(engine::TypeBuilder<RotatingCharacters>& type);

  static constexpr float kStepDegrees = 10;

  void on_pointer_down(const engine::PointerEventData& e) override;
  void on_drag(const engine::PointerEventData& e) override;

  engine::ObjectRef Character;
  engine::Vec3 LastMousePos;
};

}  // namespace game
