#include "engine/platform/application.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/data/asset_library.h"

namespace engine {

namespace {

std::string lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// The scheme of `url` ("https" of "https://..."), empty when it has none.
std::string scheme_of(std::string_view url) {
  const size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return {};
  const std::string_view scheme = url.substr(0, colon);
  if (!std::isalpha(static_cast<unsigned char>(scheme[0]))) return {};
  const bool valid = std::all_of(scheme.begin(), scheme.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '+' || c == '-' || c == '.';
  });
  return valid ? lower(scheme) : std::string();
}

}  // namespace

Application::Application(Engine& engine, ApplicationSettings settings, UrlOpener opener)
    : engine_(engine), settings_(std::move(settings)), opener_(std::move(opener)) {}

namespace {

// The host of an https address ("store.example.com" of "https://store.example.com:443/x"),
// lower case; empty when the authority is missing or carries a user name.
std::string https_host(std::string_view rest) {
  if (rest.size() < 3 || rest.substr(0, 2) != "//") return {};
  const std::string_view after = rest.substr(2);
  const std::string_view authority = after.substr(0, after.find_first_of("/?#"));
  // "https://store.example.com@evil.example/" names evil.example: refuse user names outright.
  if (authority.find('@') != std::string_view::npos ||
      authority.find('\\') != std::string_view::npos)
    return {};
  return lower(authority.substr(0, authority.find(':')));
}

// An address as the log shows it: control bytes as \xNN, at most 200 bytes, so that a
// downloaded link cannot break or flood the log.
std::string printable(std::string_view url) {
  constexpr size_t kMost = 200;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : url.substr(0, kMost)) {
    if (c < 0x20 || c == 0x7f) {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  if (url.size() > kMost) out += "...";
  return out;
}

}  // namespace

bool Application::allows_url(std::string_view url) const {
  const bool printable = std::all_of(url.begin(), url.end(), [](unsigned char c) {
    return c > 0x20 && c != 0x7f;  // bytes of UTF-8 sequences (>= 0x80) are fine
  });
  if (url.empty() || !printable) return false;
  const std::string scheme = scheme_of(url);
  const std::string_view rest = url.substr(scheme.size() + 1);
  if (scheme == "https") {
    const std::string host = https_host(rest);
    const auto& hosts = settings_.open_url_hosts;
    return !host.empty() && std::find(hosts.begin(), hosts.end(), host) != hosts.end();
  }
  const bool store = std::find(std::begin(kStoreSchemes), std::end(kStoreSchemes), scheme) !=
                     std::end(kStoreSchemes);
  return store && settings_.kind == PlatformKind::kPhone && !rest.empty();
}

void Application::note_refused_url(std::string_view who, std::string_view url) {
  if (std::find(refused_urls_.begin(), refused_urls_.end(), url) != refused_urls_.end()) return;
  refused_urls_.emplace_back(url);
  engine_.log().warning(std::string(who) + ": refused '" + printable(url) +
                        "': only https addresses to the hosts in config/app.json "
                        "(open_url_hosts) are opened");
}

bool Application::open_url(std::string_view url) {
  if (!allows_url(url)) {
    note_refused_url("open_url", url);
    return false;
  }
  opened_urls_.emplace_back(url);
  if (!opener_) {
    engine_.log().info("open_url: " + std::string(url) + " (not launched: no system opener)");
    return true;
  }
  if (!opener_(std::string(url))) {
    engine_.log().error("open_url: the system could not open " + std::string(url));
    return false;
  }
  engine_.log().info("open_url: " + std::string(url));
  return true;
}

void Application::quit() {
  if (!quit_requested_) engine_.log().info("quit requested");
  quit_requested_ = true;
}

ApplicationSettings application_settings(Engine& engine) {
  ApplicationSettings defaults;
  defaults.development_build = engine.log().development();
  defaults.kind = defaults.development_build ? PlatformKind::kDevelopment : PlatformKind::kDesktop;
  if (!engine.assets()) return defaults;
  const auto text = read_file_text(engine.assets()->root() / "config/app.json", FileKind::kConfig);
  if (!text) return defaults;
  try {
    const auto doc = nlohmann::json::parse(*text, nullptr, true, true);
    if (auto it = doc.find("application_id"); it != doc.end() && it->is_string()) {
      defaults.application_id = it->get<std::string>();
    }
    if (auto it = doc.find("run_in_background"); it != doc.end() && it->is_boolean()) {
      defaults.run_in_background = it->get<bool>();
    }
    if (auto it = doc.find("open_url_hosts"); it != doc.end() && it->is_array()) {
      for (const auto& host : *it) {
        if (host.is_string() && !host.get<std::string>().empty())
          defaults.open_url_hosts.push_back(lower(host.get<std::string>()));
        else
          engine.log().error(
              "config/app.json:/open_url_hosts: an entry is not a host name; "
              "it is left out");
      }
    }
  } catch (const nlohmann::json::exception& e) {
    engine.log().error(std::string("config/app.json: ") + e.what() +
                       "; keeping the default application settings");
  }
  return defaults;
}

UrlOpener system_url_opener() {
  return [](const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    Logger::current().error(std::string("SDL_OpenURL: ") + SDL_GetError());
    return false;
  };
}

Application& application(Engine& engine) {
  if (auto* existing = engine.system<Application>()) return *existing;
  return engine.add_system(
      std::make_unique<Application>(engine, application_settings(engine), UrlOpener{}));
}

}  // namespace engine
