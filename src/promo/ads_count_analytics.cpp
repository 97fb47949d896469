/*
 * Turns adverts shown into stored counts and promotion events. Waking subscribes to the
 * mediation's notice, which passes two advert formats on to Push_Ad_Data; other kinds arrive by
 * direct call. There the kind selects a table row that supplies the counter's key and the event's
 * suffix.
 */
#include "promo/ads_count_analytics.h"

#include <array>

#include "engine/core/engine.h"
#include "engine/platform/ad_mediation.h"
#include "engine/platform/preferences.h"
#include "progress/pref_keys.h"
#include "promo/get_data_from_server.h"
#include "promo/promo_event.h"

namespace game {

namespace {

struct AdKind {
  std::string_view kind;
  std::string_view counter;
  std::string_view suffix;
};

// Kinds are matched exactly, case included, and a kind without a row changes nothing.
constexpr std::array<AdKind, 4> kKinds{{{"admob", pref_keys::kAdmobAdCount, "_For_Admob"},
                                        {"orbis", pref_keys::kOrbisAdCount, "_For_Orbis"},
                                        {"home", pref_keys::kHomeAdCount, "_For_Home"},
                                        {"reward", pref_keys::kRewardAdCount, "_For_Reward"}}};

}  // namespace

void Ads_Count_Analytics::bind(engine::TypeBuilder<Ads_Count_Analytics>& type) {
  type.operation("Push_Ad_Data", &Ads_Count_Analytics::Push_Ad_Data);
}

void Ads_Count_Analytics::awake() {
  auto* ads = engine().system<engine::AdMediation>();
  // Only the kept promotion object counts; a copy in a reloaded scene is on its way out.
  auto* own = object().get_component<Get_Data_From_Server>();
  if (!ads || !own || Get_Data_From_Server::Statics(engine()).kept.get() != own) return;
  ads->on_ad_shown.subscribe(*this, [this](engine::AdFormat format, const std::string&) {
    if (format == engine::AdFormat::kInterstitial) Push_Ad_Data("orbis");
    if (format == engine::AdFormat::kRewardedVideo) Push_Ad_Data("reward");
  });
}

void Ads_Count_Analytics::Push_Ad_Data(std::string kind) {
  // Looked up again on each call while still unset; without it the count still advances, but no
  // event is recorded.
  if (!server_script) server_script = Get_Data_From_Server::Find(engine());
  for (const AdKind& k : kKinds) {
    if (k.kind != kind) continue;
    engine::Preferences& prefs = engine::preferences(engine());
    const int count = prefs.get_int(k.counter);
    // The event carries the count before this advert: with 4 stored, it reports 4 and then 5 is
    // stored.
    if (server_script) RecordPromoEvent(engine(), *server_script, k.suffix, "_Ad_count", count);
    prefs.set_int(k.counter, count + 1);
    return;
  }
}

}  // namespace game
