/*
 * Toggles a sliding button between its two animation states, one press at a time, with alter
 * holding the direction of the next press.
 */
#include "promo/i_button_listner_script.h"

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace game {

void i_button_listner_script::bind(engine::TypeBuilder<i_button_listner_script>& type) {
  type.field("privacy_policy_button", &i_button_listner_script::privacy_policy_button,
             "the privacy button that slides out; carries an animation controller")
      .field("alter", &i_button_listner_script::alter, "true: the next press slides it out")
      .operation("i_button_listner", &i_button_listner_script::i_button_listner);
}

void i_button_listner_script::i_button_listner() {
  engine::Animator* anim =
      privacy_policy_button ? privacy_policy_button->get_component<engine::Animator>() : nullptr;
  // Read before the flip: the first press sets move_out true and move_back false, the second the
  // reverse. The flip happens even without an animator.
  const bool out = alter;
  alter = !alter;
  if (!anim) return;
  anim->set_bool("move_back", !out);
  anim->set_bool("move_out", out);
}

}  // namespace game
