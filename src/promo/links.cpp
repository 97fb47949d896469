/*
 * Keeps one class-wide set of outbound addresses and opens them by name. The set is filled from
 * the configuration on first access, and a links component then writes its own store addresses
 * over part of it, at awake and again at start. OpenPromoLink picks an entry from that set and
 * passes it to OpenPromoAddress, where an empty address stops.
 */
#include "promo/links.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "promo/promo_config.h"

namespace game {

std::string AndroidStorePage(std::string_view package) {
  return "https://play.google.com/store/apps/details?id=" + std::string(package);
}

void links::bind(engine::TypeBuilder<links>& type) {
  type.field("plate_form", &links::plate_form, "the store the build targets")
      .field("android_app_link", &links::android_app_link, "this app's Android store page")
      .field("android_more_games", &links::android_more_games, "the publisher's Android page")
      .field("amazon_app_link", &links::amazon_app_link, "this app's Amazon store page")
      .field("amazon_more_games", &links::amazon_more_games, "the publisher's Amazon page")
      .field("ios_rate_app", &links::ios_rate_app, "this app's numeric iOS store id")
      .field("ios_more_app", &links::ios_more_app, "the publisher's numeric iOS store id");
}

// SetLinks also comes through here, so the configured values are in place before a component
// overwrites any. The set flag keeps a later call from undoing that. The privacy, social and ad
// network links have no component field and stay as configured.
LinksStatics& links::Statics(engine::Engine& engine) {
  LinksStatics& s = engine.statics<LinksStatics>();
  if (!s.set) {
    const PromoLinks& c = promo_config(engine).links;
    const bool amazon = c.plate_form == "amazon";
    s.rate_us_link = amazon ? c.amazon_app_link : c.android_app_link;
    s.more_games_link = amazon ? c.amazon_more_games : c.android_more_games;
    s.more_games_link1 = c.more_games_link1;
    s.privacy_link = c.privacy_link;
    s.fb_link = c.fb_link;
    s.ad_network_privacy_link = c.ad_network_privacy_link;
    s.set = true;
  }
  return s;
}

// Values set in the scene win, since only empty fields are filled. plate_form is not filled, so
// the store choice of a component is its own field's.
void links::FillFromConfig() {
  const PromoLinks& c = promo_config(engine()).links;
  auto fill = [](std::string& field, const std::string& value) {
    if (field.empty()) field = value;
  };
  fill(android_app_link, c.android_app_link);
  fill(android_more_games, c.android_more_games);
  fill(amazon_app_link, c.amazon_app_link);
  fill(amazon_more_games, c.amazon_more_games);
  fill(ios_rate_app, c.ios_rate_app);
  fill(ios_more_app, c.ios_more_app);
}

// Filling has to come first: SetLinks copies the fields as they are and would put empty strings
// over the configured links.
void links::awake() {
  FillFromConfig();
  SetLinks(/*at_creation=*/true);
}

void links::start() {
  SetLinks(/*at_creation=*/false);
}

void links::SetLinks(bool at_creation) {
  LinksStatics& s = Statics(engine());
  if (plate_form == game_for::android) {
    s.rate_us_link = android_app_link;
    s.more_games_link = android_more_games;
    // more_games_link1 is replaced only at creation and only for android; for amazon it keeps the
    // value it had.
    if (at_creation) s.more_games_link1 = android_more_games;
  } else {
    s.rate_us_link = amazon_app_link;
    s.more_games_link = amazon_more_games;
  }
}

bool OpenPromoAddress(engine::Engine& engine, const std::string& url) {
  if (url.empty()) {
    engine.log().warning("links: no address to open");
    return false;
  }
  return engine::application(engine).open_url(url);
}

bool OpenPromoLink(engine::Engine& engine, std::string_view name) {
  const LinksStatics& s = links::Statics(engine);
  // A null pointer means an unknown name. A known but unset link is a non-null empty string and is
  // turned down in OpenPromoAddress.
  const std::string* url = nullptr;
  if (name == "rate") url = &s.rate_us_link;
  if (name == "more_games") url = &s.more_games_link;
  if (name == "more_games_1") url = &s.more_games_link1;
  if (name == "social") url = &s.fb_link;
  if (name == "privacy") url = &s.privacy_link;
  if (name == "ad_privacy") url = &s.ad_network_privacy_link;
  if (!url) {
    engine.log().warning("links: no link named '" + std::string(name) + "'");
    return false;
  }
  return OpenPromoAddress(engine, *url);
}

}  // namespace game
