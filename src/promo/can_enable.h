#pragma once
// can_enable: on an advert-related button or panel, hides it while the release-date gate is
// closed (read_date), unless it may show before the release or is the language button. Acts
// when it starts and whenever it shows.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace game {

class can_enable : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "can_enable";
  static void bind(engine::TypeBuilder<can_enable>& type);

  void start() override { Decide(); }
  void on_enable() override { Decide(); }

  bool is_language_changer_button = false;
  bool can_show_without_date = false;

 private:
  void Decide();
};

void register_can_enable_types(engine::TypeRegistry& registry);

}  // namespace game
