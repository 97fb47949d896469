/*
 * Simulates advert loading and display with timers in place of a network. initialise() starts the
 * interstitial and rewarded loads, update() makes those that are due ready or starts them again,
 * and showing an advert spends it and puts its card in the overlay. The card stays until close(),
 * which starts the next load and then runs the caller's completion. Banners load only on request,
 * and can be up together with a card.
 */
#include "engine/platform/local_ad_mediation.h"

#include <algorithm>

#include "engine/platform/online_config.h"

namespace engine {

namespace {

// Absent keys keep the values passed in. A negative load time becomes 0, so -2 means due at once.
LocalAdsConfig::Format read_format(const ConfigReader& r, LocalAdsConfig::Format f) {
  r.read("available", f.available);
  r.read("load_seconds", f.load_seconds);
  f.load_seconds = std::max(0.0, f.load_seconds);
  return f;
}

}  // namespace

LocalAdsConfig LocalAdsConfig::from_json(const Json& json, Logger& log) {
  LocalAdsConfig c;
  const ConfigReader r(json, "config/ads.json", log);
  c.interstitial = read_format(r.child("interstitial"), c.interstitial);
  c.rewarded = read_format(r.child("rewarded"), c.rewarded);
  c.banner = read_format(r.child("banner"), c.banner);
  r.child("rewarded").read("completes", c.rewarded_completes);
  r.read("network_fails", c.network_fails);
  r.read("network_name", c.network_name);
  return c;
}

LocalAdMediation::LocalAdMediation(LocalAdsConfig config, IntStore consent_store, Now now,
                                   Online online)
    : AdMediation(std::move(consent_store)),
      config_(std::move(config)),
      now_(std::move(now)),
      online_(std::move(online)) {
  // Without a clock, time stands at 0: a load of 0 seconds still comes due, one of 1 second never
  // does.
  if (!now_) now_ = [] { return 0.0; };
  if (!online_) online_ = [] { return false; };
}

void LocalAdMediation::initialise() {
  if (initialised_) return;
  initialised_ = true;
  overlay_.personalised = consent() == Consent::kAccept;
  start_load(interstitial_, config_.interstitial);
  start_load(rewarded_, config_.rewarded);
  Logger::current().info("ads: local mediation initialised (network \"" + config_.network_name +
                         "\")");
}

void LocalAdMediation::start_load(Loader& loader, const LocalAdsConfig::Format& format) {
  if (!format.available) {
    loader.state = LoadState::kIdle;
    return;
  }
  loader.state = LoadState::kLoading;
  loader.due = now_() + format.load_seconds;
}

// A configured failure leaves the state at kLoading, so the caller has to restart or reset the
// loader; otherwise it stays due on later calls.
bool LocalAdMediation::finish_if_due(Loader& loader, AdFormat kind) {
  if (loader.state != LoadState::kLoading || now_() < loader.due) return false;
  if (config_.network_fails) {
    Logger::current().once(LogLevel::kInfo, std::string("ads: ") + ad_format_name(kind) +
                                                " failed to load (network failure configured)");
    return false;
  }
  loader.state = LoadState::kReady;
  return true;
}

void LocalAdMediation::update() {
  if (!initialised_) return;
  for (auto [loader, format, kind] :
       {std::tuple{&interstitial_, &config_.interstitial, AdFormat::kInterstitial},
        std::tuple{&rewarded_, &config_.rewarded, AdFormat::kRewardedVideo}}) {
    const bool due = loader->state == LoadState::kLoading && now_() >= loader->due;
    // The retry is timed from now, not from the old due time: with a 1 second load due at 5.0 and
    // seen at 5.02, the next try is due at 6.02.
    if (due && !finish_if_due(*loader, kind)) start_load(*loader, *format);  // tried again
  }
  if (banner_.state == LoadState::kLoading && now_() >= banner_.due) {
    const bool loaded = finish_if_due(banner_, AdFormat::kBanner);
    // Unlike the other two formats, a failed banner is not retried; it takes another show_banner()
    // call.
    banner_.state = LoadState::kIdle;  // the request is over either way
    if (loaded) {
      overlay_.banner = requested_banner_;
      overlay_.banner.visible = true;
      on_ad_shown.invoke(AdFormat::kBanner, config_.network_name);
      on_overlay_changed.invoke();
    }
  }
}

bool LocalAdMediation::refuse_before_initialise(std::string_view what) {
  if (initialised_) return false;
  Logger::current().once(LogLevel::kWarning,
                         "ads: " + std::string(what) + " asked for before initialise(); ignored");
  return true;
}

// Shows the advert only when one is ready and `network` is empty or the configured name. Otherwise
// listeners of on_custom_interstitial get their turn if the device is online, and `done` then
// receives false. A call before initialise() or with a card already up gets false without that
// event.
void LocalAdMediation::show_interstitial(std::string_view network, InterstitialDone done) {
  if (refuse_before_initialise("an interstitial") || overlay_.card != AdCard::kNone) {
    if (done) done(false);
    return;
  }
  const bool ours = network.empty() || network == config_.network_name;
  const bool ready = ours && interstitial_.state == LoadState::kReady;
  if (ready) {
    // Stored before the card is announced, so that a listener calling close() at once finds the
    // completion to run.
    interstitial_done_ = std::move(done);
    show_card(AdCard::kInterstitial);
    on_ad_shown.invoke(AdFormat::kInterstitial, config_.network_name);
    return;
  }
  if (online_()) on_custom_interstitial.invoke();
  if (done) done(false);
}

bool LocalAdMediation::rewarded_ready() const {
  return initialised_ && rewarded_.state == LoadState::kReady;
}

void LocalAdMediation::show_rewarded(RewardedDone done) {
  if (refuse_before_initialise("a rewarded video") || !rewarded_ready() ||
      overlay_.card != AdCard::kNone) {
    if (done) done(RewardedResult{false, config_.network_name});
    return;
  }
  rewarded_done_ = std::move(done);
  show_card(AdCard::kRewardedVideo);
  on_ad_shown.invoke(AdFormat::kRewardedVideo, config_.network_name);
}

void LocalAdMediation::show_card(AdCard card) {
  Loader& used = card == AdCard::kInterstitial ? interstitial_ : rewarded_;
  used.state = LoadState::kIdle;
  overlay_.card = card;
  overlay_.network = config_.network_name;
  // Read again for each card, as consent may have changed since initialise().
  overlay_.personalised = consent() == Consent::kAccept;
  on_overlay_changed.invoke();
}

// The card and the stored completion are cleared before any callback runs, so a completion can ask
// for another advert without meeting the old card. The format just closed is not ready at that
// point: even a load of 0 seconds waits for the next update().
void LocalAdMediation::close() {
  const AdCard card = overlay_.card;
  if (card == AdCard::kNone) return;
  overlay_.card = AdCard::kNone;
  overlay_.network.clear();
  // The next advert of that format starts loading as the last one closes.
  if (card == AdCard::kInterstitial) {
    start_load(interstitial_, config_.interstitial);
    auto done = std::move(interstitial_done_);
    interstitial_done_ = {};
    on_overlay_changed.invoke();
    if (done) done(true);
  } else {
    start_load(rewarded_, config_.rewarded);
    auto done = std::move(rewarded_done_);
    rewarded_done_ = {};
    on_overlay_changed.invoke();
    if (done) done(RewardedResult{config_.rewarded_completes, config_.network_name});
  }
}

void LocalAdMediation::show_banner(BannerPosition position, BannerSize size) {
  if (refuse_before_initialise("a banner")) return;
  // Saved even while a load is under way, so the last request wins: kBottom, then kTop before the
  // load ends, appears at the top without restarting the timer.
  requested_banner_.position = position;
  requested_banner_.size = size;
  requested_banner_.dimensions = banner_dimensions(size);
  if (overlay_.banner.visible) {
    // Already up: move it to where it is now wanted.
    overlay_.banner = requested_banner_;
    // requested_banner_ never has `visible` set, so the copy has just cleared the flag.
    overlay_.banner.visible = true;
    on_overlay_changed.invoke();
    return;
  }
  if (banner_.state == LoadState::kLoading) return;
  if (!config_.banner.available) return;
  start_load(banner_, config_.banner);
}

void LocalAdMediation::hide_banners() {
  // Also cancels a load under way: update() no longer finds it due, so the banner cannot pop up
  // after being hidden.
  banner_.state = LoadState::kIdle;
  if (!overlay_.banner.visible) return;
  overlay_.banner.visible = false;
  on_overlay_changed.invoke();
}

}  // namespace engine
