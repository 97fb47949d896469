/*
 * Flies a copy of CoinPrefab from a world point to the HUD counter and pays when it arrives.
 * StartCoinMove works out both ends and starts one Fly routine per coin, so several coins can be
 * in the air at once. Each routine keeps its own reference, while the coin field holds only the
 * latest one. The balance is raised at the end of Fly, so a routine that does not finish pays
 * nothing.
 */
#include "world/collect_coin.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/ui/ui_rect.h"
#include "level/ingame_gui.h"

namespace game {

void collect_coin::bind(engine::TypeBuilder<collect_coin>& type) {
  type.field("CoinPrefab", &collect_coin::CoinPrefab, "the flying coin (template)")
      .field("Target", &collect_coin::Target, "the HUD coin counter")
      .field("Cam", &collect_coin::Cam, "the camera for the conversion; the main one if none")
      .field("speed", &collect_coin::speed, "flights per second")
      .field("ingamegui", &collect_coin::ingamegui)
      .field("coin", &collect_coin::coin)
      .field("inital", &collect_coin::inital);
}

void collect_coin::start() {
  if (!Cam) Cam = engine::Camera::main(engine());
  ingamegui = IngameGui::Find(engine());
}

void collect_coin::StartCoinMove(float initial_x, float initial_y, float initial_z) {
  engine::Camera* camera = Cam ? Cam.get() : engine::Camera::main(engine());
  engine::SceneObject* prefab = CoinPrefab.get();
  engine::SceneObject* target = Target.get();
  // Nothing is paid on this path, since payment happens only at the end of a flight.
  if (!camera || !prefab || !target) {
    engine().log().once(engine::LogLevel::kWarning,
                        "collect_coin: needs a camera, a CoinPrefab and a Target to fly a coin");
    return;
  }
  // The counter sits in the HUD: its position there is a screen position.
  engine::Vec3 screen = target->position();
  if (auto* rect = target->get_component<engine::UiRect>()) {
    const engine::Vec2 centre = rect->screen_rect().center();
    screen = {centre.x, centre.y, 0};
  }
  screen.z = camera->object().position().z;
  // Worked out once per flight: if the camera moves meanwhile, the coin still heads for the
  // original point.
  const engine::Vec3 end = camera->screen_to_world_point(screen);
  const engine::Vec3 start_at{initial_x, initial_y, initial_z};
  engine::SceneObject* flying = engine().instantiate(*prefab, &object());
  if (!flying) return;
  flying->set_position(start_at);
  coin = flying;
  start_routine(Fly(flying, start_at, end));
}

engine::Routine collect_coin::Fly(engine::ObjectRef flying, engine::Vec3 from, engine::Vec3 to) {
  float t = 0;
  // speed must be above 0, or t never reaches 1 and the coin neither lands nor pays.
  while (t < 1) {
    co_await engine::end_of_frame();
    // At speed 1 and frames of 0.4 s, t runs 0.4, 0.8, 1; the cap makes the last step land exactly
    // on the end point.
    t = std::min(1.0f, t + speed * static_cast<float>(engine().time().delta_time()));
    // If the coin object is destroyed in flight the loop still runs to its end, and the payment
    // still follows.
    if (engine::SceneObject* c = flying.get()) c->set_position(engine::Vec3::lerp(from, to, t));
  }
  co_await engine::wait_real_seconds(0.1);
  if (IngameGui* gui = ingamegui.get()) gui->Updates_ingame_coins(kCoinValue);
  if (engine::SceneObject* c = flying.get()) engine().destroy(*c);
}

}  // namespace game
