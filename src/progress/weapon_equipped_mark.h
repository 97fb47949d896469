#pragma once
// weapon_equipped_mark: on an owned weapon's look, the "EQUIPPED" badge in place of the EQUIP
// button while this weapon is the one the fighter carries into levels. Shown afresh with its
// look and whenever the weapon screen stores a weapon ("refresh_equipped").

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace game {

class weapon_equipped_mark : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "weapon_equipped_mark";
  static void bind(engine::TypeBuilder<weapon_equipped_mark>& type);

  void on_enable() override { refresh_equipped(); }

  void refresh_equipped();

  int weapon_number = 1;
  engine::ObjectRef equipped;      // shown while this weapon is the chosen one
  engine::ObjectRef equip_button;  // shown otherwise
};

}  // namespace game
