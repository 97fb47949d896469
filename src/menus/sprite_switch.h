#pragma once
// Sits on a music or sound mute toggle and colours its two labels after the stored state:
// green marks the state in force ("OFF" green while muted, "ON" green while playing), the other
// label is white. Refreshed when the button starts and whenever the menu tells it the state
// changed ("sprite_swap" for the music, "sprite_swap2" for the sound).

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace game {

class sprite_switch : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "sprite_switch";
  static void bind(engine::TypeBuilder<sprite_switch>& type);

  void start() override;

  void sprite_swap();
  void sprite_swap2();

  engine::ObjectRef ON;
  engine::ObjectRef OFF;
  bool isMusic = true;

 private:
  void ShowStateOf(std::string_view key);
};

void register_sprite_switch_types(engine::TypeRegistry& registry);

}  // namespace game
