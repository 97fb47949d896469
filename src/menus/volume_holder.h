#pragma once
// GameManager1: the settings holder of a scene. When it is created it makes sure both volumes
// are stored (0.5 on a first start) and sets the class-wide effect volume (sound_volume_statics.h)
// from the stored sound volume, so a scene opened on its own, without the start-up scene,
// still plays its effects at the player's volume.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace game {

class GameManager1 : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "GameManager1";
  static void bind(engine::TypeBuilder<GameManager1>& type);

  static constexpr float kFirstVolume = 0.5f;

  void awake() override;
};

void register_volume_holder_types(engine::TypeRegistry& registry);

}  // namespace game
