#pragma once
// reward_video_interface: a button that offers a rewarded video: on the success panel it
// doubles the level's coins, elsewhere it may give a fixed or random number of coins with a
// reward panel. Only a video watched to its end pays; one skipped or failed gives nothing (and
// the doubling button, hidden when pressed, stays hidden). On phones the button shows exactly
// while the advert service has a video ready.

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/ui/ui_text.h"

namespace game {

class IngameGui;

class reward_video_interface : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "reward_video_interface";
  static void bind(engine::TypeBuilder<reward_video_interface>& type);

  void on_enable() override { ShowWhenReady(); }
  void start() override { ShowWhenReady(); }

  void double_coins_pressed();
  // The video's end: `completed` only when it was watched to the end.
  void CompleteMethod(bool completed, const std::string& advertiser);
  void panel_close_button();

  bool is_double_coins = false;
  bool is_any_panel_to_enable = false;
  bool random_coins_or_not = false;
  int how_much_coins_to_give = 10;
  int random_range_start = 0;
  int random_range_end = 10;
  engine::ObjectRef panel_to_enable_for_reward;
  engine::Ref<engine::UiText> coins_text;
  engine::Ref<IngameGui> ingameGUI_script;

 private:
  void ShowWhenReady();
  void GiveCoins();
};

void register_reward_video_interface_types(engine::TypeRegistry& registry);

}  // namespace game
