#pragma once
// slider_btn: plus and minus buttons beside a volume bar (a scroll bar, 0..1), each moving it
// one tenth, no further than its ends. The bar's own change then stores the volume.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/ui/ui_scrollbar.h"

namespace game {

class slider_btn : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "slider_btn";
  static void bind(engine::TypeBuilder<slider_btn>& type);

  void plus();
  void minus();

  engine::Ref<engine::UiScrollbar> bar_slider;

 private:
  void Step(int by);
};

void register_slider_btn_types(engine::TypeRegistry& registry);

}  // namespace game
