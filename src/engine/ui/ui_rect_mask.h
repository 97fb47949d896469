#pragma once
// Clips everything below its object to its rectangle, in drawing and in touches (the viewport
// of a scroll view).

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace engine {

class UiRectMask : public Component {
 public:
  static constexpr std::string_view kTypeName = "UiRectMask";
  static void bind(TypeBuilder<UiRectMask>&) {}
};

}  // namespace engine
