#pragma once
// An advert mediation service without networks, for desktop and headless runs: which formats
// "load", how long loading takes, whether rewarded videos complete and whether the network
// fails all come from assets/config/ads.json, so every branch of the game's advert logic can
// be tried. It never blocks: loads are timers on the real-time clock, advanced each frame.
//
// Nothing is drawn here. What would be on screen is kept in overlay(): a full-screen card
// (interstitial or rewarded video) and a banner strip with its position and size. The UI layer
// draws it and calls close() from the card's close button; until then the card stays, as a
// real advert would. `on_overlay_changed` tells the UI when to look again.

#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "engine/data/json.h"
#include "engine/platform/ad_mediation.h"

namespace engine {

struct LocalAdsConfig {
  struct Format {
    bool available = true;      // false: this format never loads
    double load_seconds = 1.0;  // real seconds from request to ready
  };
  Format interstitial;
  Format rewarded;
  Format banner;
  bool rewarded_completes = true;  // a closed video counts as watched to the end
  bool network_fails = false;      // every load fails (then retries), so nothing is ever ready
  std::string network_name = "local";

  static LocalAdsConfig from_json(const Json& json, Logger& log);
};

enum class AdCard { kNone, kInterstitial, kRewardedVideo };

struct AdBannerStrip {
  bool visible = false;
  BannerPosition position = BannerPosition::kBottom;
  BannerSize size = BannerSize::kSmart;
  BannerDimensions dimensions{0, 50};
};

struct AdOverlay {
  AdCard card = AdCard::kNone;
  std::string network;        // whose advert the card shows
  bool personalised = false;  // the user accepted personalised adverts
  AdBannerStrip banner;
};

class LocalAdMediation final : public AdMediation, public EngineSystem {
 public:
  // Real-time seconds; install_online binds it to the engine's real-time clock.
  using Now = std::function<double()>;
  // Whether the device is online (the web layer's reachability).
  using Online = std::function<bool()>;

  LocalAdMediation(LocalAdsConfig config, IntStore consent_store, Now now, Online online);

  void initialise() override;
  bool initialised() const override { return initialised_; }
  void show_interstitial(std::string_view network = {}, InterstitialDone done = {}) override;
  bool rewarded_ready() const override;
  void show_rewarded(RewardedDone done) override;
  void show_banner(BannerPosition position, BannerSize size) override;
  void hide_banners() override;
  bool banner_on_screen() const override { return overlay_.banner.visible; }
  bool banner_loading() const override { return banner_.state == LoadState::kLoading; }

  // Finishes the loads that are due; called from begin_frame.
  void update();
  void begin_frame() override { update(); }

  const AdOverlay& overlay() const { return overlay_; }
  // The card's close button: ends the interstitial or video on screen, calling its completion.
  void close();
  Event<> on_overlay_changed;

  const LocalAdsConfig& config() const { return config_; }

 private:
  enum class LoadState { kIdle, kLoading, kReady };
  struct Loader {
    LoadState state = LoadState::kIdle;
    double due = 0;
  };

  void start_load(Loader& loader, const LocalAdsConfig::Format& format);
  // For a load that is due: true when it succeeded (the loader is then ready).
  bool finish_if_due(Loader& loader, AdFormat kind);
  void show_card(AdCard card);
  bool refuse_before_initialise(std::string_view what);

  LocalAdsConfig config_;
  Now now_;
  Online online_;
  bool initialised_ = false;
  Loader interstitial_, rewarded_, banner_;
  AdBannerStrip requested_banner_;
  AdOverlay overlay_;
  InterstitialDone interstitial_done_;
  RewardedDone rewarded_done_;
};

}  // namespace engine
