#pragma once
// The start-up loading bar: fills over `timeToLoad` seconds whatever the real load does, then
// tells the loader to let the main menu in, so the title is always seen for the same time and
// a slow load simply waits at the end.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace game {

class preloadingscene;

class fake_loading : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "fake_loading";
  static void bind(engine::TypeBuilder<fake_loading>& type);

  void on_enable() override;
  void update() override;

  float timeToLoad = 5;  // the bar's duration when enabled, then the time it has run
  float originalTime = 0;
  engine::Ref<engine::UiImage> buttonToLoad;
  engine::Ref<engine::UiText> PercentageText;
  bool canRun = true;
  engine::Ref<preloadingscene> preloadingscene_script;
};

void register_fake_loading_types(engine::TypeRegistry& registry);

}  // namespace game
