/*
 * Switches its own object off while the release-date gate is closed.
 */
#include "promo/can_enable.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "promo/release_date_statics.h"

namespace game {

void can_enable::bind(engine::TypeBuilder<can_enable>& type) {
  type.field("is_language_changer_button", &can_enable::is_language_changer_button,
             "the language button, never hidden here")
      .field("can_show_without_date", &can_enable::can_show_without_date,
             "visible before the release date too");
}

void can_enable::Decide() {
  // Either flag alone keeps the object visible. Nothing here switches it back on, so once hidden
  // it needs other code to activate it, and Decide then runs again.
  if (can_show_without_date || is_language_changer_button) return;
  if (!engine().statics<ReadDateStatics>().dev_release) object().set_active(false);
}

void register_can_enable_types(engine::TypeRegistry& registry) {
  registry.add<can_enable>();
}

}  // namespace game
