#pragma once
// A value between min_value and max_value set by touching or dragging along the slider's
// track (the rectangle that holds the handle, else the fill's parent, else the slider's own).
// The fill rectangle stretches to the value and the handle sits at it, through their anchors.

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/type_registry.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_call.h"
#include "engine/ui/ui_direction.h"

namespace engine {

class UiRect;

class UiSlider : public Component, public IPointerDownHandler, public IDragHandler {
 public:
  static constexpr std::string_view kTypeName = "UiSlider";
  static void bind(TypeBuilder<UiSlider>& type);

  void awake() override;
  void update() override { update_visuals(); }
  void on_pointer_down(const PointerEventData& e) override;
  void on_drag(const PointerEventData& e) override;

  float get_value() const { return value; }
  // Clamps (and rounds with whole_numbers); calls the handlers when the value changes.
  void set_value(float v);
  void set_value_without_notify(float v);
  float normalized_value() const;
  void set_normalized_value(float n);

  float value = 0;
  float min_value = 0;
  float max_value = 1;
  bool whole_numbers = false;
  bool interactable = true;
  UiDirection direction = UiDirection::kLeftToRight;
  Ref<UiRect> fill_rect;
  Ref<UiRect> handle_rect;
  std::vector<UiCall> on_value_changed;  // argument "Value" passes the new value
  Event<float> value_changed;

 private:
  float constrain(float v) const;
  UiRect* track() const;
  void set_from_pointer(const PointerEventData& e);
  void update_visuals();
};

}  // namespace engine
