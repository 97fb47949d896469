#pragma once
// air_strike_movement: the air-strike aircraft the HUD calls in. It appears far behind the
// fighter, waits a moment, then roars over him at 120 units a second and is gone after 8
// seconds. On its way it tells every object tagged "enemy_soldier" to die under the strike; the
// street's brawlers are tagged "Enemy", so over a street the aircraft only flies past.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"

namespace game {

class air_strike_movement : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "air_strike_movement";
  static void bind(engine::TypeBuilder<air_strike_movement>& type);

  static constexpr float kLifeTime = 8;
  static constexpr float kRunUp = 1.5f;
  static constexpr float kSpeed = 120;
  static constexpr float kStartBehind = 50;
  static constexpr float kEndAhead = 150;
  static constexpr double kStrikeInterval = 0.1;

  void start() override;
  void update() override;

  void make_runable() { can_move = true; }
  engine::Routine destroy_all_enemies();

  engine::ObjectRef player_trans;
  engine::Vec3 start_pos;
  engine::Vec3 final_pos;
  bool can_move = false;
  bool call_destruction = false;
};

}  // namespace game
