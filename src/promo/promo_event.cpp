/*
 * Puts the account code in front of the suffix and records the event with its single parameter:
 * code "ab" and "_Level_Start" give "ab_Level_Start".
 */
#include "promo/promo_event.h"

#include "engine/core/engine.h"
#include "engine/platform/analytics_service.h"
#include "promo/get_data_from_server.h"

namespace game {

void RecordPromoEvent(engine::Engine& engine, const Get_Data_From_Server& server,
                      std::string_view suffix, std::string_view key, int value) {
  auto* analytics = engine.system<engine::AnalyticsService>();
  if (!analytics) return;
  analytics->record_event(server.account_name_is + std::string(suffix),
                          {{std::string(key), value}});
}

}  // namespace game
