#pragma once
// The banner at the bottom of menus and pause screens. One manager, kept across scenes, asks
// the advert service for a network banner and shows the publisher's own banner meanwhile,
// hiding it again once a network banner is on screen. Asking twice while a banner shows or
// loads asks once.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"

namespace game {

class BannerManager;

// Class-wide: the manager, its object, and the notifications the publisher's own banner
// follows while it is enabled.
struct BannerManagerStatics {
  engine::Ref<BannerManager> instance;
  engine::ObjectRef go;
  engine::Event<> On_Show_Custom_Banner;
  engine::Event<> On_Hide_Custom_Banner;
};

class BannerManager : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "BannerManager";
  static constexpr std::string_view kObjectName = "Banner Manager";
  static void bind(engine::TypeBuilder<BannerManager>& type);

  // The manager, created (and kept across scenes) on first use.
  static BannerManager& Instance(engine::Engine& engine);
  static BannerManagerStatics& Statics(engine::Engine& engine);

  void Show_Banner();
  void Hide_Banner();
  void TurnCustomBannerOn();
  void TurnCustomBannerOff();

 private:
  engine::Routine WatchForNetworkBanner();
};

// The interstitial requests the menus and the HUD make: the date-gated one waits for the
// release date (ReadDateStatics), the other asks at once. An empty `network` lets the
// mediation choose.
void ShowInterstitial(engine::Engine& engine, std::string_view network, bool date_gated);

}  // namespace game
