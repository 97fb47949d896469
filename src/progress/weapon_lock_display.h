#pragma once
// guns: the lock display of one weapon's sub-panel. A fresh installation owns weapon 1 only;
// each showing picks the owned look or the locked one (price, buy button) from the stored
// ownership.

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace game {

class guns : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "guns";
  static void bind(engine::TypeBuilder<guns>& type);

  void awake() override;
  void on_enable() override;

  int this_weapon_no = 1;
  engine::ObjectRef locked_obj;
  engine::ObjectRef unlocked_obj;
  std::string weapon_string;
};

}  // namespace game
