#include "player/button_shortcut.h"

#include "engine/core/engine.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_system.h"
#include "player/input_manager.h"

namespace game {

void ButtonShortcut::bind(engine::TypeBuilder<ButtonShortcut>& type) {
  type.field("action", &ButtonShortcut::action, "the input action that presses the button")
      .field("blocker", &ButtonShortcut::blocker,
             "an overlay that blocks it while it takes touches");
}

void ButtonShortcut::on_enable() {
  subscription_ = InputManager::events(engine()).onInputEvent.subscribe(
      *this, [this](const std::string& pressed, BUTTONSTATE state) {
        if (state == BUTTONSTATE::PRESS && pressed == action) Press();
      });
}

void ButtonShortcut::on_disable() {
  InputManager::events(engine()).onInputEvent.unsubscribe(subscription_);
}

void ButtonShortcut::Press() {
  if (const engine::UiImage* overlay = blocker.get();
      overlay && overlay->is_active_and_enabled() && overlay->raycast_target) {
    return;
  }
  // Only what a finger could press: the pad's d-pad also walks the pause and store panels,
  // and pressing there must not spend a power under them.
  const engine::UiSystem* ui = engine().system<engine::UiSystem>();
  if (!ui || !ui->touch_reaches(object())) return;
  if (auto* button = get_component<engine::UiButton>()) button->press();
}

}  // namespace game
