#pragma once
// The one way the promotion components report to analytics: the event name is the publisher
// account's code (Get_Data_From_Server's account_name_is) followed by a fixed suffix, with one
// integer parameter. Without an analytics service in the run nothing is sent.

#include <string_view>

namespace engine {
class Engine;
}

namespace game {

class Get_Data_From_Server;

void RecordPromoEvent(engine::Engine& engine, const Get_Data_From_Server& server,
                      std::string_view suffix, std::string_view key, int value);

}  // namespace game
