#pragma once
// header_panel: the main menu header's rank: the player's rank number and a bar filled with
// the progress towards the next one, both as the last won level stored them. A first visit
// stores rank 1 with a quarter of the bar.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace game {

class header_panel : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "header_panel";
  static void bind(engine::TypeBuilder<header_panel>& type);

  static constexpr float kFirstProgress = 0.25f;

  void start() override;

  engine::Ref<engine::UiText> player_rank;
  engine::Ref<engine::UiImage> rank_bar;
};

void register_header_panel_types(engine::TypeRegistry& registry);

}  // namespace game
