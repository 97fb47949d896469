/*
 * Offers a rewarded video and pays for it when the result callback arrives. A press asks the
 * advert service for a video, and its result is passed to CompleteMethod. From there the reward
 * either goes through the level's HUD, which doubles the coins, or is added by GiveCoins straight
 * to the stored total.
 */
#include "level/reward_video_interface.h"

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/platform/ad_mediation.h"
#include "engine/platform/application.h"
#include "engine/platform/preferences.h"
#include "level/ingame_gui.h"
#include "progress/pref_keys.h"

namespace game {

void reward_video_interface::bind(engine::TypeBuilder<reward_video_interface>& type) {
  type.field("is_double_coins", &reward_video_interface::is_double_coins,
             "doubles the level's coins")
      .field("is_any_panel_to_enable", &reward_video_interface::is_any_panel_to_enable,
             "shows a reward panel with free coins after the video")
      .field("random_coins_or_not", &reward_video_interface::random_coins_or_not,
             "the free coins are random")
      .field("how_much_coins_to_give", &reward_video_interface::how_much_coins_to_give)
      .field("random_range_start", &reward_video_interface::random_range_start)
      .field("random_range_end", &reward_video_interface::random_range_end, "excluded")
      .field("panel_to_enable_for_reward", &reward_video_interface::panel_to_enable_for_reward)
      .field("coins_text", &reward_video_interface::coins_text, "shows the coins given")
      .field("ingameGUI_script", &reward_video_interface::ingameGUI_script)
      .operation("double_coins_pressed", &reward_video_interface::double_coins_pressed)
      .operation("panel_close_button", &reward_video_interface::panel_close_button);
}

// Readiness is read at the moment of the call, from on_enable and start; nothing here polls it
// afterwards.
void reward_video_interface::ShowWhenReady() {
  // Desktop runs keep the button and let the press find out; a phone only offers what it has.
  if (engine::application(engine()).platform_kind() != engine::PlatformKind::kPhone) return;
  const engine::AdMediation* ads = engine().system<engine::AdMediation>();
  object().set_active(ads && ads->rewarded_ready());
}

void reward_video_interface::double_coins_pressed() {
  // Hiding comes before the service checks, so the doubling button goes away even when no video
  // can be shown.
  if (is_double_coins) object().set_active(false);  // one doubling per level
  engine::AdMediation* ads = engine().system<engine::AdMediation>();
  if (!ads || !ads->initialised()) return;
  // The result arrives through a callback, so the button is reached through a handle that is
  // checked first; if it yields null, the result is dropped.
  engine::Ref<reward_video_interface> self(this);
  ads->show_rewarded([self](const engine::RewardedResult& result) {
    if (reward_video_interface* button = self.get())
      button->CompleteMethod(result.completed, result.network);
  });
}

void reward_video_interface::CompleteMethod(bool completed, const std::string& /*advertiser*/) {
  if (!completed) return;
  // Doubling takes precedence: with both flags set, no reward panel opens and no free coins are
  // given. With neither set, a completed video pays nothing.
  if (is_double_coins) {
    // The HUD is looked up only when the field was left unset, and then kept. If none is found, no
    // coins are added but the button still hides.
    if (!ingameGUI_script) ingameGUI_script = IngameGui::Find(engine());
    if (IngameGui* hud = ingameGUI_script.get()) hud->reward_video_add_coins();
    object().set_active(false);
    return;
  }
  if (is_any_panel_to_enable) GiveCoins();
}

void reward_video_interface::GiveCoins() {
  engine::set_active(panel_to_enable_for_reward, true);
  // With the default range of 0 to 10, a random reward is between 0 and 9 coins.
  const int coins = random_coins_or_not
                        ? engine().random().range_exclusive(random_range_start, random_range_end)
                        : how_much_coins_to_give;
  if (engine::UiText* text = coins_text.get()) text->set_text(std::to_string(coins));
  auto& prefs = engine::preferences(engine());
  // The saturating sum stops at the integer limit, so a very large total cannot wrap round to a
  // negative one.
  prefs.set_int(pref_keys::kTotalCoins,
                engine::mathf::saturating_add(prefs.get_int(pref_keys::kTotalCoins), coins));
}

void reward_video_interface::panel_close_button() {
  object().set_active(false);
}

void register_reward_video_interface_types(engine::TypeRegistry& registry) {
  registry.add<reward_video_interface>();
}

}  // namespace game
