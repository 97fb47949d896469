#pragma once
// The promotion's settings (config/promo.json): the two promotion servers, the geo-IP
// service, the publisher accounts with their analytics codes and servers, and the outbound
// links. Read once per running game; the environment variable STREETBRAWL_PROMO_SERVER
// replaces both server roots (and the geo-IP address, root + "geoip.json"), so that a build can
// be pointed at another server, such as the local promo-server, without editing content.

#include <map>
#include <string>
#include <string_view>

namespace engine {
class Engine;
}

namespace game {

struct PromoAccount {
  std::string code;    // prefix of every analytics event name
  bool global = true;  // served by the global server, else by the regional one
};

struct PromoLinks {
  std::string plate_form = "android";  // "android" or "amazon"
  std::string android_app_link, android_more_games;
  std::string amazon_app_link, amazon_more_games;
  std::string ios_rate_app, ios_more_app;  // numeric store ids
  std::string more_games_link1, privacy_link, fb_link;
  std::string ad_network_privacy_link;  // the ad network's own privacy page
};

struct PromoConfig {
  static constexpr std::string_view kFile = "config/promo.json";
  static constexpr std::string_view kServerVariable = "STREETBRAWL_PROMO_SERVER";

  std::string regional_server_root;
  std::string global_server_root;
  std::string geoip_url;
  std::string account;  // the account this build belongs to, a key of `accounts`
  std::map<std::string, PromoAccount, std::less<>> accounts;
  PromoLinks links;

  // The root of one server; empty when it is not configured.
  const std::string& root(bool global) const {
    return global ? global_server_root : regional_server_root;
  }
  // The build's account; nullptr when `account` names none (logged when read).
  const PromoAccount* own_account() const;
  // Points both servers and the geo-IP lookup at `root` (a "/" is added when missing).
  void use_server(std::string root);
};

// The settings of this game, read from the content folder on first use (a missing or broken
// file is logged and leaves empty settings: nothing is downloaded, no link is opened). Tests
// may change the returned settings before the promotion components start.
PromoConfig& promo_config(engine::Engine& engine);

}  // namespace game
