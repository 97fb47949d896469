#pragma once
// A picked-up coin flies from where it was picked up to the HUD's coin counter; 0.1 s after it
// arrives the balance rises by `kCoinValue` (stored at once by the HUD).

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"
#include "engine/render/camera.h"

namespace game {

class IngameGui;

class collect_coin : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "collect_coin";
  static void bind(engine::TypeBuilder<collect_coin>& type);

  static constexpr int kCoinValue = 7;

  void start() override;

  // Starts a flight from the world position (x, y, z).
  void StartCoinMove(float initial_x, float initial_y, float initial_z);

  engine::ObjectRef CoinPrefab;  // template
  engine::ObjectRef Target;      // the HUD coin counter (its position is a screen position)
  engine::Ref<engine::Camera> Cam;
  float speed = 1;  // flights per second
  engine::Ref<IngameGui> ingamegui;
  engine::ObjectRef coin;
  engine::ObjectRef inital;

 private:
  engine::Routine Fly(engine::ObjectRef flying, engine::Vec3 from, engine::Vec3 to);
};

}  // namespace game
