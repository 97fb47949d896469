#pragma once
// The advert mediation service as the game sees it: consent, interstitials, rewarded videos,
// banners, and the notification that the service fell back to the publisher's own
// interstitial. A phone build plugs a real mediation SDK in behind this interface; desktop and
// headless builds use LocalAdMediation.
//
// Interstitial decision, which the game relies on: when a network interstitial is ready, or
// the device is offline, the network's interstitial is shown if one is available (otherwise
// nothing happens); when online with none ready, `on_custom_interstitial` is raised instead so
// the game shows its own promotion.
//
// Consent is kept in the IntStore given at construction under "UserConsent" (the general
// advertising consent) and "CcpaConsent" (the Californian opt-out), as 0 unset, 1 accepted,
// 2 denied.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/platform/int_store.h"

namespace engine {

enum class Consent { kUnset = 0, kAccept = 1, kDeny = 2 };

enum class BannerPosition {
  kTop,
  kBottom,
  kTopLeft,
  kTopRight,
  kBottomLeft,
  kBottomRight,
  kCenter
};

// Sizes in density-independent pixels; kSmart spans the screen's width.
enum class BannerSize { kBanner, kLargeBanner, kMediumRectangle, kSmart };
struct BannerDimensions {
  int width_dp;  // 0: the screen's full width
  int height_dp;
};
BannerDimensions banner_dimensions(BannerSize size);

enum class AdFormat { kInterstitial, kRewardedVideo, kBanner };
const char* ad_format_name(AdFormat format);

struct RewardedResult {
  bool completed = false;  // only a completed video earns its reward
  std::string network;
};

class AdMediation {
 public:
  static constexpr std::string_view kUserConsentKey = "UserConsent";
  static constexpr std::string_view kCcpaConsentKey = "CcpaConsent";

  // Called with true when an interstitial was shown and has been closed, false when none was.
  using InterstitialDone = std::function<void(bool shown)>;
  using RewardedDone = std::function<void(const RewardedResult&)>;

  explicit AdMediation(IntStore consent_store);
  virtual ~AdMediation() = default;
  AdMediation(const AdMediation&) = delete;
  AdMediation& operator=(const AdMediation&) = delete;

  virtual void initialise() = 0;
  virtual bool initialised() const = 0;

  // Consent; stored at once.
  void set_consent(bool granted);
  Consent consent() const;
  bool consent_recorded() const { return consent() != Consent::kUnset; }
  void set_ccpa_consent(bool granted);
  Consent ccpa_consent() const;

  // `network` empty: the mediation chooses; otherwise only that network's advert is wanted.
  virtual void show_interstitial(std::string_view network = {}, InterstitialDone done = {}) = 0;
  virtual bool rewarded_ready() const = 0;
  // `done` is called once: when the video closes, or at once when none could be shown.
  virtual void show_rewarded(RewardedDone done) = 0;
  virtual void show_banner(BannerPosition position, BannerSize size) = 0;
  virtual void hide_banners() = 0;
  virtual bool banner_on_screen() const = 0;
  virtual bool banner_loading() const = 0;

  // The fall-back to the publisher's own interstitial.
  Event<> on_custom_interstitial;
  // Each network advert put on screen (format, network), e.g. for advert counters.
  Event<AdFormat, const std::string&> on_ad_shown;

 private:
  Consent read_consent(std::string_view key) const;

  IntStore store_;
};

}  // namespace engine
