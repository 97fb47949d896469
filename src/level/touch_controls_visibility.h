#pragma once
// TouchControlsVisibility, on the level's on-screen control sets: on a desktop the stick and
// the fight buttons step aside while the keyboard or a gamepad drives the fighter, and come
// back with the first touch (or click), which only brings them back. The stored preference
// "keep_touch_controls" at 1 keeps them on screen. Only their drawing is switched: the objects
// stay as the level flow sets them.

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace engine {
class UiGraphic;
}

namespace game {

class TouchControlsVisibility : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "TouchControlsVisibility";
  static void bind(engine::TypeBuilder<TouchControlsVisibility>& type);

  // How far a stick must lean, or a trigger press, to count as the gamepad playing.
  float gamepadDeadZone = 0.3f;

  void update() override;
  void on_disable() override { Show(); }

  bool hidden() const { return hidden_; }

 private:
  bool KeysOrGamepadPlaying() const;
  void Hide();
  void Show();

  bool hidden_ = false;
  std::vector<engine::Ref<engine::UiGraphic>> hidden_graphics_;
};

void register_touch_controls_visibility_types(engine::TypeRegistry& registry);

}  // namespace game
