#pragma once
// What the game asks of the application around it: open a web or store address, quit, which
// kind of platform it runs on, whether this is a development build, the application's
// identifier (config/app.json, "application_id") and whether it keeps running in the
// background.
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
};

class Application : public EngineSystem {
 public:
  // The schemes that may be opened: web pages and the two app stores' own links.
  static constexpr std::string_view kOpenableSchemes[] = {"http", "https", "market", "itms-apps"};

  // `opener` null: addresses are recorded and logged but nothing is launched (headless runs).
  Application(Engine& engine, ApplicationSettings settings, UrlOpener opener);

  // Opens `url` when its scheme is one of kOpenableSchemes; any other address is refused and
  // logged. Returns whether it was handed to the system.
  bool open_url(std::string_view url);
  // Every address handed to the opener (or that would have been, without one), in order.
  const std::vector<std::string>& opened_urls() const { return opened_urls_; }

  void quit();
  bool quit_requested() const { return quit_requested_; }

  PlatformKind platform_kind() const { return settings_.kind; }
  bool is_development_build() const { return settings_.development_build; }
  const std::string& application_id() const { return settings_.application_id; }
  bool run_in_background() const { return settings_.run_in_background; }
  void set_run_in_background(bool on) { settings_.run_in_background = on; }

  // Whether `url` has an openable scheme and is well formed (no spaces or control characters,
  // a host after "//" for web addresses).
  static bool is_openable_url(std::string_view url);

 private:
  Engine& engine_;
  ApplicationSettings settings_;
  UrlOpener opener_;
  std::vector<std::string> opened_urls_;
  bool quit_requested_ = false;
};

// The settings of this run: the development flag of the engine (--dev), the platform kind that
// follows from it (kDevelopment or kDesktop), and "application_id" and "run_in_background" from
// the content folder's config/app.json when it has them.
ApplicationSettings application_settings(Engine& engine);

// The system's own opener (the desktop's browser or store handler).
UrlOpener system_url_opener();

// The engine's application services; when none were installed (see install_platform) a set
// that launches nothing is added on first use.
Application& application(Engine& engine);

}  // namespace engine
