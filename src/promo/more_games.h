#pragma once
// more_games: a set of more-games panels of which one shows at a time. Each showing presents
// the next panel in turn, wrapping to the first; the turn is class-wide, so it carries on
// across scenes and between copies.

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace game {

struct MoreGamesStatics {
  int counter = 0;  // the next panel to show
};

class more_games : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "more_games";
  static void bind(engine::TypeBuilder<more_games>& type);

  void on_enable() override { ShowNext(); }
  void start() override { ShowNext(); }

  void disbable_all_games_panels();

  std::vector<engine::ObjectRef> games_panels;

 private:
  void ShowNext();
};

}  // namespace game
