// Rating and sharing on the HUD controller after a won level: the enjoy-the-game question, the
// rate-us pop-up (shown on the second level and every fourth one to a player who said yes and
// has not rated yet), and the share offer, which pays 100 coins only when the platform reports
// that the game was shared.

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/platform/preferences.h"
#include "level/ingame_gui.h"
#include "menus/rate_us_check.h"
#include "menus/share_game.h"
#include "promo/links.h"
#include "progress/game_data.h"
#include "progress/pref_keys.h"

namespace game {

namespace {
constexpr int kNotAsked = -1;
constexpr int kSaidNo = 0;
constexpr int kSaidYes = 1;
}  // namespace

void IngameGui::oprn_rate_check() {
  const int answer = engine::preferences(engine()).get_int(pref_keys::kYesNoRateUs);
  if (answer == kNotAsked) {
    // The question stands in front of the pop-up until the player answers it.
    engine::set_active(rate_us_check_panel, true);
    engine::set_active(rate_us_panel, true);
  } else if (answer == kSaidYes) {
    engine::set_active(rate_us_check_panel, false);
    check_is_heyzap_avail();
  }
}

void IngameGui::check_is_heyzap_avail() {
  const int level = game_data::Instance(engine()).level_no;
  const bool rated = engine::preferences(engine()).get_int(pref_keys::kRateUsPressed) != 0;
  if (!rated && (level == 2 || level % 4 == 0)) {
    engine::set_active(rate_us_panel, true);
    return;
  }
  engine::set_active(rate_us_panel, false);
  engine::set_active(share_us_panel, false);
}

void IngameGui::yes_or_no(int temp) {
  if (temp == kSaidNo || temp == kSaidYes) {
    engine::set_active(rate_us_check_panel, false);
    engine::preferences(engine()).set_int(pref_keys::kYesNoRateUs, temp);
    if (temp == kSaidNo) {
      // A rate button still on screen turns into the more-games one at once.
      if (auto buttons = engine().find_objects_of_type<rate_us_check>(); !buttons.empty())
        buttons.front()->Do_Rate_Us_Things();
    } else {
      check_is_heyzap_avail();
    }
  }
  Click();
}

void IngameGui::rate_us_pressed() {
  engine::preferences(engine()).set_int(pref_keys::kRateUsPressed, 1);
  OpenPromoLink(engine(), "rate");
  engine::set_active(rate_us_panel, false);
  Click();
}

void IngameGui::rate_us_clossed() {
  engine::set_active(rate_us_panel, false);
  Click();
}

void IngameGui::simple_rate_us() {
  OpenPromoLink(engine(), "rate");
  Click();
}

bool IngameGui::simple_share() {
  Share* share = Share::Find(engine());
  const bool shared = share && share->share_game();
  Click();
  return shared;
}

void IngameGui::open_share_panel() {
  engine::set_active(share_us_panel, true);
  Click();
}

void IngameGui::share_game() {
  engine::preferences(engine()).set_int(pref_keys::kShareUsPrompt, 1);
  // Paid for a share that happened, not for opening the sheet and backing out of it.
  if (!simple_share()) return;
  share_add_coins();
  engine::set_active(share_us_panel, false);
  engine::set_active(share_offer_button, false);
  engine::set_active(share_added_coins, true);
}

}  // namespace game
