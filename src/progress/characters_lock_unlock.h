#pragma once
// characters_lock_unlock: the lock display of one fighter's sub-panel. A fresh installation
// owns fighter 1 only; each showing picks the owned look or the locked one (price, buy button)
// from the stored ownership.

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace game {

class characters_lock_unlock : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "characters_lock_unlock";
  static void bind(engine::TypeBuilder<characters_lock_unlock>& type);

  void awake() override;
  void on_enable() override;

  int this_character_no = 1;
  engine::ObjectRef locked_obj;
  engine::ObjectRef unlocked_obj;
  std::string character_string;
};

}  // namespace game
