/*
 * Reads the promotion settings once per engine and hands out the same object from then on.
 * promo_config triggers read_config on the first call, which takes the servers, the build's own
 * account and the links from the file, then lets the environment variable replace the servers.
 * Callers get a reference to the stored settings, so a change made by one is seen by the others.
 */
#include "promo/promo_config.h"

#include <cstdlib>

#include "engine/core/engine.h"
#include "engine/platform/online_config.h"

namespace game {

namespace {

struct PromoConfigStatics {
  bool loaded = false;
  PromoConfig config;
};

void read_links(const engine::ConfigReader& r, PromoLinks& l) {
  r.read("plate_form", l.plate_form);
  r.read("android_app_link", l.android_app_link);
  r.read("android_more_games", l.android_more_games);
  r.read("amazon_app_link", l.amazon_app_link);
  r.read("amazon_more_games", l.amazon_more_games);
  r.read("ios_rate_app", l.ios_rate_app);
  r.read("ios_more_app", l.ios_more_app);
  r.read("more_games_link1", l.more_games_link1);
  r.read("privacy_link", l.privacy_link);
  r.read("fb_link", l.fb_link);
  r.read("ad_network_privacy_link", l.ad_network_privacy_link);
}

PromoConfig read_config(engine::Engine& engine) {
  PromoConfig c;
  const engine::ConfigFile file(engine.assets(), PromoConfig::kFile, engine.log());
  const engine::ConfigReader r = file.reader();
  r.read("regional_server_root", c.regional_server_root);
  r.read("global_server_root", c.global_server_root);
  r.read("geoip_url", c.geoip_url);
  r.read("account", c.account);
  // Only the account the build names is read, so the accounts map holds at most one entry after
  // loading.
  if (!c.account.empty()) {
    const engine::ConfigReader a = r.child("accounts").child(c.account);
    PromoAccount account;
    std::string server = "global";
    a.read("code", account.code);
    a.read("server", server);
    // Any value other than "regional" counts as global, a misspelled one included.
    account.global = server != "regional";
    if (account.code.empty())
      engine.log().error(std::string(PromoConfig::kFile) + ":/accounts/" + c.account +
                         ": the build's account has no code; analytics events go unprefixed");
    c.accounts.emplace(c.account, account);
  }
  read_links(r.child("links"), c.links);
  // Applied after the file, so that it wins over the file's server roots. A variable that is set
  // but empty is ignored.
  if (const char* server = std::getenv(PromoConfig::kServerVariable.data()); server && *server) {
    c.use_server(server);
    engine.log().info("promotion: using the server " + c.global_server_root + " (" +
                      std::string(PromoConfig::kServerVariable) + ")");
  }
  return c;
}

}  // namespace

const PromoAccount* PromoConfig::own_account() const {
  auto it = accounts.find(account);
  return it == accounts.end() ? nullptr : &it->second;
}

// Callers append paths directly to a root, hence the closing slash: "host" becomes "host/" and the
// geo-IP address "host/geoip.json". An empty root changes nothing.
void PromoConfig::use_server(std::string root) {
  if (root.empty()) return;
  if (root.back() != '/') root.push_back('/');
  regional_server_root = root;
  global_server_root = root;
  geoip_url = root + "geoip.json";
}

PromoConfig& promo_config(engine::Engine& engine) {
  auto& s = engine.statics<PromoConfigStatics>();
  if (!s.loaded) {
    s.config = read_config(engine);
    s.loaded = true;
  }
  return s.config;
}

}  // namespace game
