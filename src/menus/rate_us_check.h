#pragma once
// rate_us_check: the rate button that becomes "MORE GAMES" once the player has said they do
// not enjoy the game ("yes_no_rate_us" 0). Refreshed when it starts and whenever it shows, its
// label translated into the chosen language, and its click opens this game's store page or the
// publisher's other games accordingly.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace game {

class rate_us_check : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "rate_us_check";
  static void bind(engine::TypeBuilder<rate_us_check>& type);

  static constexpr std::string_view kRateText = "RATE US";
  static constexpr std::string_view kMoreGamesText = "MORE GAMES";

  void start() override { Do_Rate_Us_Things(); }
  void on_enable() override { Do_Rate_Us_Things(); }

  // Sets the label, the icon and the click after the stored answer.
  void Do_Rate_Us_Things();
  // The click: the store page while the player has not said no, else the more-games page.
  void call_listner();

  engine::Ref<engine::UiText> text;
  engine::Ref<engine::UiImage> icon;
  std::string rate_us;     // icon texture in the rate state
  std::string more_Games;  // icon texture in the more-games state

 private:
  bool WantsRating() const;
};

void register_rate_us_check_types(engine::TypeRegistry& registry);

}  // namespace game
