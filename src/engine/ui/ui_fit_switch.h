#pragma once
// UiFitSwitch: of several presentations of one screen (a grid for wide screens, pages for short
// ones, a scrolling list for tall ones), shows the first whose least size and shape the canvas
// it sits in has, and hides the others; the last one when none fits. It looks again whenever it is
// shown and every frame, so turning a phone or resizing a window swaps the presentation.

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"

namespace engine {

class SceneObject;

// The size of the canvas an object sits in, in the canvas's own units; zero without a canvas or
// a UI.
Vec2 CanvasSizeAround(const SceneObject& object);

struct UiFitOption {
  static constexpr std::string_view kTypeName = "UiFitOption";
  static void bind(TypeBuilder<UiFitOption>& type);

  ObjectRef object;
  Vec2 min_size;         // canvas units the presentation needs
  float min_aspect = 0;  // and the width over the height: a canvas that always holds its
                         // reference size still differs in shape
};

class UiFitSwitch : public Component {
 public:
  static constexpr std::string_view kTypeName = "UiFitSwitch";
  static void bind(TypeBuilder<UiFitSwitch>& type);

  void on_enable() override { Choose(); }
  void update() override { Choose(); }

  Vec2 CanvasSize() const { return CanvasSizeAround(object()); }
  // The option shown now.
  const UiFitOption* chosen() const;

  std::vector<UiFitOption> options;

 private:
  void Choose();
  int chosen_ = -1;
};

}  // namespace engine
