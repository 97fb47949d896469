/*
 * Reports one failure of an early level and then advances that level's stored count. Both early
 * returns come before the preferences are touched, so without the promotion object no count moves.
 */
#include "promo/level_fail_analytics.h"

#include "engine/core/engine.h"
#include "engine/platform/preferences.h"
#include "progress/game_data.h"
#include "progress/pref_keys.h"
#include "promo/get_data_from_server.h"
#include "promo/promo_event.h"

namespace game {

void Level_Fail_Analytics::start() {
  server_script = Get_Data_From_Server::Find(engine());
  if (!server_script) return;
  const int level = game_data::Instance(engine()).level_no;
  if (level < 1 || level > kReportedLevels) return;
  engine::Preferences& prefs = engine::preferences(engine());
  const std::string key = pref_keys::level_fail_count(level);
  const int failures = prefs.get_int(key);
  // With 2 stored, failing level 3 sends "_Level_no_3" with 2, then stores 3.
  RecordPromoEvent(engine(), *server_script, "_Level_no_" + std::to_string(level), "_Fail_count_is",
                   failures);
  prefs.set_int(key, failures + 1);
}

}  // namespace game
