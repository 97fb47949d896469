#pragma once
// Ads_Count_Analytics: on the "ads_obj" object beside Get_Data_From_Server. Push_Ad_Data
// counts one advert of a kind ("admob", "orbis", "home", "reward"; other kinds are ignored)
// and reports it with the count stored so far ("_For_Admob" ... "_For_Reward"). The adverts the
// mediation shows ("orbis" for interstitials, "reward" for rewarded videos) are counted as
// they come on screen; the publisher's own interstitial counts "home".

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace game {

class Get_Data_From_Server;

class Ads_Count_Analytics : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "Ads_Count_Analytics";
  static void bind(engine::TypeBuilder<Ads_Count_Analytics>& type);

  void awake() override;
  void Push_Ad_Data(std::string kind);

  engine::Ref<Get_Data_From_Server> server_script;
};

}  // namespace game
