#pragma once
// The loading panel of the menu and level scenes: loads the target scene in the background and
// fills its bars with the progress. A finished load lingers at "99%" for 15 frames before the
// switch, so even a quick load is seen to finish. A scene that cannot be loaded gives the
// panel back: the current scene keeps running.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace game {

class loading_text : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "loading_text";
  static void bind(engine::TypeBuilder<loading_text>& type);

  static constexpr int kHoldFrames = 15;

  void on_enable() override;

  // Loads `scene_name`.
  void start_loading(std::string scene_name);
  // Loads the running scene again (a restart).
  void start_loading_loaded();
  void onlick_next_pressed();

  std::vector<engine::ObjectRef> objs;  // hidden while the panel shows
  engine::Ref<engine::UiText> percentage_loaded;
  engine::Ref<engine::UiImage> loading_bar;
  engine::Ref<engine::UiImage> loading_bar_bg;
  bool loaded = false;
  int counter = 0;
  bool next_pressed = false;

 private:
  engine::Routine Load(std::string scene_name);
  void ShowProgress(float fill, const std::string& text);
  void GiveBack(const std::string& why);
};

void register_loading_text_types(engine::TypeRegistry& registry);

}  // namespace game
