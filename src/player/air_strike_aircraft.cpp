/*
 * Flies an aircraft in a straight line over the player while soldiers are told to die one after
 * another. start schedules the aircraft's removal, works out both ends of the line and sets a
 * timer for make_runable. From then on update moves it and, on its first moving frame, starts the
 * strike routine; can_move and call_destruction keep these phases in order.
 */
#include "player/air_strike_aircraft.h"

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace game {

void air_strike_movement::bind(engine::TypeBuilder<air_strike_movement>& type) {
  type.field("player_trans", &air_strike_movement::player_trans, "the fighter it flies over")
      .field("start_pos", &air_strike_movement::start_pos)
      .field("final_pos", &air_strike_movement::final_pos)
      .field("can_move", &air_strike_movement::can_move, "flying")
      .field("call_destruction", &air_strike_movement::call_destruction, "the strike began")
      .operation("make_runable", &air_strike_movement::make_runable);
}

void air_strike_movement::start() {
  // Scheduled before the early return, so an aircraft that finds no player is removed too.
  engine().destroy(object(), kLifeTime);
  engine::SceneObject* player = engine().find_with_tag("Player");
  if (!player) return;
  player_trans = player;
  const engine::Vec3 at = player->position();
  // Depends on the rotation the aircraft was created with, so it has to be read before look_at
  // turns it.
  const engine::Vec3 f = object().inverse_transform_direction(engine::Vec3::forward());
  // With f at (0, 0, 1) and the player at z = 10, the line runs from z = -40 to z = 160: 200
  // units, about 1.7 seconds at kSpeed.
  start_pos = at - f * kStartBehind;
  final_pos = at + f * kEndAhead;
  object().set_position(start_pos);
  object().look_at(at);
  if (engine::SceneObject* voice = engine().find_with_tag("interactive_sound"))
    voice->send_message("play_request_air_support");
  invoke("make_runable", kRunUp);
}

void air_strike_movement::update() {
  if (!can_move || !player_trans) return;
  const float step = kSpeed * static_cast<float>(engine().time().delta_time());
  object().set_position(engine::Vec3::move_towards(object().position(), final_pos, step));
  // Without this the strike routine would be started again on every frame of the flight.
  if (call_destruction) return;
  call_destruction = true;
  start_routine(destroy_all_enemies(), "destroy_all_enemies");
}

engine::Routine air_strike_movement::destroy_all_enemies() {
  // Held by handle: a soldier may be gone by the time its turn comes.
  std::vector<engine::ObjectRef> soldiers;
  // The list is made once, so a soldier who appears during the strike is not on it.
  for (engine::SceneObject* soldier : engine().find_all_with_tag("enemy_soldier"))
    soldiers.emplace_back(soldier);
  for (const engine::ObjectRef& soldier : soldiers) {
    if (engine::SceneObject* s = soldier.get()) s->send_message("die_with_air_strike");
    // The wait follows each entry, even one already gone: the first soldier is told at once, the
    // tenth after about 0.9 seconds.
    co_await engine::wait_seconds(kStrikeInterval);
  }
}

}  // namespace game
