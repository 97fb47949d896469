/*
 * Writes the offer's price on its button once, at start, looking for a label itself when the scene
 * links none.
 */
#include "progress/purchase_meta.h"

#include <string>

#include "engine/core/scene_object.h"

namespace game {

void purchase_meta::bind(engine::TypeBuilder<purchase_meta>& type) {
  type.field("number_of_items", &purchase_meta::number_of_items, "items the offer gives")
      .field("price", &purchase_meta::price, "coins the offer costs")
      .field("text_label", &purchase_meta::text_label,
             "the price label; none: the first label on or below the button");
}

void purchase_meta::start() {
  if (!text_label.get()) text_label = object().get_component_in_children<engine::UiText>();
  // With no label found, the step is skipped. A price changed after start does not reach the label
  // by itself.
  if (engine::UiText* label = text_label.get()) label->set_text(std::to_string(price));
}

void register_purchase_meta_types(engine::TypeRegistry& registry) {
  registry.add<purchase_meta>();
}

}  // namespace game
