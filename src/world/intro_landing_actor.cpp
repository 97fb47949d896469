/*
 * Takes the actor through its fall by physics callbacks: a trigger contact adds the rigidbody, and
 * the later ground collision sets off the landing animation and the routine that switches the
 * fader on. Both callbacks filter by the tag of the other object, so unrelated contacts do
 * nothing.
 */
#include "world/intro_landing_actor.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "units/global_audio_player.h"
#include "world/fader_controller.h"

namespace game {

void cutscenetemp::bind(engine::TypeBuilder<cutscenetemp>& type) {
  type.field("Fader", &cutscenetemp::Fader,
             "switched on after the landing; unset: the scene's FaderController")
      .field("jumpsound", &cutscenetemp::jumpsound, "audio item played by PlayJumpSound")
      .field("source", &cutscenetemp::source)
      .operation("PlayJumpSound", &cutscenetemp::PlayJumpSound);
}

void cutscenetemp::awake() {
  // An audio source on this object replaces whatever was bound to the field.
  if (object().get_component<engine::AudioSource>()) source = &object();
}

void cutscenetemp::on_trigger_enter(engine::Collider& other) {
  // The body doubles as the mark that the drop has begun, so touching the trigger again adds no
  // second one.
  if (other.object().tag() != "LastWall" || object().get_component<engine::Rigidbody>()) return;
  auto& body = object().add_component<engine::Rigidbody>();
  body.set_constraints(engine::RigidbodyConstraints::kFreezeRotation);
}

void cutscenetemp::on_collision_enter(const engine::Collision& collision) {
  if (!collision.collider || collision.collider->object().tag() != "lastground") return;
  if (auto* animator = object().get_component_in_children<engine::Animator>())
    animator->set_trigger("last");
  start_routine(ShowFaderNextFrame(), "ShowFaderNextFrame");
}

// The wait is in real time, so the game's time scale has no part in it. A repeated landing is
// harmless because SwitchOn ignores a fader that is already active.
engine::Routine cutscenetemp::ShowFaderNextFrame() {
  co_await engine::wait_real_seconds(0);
  FaderController::SwitchOn(engine(), Fader);
}

void cutscenetemp::PlayJumpSound() {
  if (!jumpsound.empty())
    GlobalAudioPlayer::PlaySFXAtPosition(engine(), jumpsound, object().position());
}

}  // namespace game
