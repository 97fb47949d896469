/*
 * Turns the linked model by comparing each drag event's pointer x with the previous one; a press
 * sets the first point of comparison.
 */
#include "progress/rotating_characters.h"

#include "engine/core/scene_object.h"

namespace game {

void RotatingCharacters::bind(engine::TypeBuilder<RotatingCharacters>& type) {
  type.field("Character", &RotatingCharacters::Character, "the model (or turntable) to turn")
      .field("LastMousePos", &RotatingCharacters::LastMousePos, "pointer at the last step");
}

void RotatingCharacters::on_pointer_down(const engine::PointerEventData& e) {
  // Without this, a new drag would be compared with where the last one ended and could first turn
  // the wrong way.
  LastMousePos = {e.position.x, e.position.y, 0};
}

void RotatingCharacters::on_drag(const engine::PointerEventData& e) {
  float degrees = 0;
  if (e.position.x > LastMousePos.x) degrees = -kStepDegrees;
  if (e.position.x < LastMousePos.x) degrees = kStepDegrees;
  if (engine::SceneObject* model = Character.get(); model && degrees != 0) {
    // Multiplying from the left turns the model about its parent's vertical, even when the model
    // itself is tilted.
    model->set_local_rotation(engine::Quat::angle_axis(degrees, engine::Vec3::up()) *
                              model->local_rotation());
  }
  LastMousePos = {e.position.x, e.position.y, 0};
}

}  // namespace game
