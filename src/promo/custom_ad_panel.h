#pragma once
// custom_ad_panel: promotion panels shown one at a time, a random one every 5 seconds of game
// time while enabled; a panel's button opens a game's store page by its package name.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"

namespace game {

class custom_ad_panel : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "custom_ad_panel";
  static constexpr double kRotationSeconds = 5;
  static void bind(engine::TypeBuilder<custom_ad_panel>& type);

  void on_enable() override;

  void off_all_panels();
  void open_link(std::string pkg);

  std::vector<engine::ObjectRef> panels;

 private:
  engine::Routine Rotate();
};

}  // namespace game
