/*
 * Records a level-complete event when the component starts or when the operation is called,
 * passing the downloader to the event recorder.
 */
#include "promo/level_complete_analytics.h"

#include "engine/core/engine.h"
#include "progress/game_data.h"
#include "promo/get_data_from_server.h"
#include "promo/promo_event.h"

namespace game {

void level_complete_analytics::bind(engine::TypeBuilder<level_complete_analytics>& type) {
  type.operation("push_level_complete_data", &level_complete_analytics::push_level_complete_data);
}

void level_complete_analytics::start() {
  game_data& data = game_data::Instance(engine());
  // A level_no below what get_level_no() returns sends nothing.
  if (data.level_no >= data.get_level_no()) push_level_complete_data(data.level_no);
}

void level_complete_analytics::push_level_complete_data(int level_no) {
  if (!server_script) server_script = Get_Data_From_Server::Find(engine());
  // Without a downloader the event is dropped, not queued.
  if (!server_script) return;
  RecordPromoEvent(engine(), *server_script, "_Level_Complete", "level_number", level_no);
}

}  // namespace game
