#pragma once
// open_adv_games: a button's opener of a game's store page by its package name (the Android
// store page on Android and desktop builds).

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace game {

class open_adv_games : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "open_adv_games";
  static void bind(engine::TypeBuilder<open_adv_games>& type);

  void open_link(std::string pkg_id);
};

}  // namespace game
