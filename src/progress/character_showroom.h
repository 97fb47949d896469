#pragma once
// characer_selection_env: the 3D showroom behind the menu (on the object tagged "characters"),
// with one model per fighter of which at most one shows.

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace game {

class characer_selection_env : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "characer_selection_env";
  static void bind(engine::TypeBuilder<characer_selection_env>& type);

  // Shows only the model of fighter `id` (none when there is no such model).
  void make_charater_on(int id);
  void make_allcharater_off();

  std::vector<engine::ObjectRef> characters;  // models by fighter number; index 0 unused
};

}  // namespace game
