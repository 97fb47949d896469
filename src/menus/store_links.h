#pragma once
// The one place the game opens its store pages from: the rate link (this app's own page,
// built from the application identifier in config/app.json) and the more-games links, which
// the kept promotion object tagged "ads_obj" opens by name ("open_link"). When the promotion
// content brings its own rate address, this is where it is swapped in.

#include <string>
#include <string_view>

namespace engine {
class Engine;
}

namespace game {

inline constexpr std::string_view kStorePagePrefix =
    "https://play.google.com/store/apps/details?id=";

// This app's store page.
std::string RateLink(engine::Engine& engine);
// Opens it; false when the platform refused it (logged there).
bool OpenRateLink(engine::Engine& engine);
// Opens a promotion link by name ("more_games", "more_games_1", "social", "privacy").
void OpenPromotionLink(engine::Engine& engine, std::string_view link);

}  // namespace game
