#pragma once
// BannerHandlerScript: on a panel, decides the promotional banner (custom_banner_timer) each
// time the panel shows: hidden while this panel is up (`hideOnThisPanel`), where the strip
// would cover the panel's own buttons, or started otherwise. Without a banner set it looks for
// the object tagged "custom_banner_timer", and says in the log what it could not find.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace game {

class custom_banner_timer;

class BannerHandlerScript : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "BannerHandlerScript";
  static void bind(engine::TypeBuilder<BannerHandlerScript>& type);

  void on_enable() override { SendBannerCall(); }

  // Hides or starts the promotional banner for this panel.
  void SendBannerCall();

  bool hideOnThisPanel = false;
  engine::Ref<custom_banner_timer> banner_script;

 private:
  custom_banner_timer* Banner();
};

void register_banner_handler_script_types(engine::TypeRegistry& registry);

}  // namespace game
