#pragma once
// i_button_listner_script: the info button of a promotion. Each press slides the privacy
// button out, and the next one back in, through its animation controller's "move_out" and
// "move_back" bools.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace game {

class i_button_listner_script : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "i_button_listner_script";
  static void bind(engine::TypeBuilder<i_button_listner_script>& type);

  void i_button_listner();

  engine::ObjectRef privacy_policy_button;
  bool alter = true;
};

}  // namespace game
