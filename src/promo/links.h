#pragma once
// links: the outbound link set of a menu scene. When created and again when it starts it sets
// the class-wide links the menus, the HUD and the promotion displays open: this app's store
// page (rate), two publisher pages (more games), the privacy page and the publisher's social
// page, for the store the build targets (android or amazon). The iOS ids are kept for an
// iPhone build, which the engine does not have yet.
// Its own fields are read from config/promo.json ("links") when the scene leaves them empty.
//
// Everything is opened through OpenPromoLink, which hands the address to the application's
// open-address gate (only https to listed hosts).

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace engine {
class Engine;
}

namespace game {

enum class game_for { android = 0, amazon = 1 };

// Class-wide outbound links.
struct LinksStatics {
  bool set = false;
  std::string rate_us_link;
  std::string more_games_link, more_games_link1;
  std::string privacy_link;
  std::string fb_link;
  std::string ad_network_privacy_link;
};

class links : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "links";
  static void bind(engine::TypeBuilder<links>& type);
  // The class-wide links; set from the configuration when no links component has set them.
  static LinksStatics& Statics(engine::Engine& engine);

  void awake() override;
  void start() override;

  game_for plate_form = game_for::android;
  std::string android_app_link, android_more_games;
  std::string amazon_app_link, amazon_more_games;
  std::string ios_rate_app, ios_more_app;

 private:
  void FillFromConfig();
  void SetLinks(bool at_creation);
};

// Opens one of the class-wide links by name: "rate", "more_games", "more_games_1", "social",
// "privacy" or "ad_privacy". False (logged) for an unknown name, an unset link or an address
// the application refuses.
bool OpenPromoLink(engine::Engine& engine, std::string_view name);
// Opens a promoted game's or a page's address through the application's gate.
bool OpenPromoAddress(engine::Engine& engine, const std::string& url);
// The Android store page of an app.
std::string AndroidStorePage(std::string_view package);

}  // namespace game
