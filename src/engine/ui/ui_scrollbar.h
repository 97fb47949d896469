#pragma once
// A scroll position 0..1 with a handle whose length is `size` (the visible part of the
// content); dragging the handle or touching the track moves it. A scroll view keeps its bars
// in step and follows them.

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

class UiScrollbar : public Component, public IPointerDownHandler, public IDragHandler {
 public:
  static constexpr std::string_view kTypeName = "UiScrollbar";
  static void bind(TypeBuilder<UiScrollbar>& type);

  void awake() override;
  void update() override { update_visuals(); }
  void on_pointer_down(const PointerEventData& e) override;
  void on_drag(const PointerEventData& e) override;

  void set_value(float v);
  void set_value_without_notify(float v);
  void set_size(float s);

  float value = 0;
  float size = 0.2f;
  bool interactable = true;
  UiDirection direction = UiDirection::kBottomToTop;
  Ref<UiRect> handle_rect;
  std::vector<UiCall> on_value_changed;  // argument "Value" passes the new value
  Event<float> value_changed;

 private:
  UiRect* track() const;
  void set_from_pointer(const PointerEventData& e);
  void update_visuals();
};

}  // namespace engine
