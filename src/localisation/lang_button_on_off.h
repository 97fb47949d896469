#pragma once
// Sits on the language button and hides it, once when it first becomes active, for players
// stored as being in Pakistan (where the game ships in one language), unless the start-up flag
// says to ignore the country (testing builds).

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace game {

class lang_button_on_off : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "lang_button_on_off";
  static void bind(engine::TypeBuilder<lang_button_on_off>&) {}

  void start() override;
};

void register_lang_button_on_off_types(engine::TypeRegistry& registry);

}  // namespace game
