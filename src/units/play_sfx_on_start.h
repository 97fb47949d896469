#pragma once
// Plays a named sound where its object is, once, when the object starts (an explosion, a
// dropped prop); the sound stays with the object.

#include <string>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace game {

class PlaySFXOnStart : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "PlaySFXOnStart";
  static void bind(engine::TypeBuilder<PlaySFXOnStart>& type);

  std::string sfx;

  void start() override;
};

}  // namespace game
