#pragma once
// native_icon_ad: an icon tile promoting the publisher's games. While shown and online it
// shows a random promoted game every 3 seconds of game time (downloaded games over the
// built-in ones) and asks the downloader for one more game; a tap opens the shown game's
// store page, the small "sponsored" mark the ad network's privacy page. Offline it hides (and
// comes back if the network had just not answered yet).

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"
#include "promo/promoted_games.h"

namespace engine {
class UiRawImage;
class UiText;
}  // namespace engine

namespace game {

class Get_Data_From_Server;

class native_icon_ad : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "native_icon_ad";
  static constexpr double kRotationSeconds = 3;
  static void bind(engine::TypeBuilder<native_icon_ad>& type);

  void on_enable() override;

  void open_link();
  void open_sponsored_link();

  engine::Ref<engine::UiRawImage> icon;
  engine::Ref<engine::UiText> game_name;
  std::vector<std::string> game_images, game_names, games_links;
  engine::Ref<Get_Data_From_Server> server_script;
  int rand = 0;

 private:
  engine::Routine Rotate();

  PromotedGames downloaded_;
};

}  // namespace game
