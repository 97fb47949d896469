#pragma once
// fade: cross-fades the legacy clip player on its object to one named clip, for screens that
// fade by an authored animation rather than by an image.

#include <string>
#include <string_view>

#include "engine/anim/clip_player.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace game {

class fade : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "fade";
  static void bind(engine::TypeBuilder<fade>& type);

  void start() override;
  void fade_in();

  engine::Ref<engine::ClipPlayer> anim;  // found on the same object at start
  std::string anim_name;
};

}  // namespace game
