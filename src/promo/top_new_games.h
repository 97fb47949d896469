#pragma once
// Top_new_games: a button opening one of the top new games (a random downloaded link), or the
// publisher's second more-games page when none was downloaded or it names this app. Offline it
// hides when it starts (and comes back if the network had just not answered yet).

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace game {

class Get_Data_From_Server;

class Top_new_games : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "Top_new_games";
  static void bind(engine::TypeBuilder<Top_new_games>& type);

  void start() override;
  void open_top_new_game();

  engine::Ref<Get_Data_From_Server> server_script;
};

}  // namespace game
