#pragma once
// What the game asks of the application around it: open a web or store address, quit, which
// kind of platform it runs on, whether this is a development build, the application's
// identifier (config/app.json, "application_id") and whether it keeps running in the
// background.
//
// Every address the game opens goes through open_url, which is the one gate to the outside:
// only https to a host listed in config/app.json ("open_url_hosts"), and on a phone also the
// stores' own schemes (market:, itms-apps:). Downloaded links are checked with allows_url
// before they are kept.
//
// Game code reaches it with `engine::application(engine)`. The app loop reads quit_requested()
// after each frame and stops when it is set.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"

namespace engine {

// Desktop and phone builds, or a development run (--dev) with its checks and debug log.
enum class PlatformKind { kDesktop, kPhone, kDevelopment };

// Hands an address to the system (the browser, the store); false when that failed.
using UrlOpener = std::function<bool(const std::string& url)>;

struct ApplicationSettings {
  PlatformKind kind = PlatformKind::kDesktop;
  bool development_build = false;
  std::string application_id;
  bool run_in_background = false;
  // Hosts that https addresses may name (lower case, exact match); none: nothing web opens.
  std::vector<std::string> open_url_hosts;
};

class Application : public EngineSystem {
 public:
  // The stores' own schemes, opened on phones only (a desktop has no store to hand them to).
  static constexpr std::string_view kStoreSchemes[] = {"market", "itms-apps"};

  // `opener` null: addresses are recorded and logged but nothing is launched (headless runs).
  Application(Engine& engine, ApplicationSettings settings, UrlOpener opener);

  // Opens `url` when allows_url says so; any other address is refused and logged (once per
  // address). Returns whether it was handed to the system.
  bool open_url(std::string_view url);
  // Whether open_url would open `url`: well formed (no spaces or control characters), https to
  // a listed host (no user name, any port), or a store scheme on a phone.
  bool allows_url(std::string_view url) const;
  // Logs, once per address, that `url` was refused and why; `who` names the caller.
  void note_refused_url(std::string_view who, std::string_view url);
  const std::vector<std::string>& open_url_hosts() const { return settings_.open_url_hosts; }
  // Every address handed to the opener (or that would have been, without one), in order.
  const std::vector<std::string>& opened_urls() const { return opened_urls_; }

  void quit();
  bool quit_requested() const { return quit_requested_; }

  PlatformKind platform_kind() const { return settings_.kind; }
  bool is_development_build() const { return settings_.development_build; }
  const std::string& application_id() const { return settings_.application_id; }
  bool run_in_background() const { return settings_.run_in_background; }
  void set_run_in_background(bool on) { settings_.run_in_background = on; }

 private:
  Engine& engine_;
  ApplicationSettings settings_;
  UrlOpener opener_;
  std::vector<std::string> opened_urls_;
  std::vector<std::string> refused_urls_;  // logged already
  bool quit_requested_ = false;
};

// The settings of this run: the development flag of the engine (--dev), the platform kind that
// follows from it (kDevelopment or kDesktop), and "application_id", "run_in_background" and
// "open_url_hosts" from the content folder's config/app.json when it has them.
ApplicationSettings application_settings(Engine& engine);

// The system's own opener (the desktop's browser or store handler).
UrlOpener system_url_opener();

// The engine's application services; when none were installed (see install_platform) a set
// that launches nothing is added on first use.
Application& application(Engine& engine);

}  // namespace engine
