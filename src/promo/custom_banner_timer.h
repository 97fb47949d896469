#pragma once
// custom_banner_timer: the publisher's own banner strip, shown while no network banner is on
// screen. It follows the banner manager's custom-banner notifications while enabled and shows
// a random promoted game every 3 seconds of game time while the device is online; a tap opens
// the shown game's store page. Its object is tagged "custom_banner_timer", so that panels
// (BannerHandlerScript) find it.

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

class custom_banner_timer : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "custom_banner_timer";
  static constexpr std::string_view kTag = "custom_banner_timer";
  static constexpr double kRotationSeconds = 3;
  static void bind(engine::TypeBuilder<custom_banner_timer>& type);

  void awake() override;
  void on_enable() override;
  void start() override;
  void on_disable() override;

  void on_btn_banner();
  void close_btn_banner();
  void open_link();
  void disable_all();

  engine::ObjectRef banner_obj;
  engine::Ref<engine::UiRawImage> icon;
  engine::Ref<engine::UiText> game_name;
  std::vector<std::string> game_images, game_names, games_links;
  int rand = 0;
  engine::Ref<Get_Data_From_Server> server_script;

 private:
  engine::Routine Rotate();

  PromotedGames downloaded_;
};

}  // namespace game
