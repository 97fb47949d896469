/*
 * Makes the promotion's components and their enums known to the type registry in a single call.
 * Most types are added here directly, while three headers bring their own register function for
 * the types they define. Each enum added here stands just ahead of a component of the same area.
 */
#include "promo/promo_types.h"

#include "engine/core/type_registry.h"
#include "promo/ads_count_analytics.h"
#include "promo/banner_handler_script.h"
#include "promo/banner_manager.h"
#include "promo/can_enable.h"
#include "promo/custom_ad_panel.h"
#include "promo/custom_banner_timer.h"
#include "promo/custom_interstitial.h"
#include "promo/get_data_from_server.h"
#include "promo/i_button_listner_script.h"
#include "promo/level_complete_analytics.h"
#include "promo/level_fail_analytics.h"
#include "promo/level_start_analytics.h"
#include "promo/links.h"
#include "promo/more_games.h"
#include "promo/native_icon_ad.h"
#include "promo/open_adv_games.h"
#include "promo/read_date.h"
#include "promo/timer_counter.h"
#include "promo/top_new_games.h"

namespace game {

void register_promo_types(engine::TypeRegistry& registry) {
  registry.add<BannerManager>();
  // Adds both read_date and read_date_starter, so neither is listed again below.
  register_read_date_types(registry);
  register_can_enable_types(registry);
  // The strings are the names the values are registered under, so "potrait" has to be spelled this
  // way wherever the value is given by name.
  registry.add_enum<screen_type>(
      "screen_type", {{"landscape", screen_type::landscape}, {"potrait", screen_type::potrait}});
  registry.add_enum<account_type>("account_type",
                                  {{"local_account", account_type::local_account},
                                   {"global_account", account_type::global_account}});
  registry.add<Get_Data_From_Server>();
  // The type of the plate_form field of links. The configuration uses the same two words, but
  // links::Statics compares them as plain text and does not go through this enum.
  registry.add_enum<game_for>("game_for",
                              {{"android", game_for::android}, {"amazon", game_for::amazon}});
  registry.add<links>();
  registry.add<level_Start_analytics>();
  registry.add<level_complete_analytics>();
  registry.add<Level_Fail_Analytics>();
  registry.add<Ads_Count_Analytics>();
  registry.add<Custom_Interstitial>();
  registry.add<custom_banner_timer>();
  register_banner_handler_script_types(registry);
  registry.add<native_icon_ad>();
  registry.add<more_games>();
  registry.add<custom_ad_panel>();
  registry.add<Top_new_games>();
  registry.add<timer_counter>();
  registry.add<i_button_listner_script>();
  registry.add<open_adv_games>();
}

}  // namespace game
