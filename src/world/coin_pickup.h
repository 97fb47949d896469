#pragma once
// CoinPickup: a coin lying in the street or dropped by a beaten enemy. When a unit tagged
// "Player" comes within `pickUpRange` it is gone from the street and a coin flies from its
// place to the HUD counter (the scene's `collect_coin`), which pays on arrival.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace game {

class collect_coin;

class CoinPickup : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "CoinPickup";
  static void bind(engine::TypeBuilder<CoinPickup>& type);

  void start() override;
  void late_update() override;

  // Sends the coin on its flight and removes the pickup.
  void PickUp();

  float pickUpRange = 1.2f;
  std::string pickupSFX;
  std::vector<engine::ObjectRef> Players;  // the units tagged "Player", found at start
  engine::Ref<collect_coin> collector;     // the HUD's coin flight, found at start

 private:
  bool picked_ = false;
};

}  // namespace game
