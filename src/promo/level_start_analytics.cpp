#include "promo/level_start_analytics.h"

#include "engine/core/engine.h"
#include "engine/platform/preferences.h"
#include "progress/game_data.h"
#include "progress/pref_keys.h"
#include "promo/get_data_from_server.h"
#include "promo/promo_event.h"

namespace game {

void level_Start_analytics::start() {
  server_script = Get_Data_From_Server::Find(engine());
  if (!server_script) return;  // no promotion object: no level event, no counter moves
  game_data& data = game_data::Instance(engine());
  if (data.level_no <= 0) data.level_no += 1;
  engine::Preferences& prefs = engine::preferences(engine());
  // A level played before the start-up scene ever ran (from the command line) still reports
  // its start: reading the missing counter as 0 would hold every later start back for good.
  const int count = prefs.get_int(pref_keys::kLevelStartCount, pref_keys::kFirstLevelToReport);
  if (count != data.level_no) return;
  RecordPromoEvent(engine(), *server_script, "_Level_Start", "level_number", count);
  prefs.set_int(pref_keys::kLevelStartCount, count + 1);
}

}  // namespace game
