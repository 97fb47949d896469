#pragma once
// The offer an item-store button makes: how many items it gives for how many coins. Its
// price label shows the price from the button's first frame, so the scene states each offer
// once.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/ui/ui_text.h"

namespace game {

class purchase_meta : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "purchase_meta";
  static void bind(engine::TypeBuilder<purchase_meta>& type);

  void start() override;

  int number_of_items = 1;
  int price = 0;  // coins
  engine::Ref<engine::UiText> text_label;
};

void register_purchase_meta_types(engine::TypeRegistry& registry);

}  // namespace game
