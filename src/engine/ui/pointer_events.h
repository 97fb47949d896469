#pragma once
// Pointer events for components on UI objects. A component takes part by implementing one or
// more of the handler interfaces below next to engine::Component:
//
//   class UIJoystick : public engine::Component,
//                      public engine::IPointerDownHandler, public engine::IDragHandler,
//                      public engine::IPointerUpHandler { ... };
//
// The UI system finds, for each event, the nearest object (the touched widget or one of its
// ancestors) that has an enabled component implementing the event's interface, and calls every
// such component on that object. See docs/ui.md for the whole order.

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {

struct PointerEventData {
  int pointer_id = 0;
  Vec2 position;           // screen pixels, origin bottom left, y up
  Vec2 delta;              // movement since the previous event of this pointer
  Vec2 press_position;     // where the pointer went down
  ObjectRef press_camera;  // the camera of the canvas that was pressed; none for an overlay
  ObjectRef hit_object;    // the top-most widget under the pointer that takes touches
  ObjectRef press_object;  // the object that received the pointer-down, if any
  bool dragging = false;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void on_pointer_down(const PointerEventData& e) = 0;
};

// Sent to the object that received the pointer-down, when the pointer lifts (or when a drag of
// another object takes the pointer over).
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void on_pointer_up(const PointerEventData& e) = 0;
};

// Down and up on the same object, with no drag of another object in between.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void on_pointer_click(const PointerEventData& e) = 0;
};

class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void on_begin_drag(const PointerEventData& e) = 0;
};

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void on_drag(const PointerEventData& e) = 0;
};

class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void on_end_drag(const PointerEventData& e) = 0;
};

}  // namespace engine
