#include "engine/platform/ad_mediation.h"

#include <string>

#include "engine/core/log.h"

namespace engine {

BannerDimensions banner_dimensions(BannerSize size) {
  switch (size) {
    case BannerSize::kBanner:
      return {320, 50};
    case BannerSize::kLargeBanner:
      return {320, 100};
    case BannerSize::kMediumRectangle:
      return {300, 250};
    case BannerSize::kSmart:
      return {0, 50};
  }
  return {320, 50};
}

const char* ad_format_name(AdFormat format) {
  switch (format) {
    case AdFormat::kInterstitial:
      return "interstitial";
    case AdFormat::kRewardedVideo:
      return "rewarded video";
    case AdFormat::kBanner:
      return "banner";
  }
  return "advert";
}

AdMediation::AdMediation(IntStore consent_store) : store_(std::move(consent_store)) {
  if (!store_.get || !store_.set) {
    Logger::current().warning("ads: no consent store given; consent is kept in memory only");
    store_ = IntStore::in_memory();
  }
}

void AdMediation::set_consent(bool granted) {
  store_.set(kUserConsentKey, static_cast<int>(granted ? Consent::kAccept : Consent::kDeny));
}

Consent AdMediation::consent() const {
  return read_consent(kUserConsentKey);
}

void AdMediation::set_ccpa_consent(bool granted) {
  store_.set(kCcpaConsentKey, static_cast<int>(granted ? Consent::kAccept : Consent::kDeny));
}

Consent AdMediation::ccpa_consent() const {
  return read_consent(kCcpaConsentKey);
}

Consent AdMediation::read_consent(std::string_view key) const {
  const int value = store_.get(key, 0);
  if (value == 1) return Consent::kAccept;
  if (value == 2) return Consent::kDeny;
  if (value != 0) {
    Logger::current().once(LogLevel::kWarning, "ads: stored " + std::string(key) + " = " +
                                                   std::to_string(value) +
                                                   " is not a consent value; read as unset");
  }
  return Consent::kUnset;
}

}  // namespace engine
