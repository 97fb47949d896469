#pragma once
// BossHealthBarLink: on the HUD beside `IngameGui`. It listens to every unit's health changes
// and shows a boss's hit points on the HUD's boss bar: the bar appears with the boss's first
// report (the boss reports when it enters the street) and follows every blow; the HUD hides it
// two seconds after the boss reaches 0.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace game {

class IngameGui;

class BossHealthBarLink : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "BossHealthBarLink";
  static void bind(engine::TypeBuilder<BossHealthBarLink>& type);

  void on_enable() override;
  void on_disable() override;

  engine::Ref<IngameGui> gui;  // the HUD; the one on this object when unset

 private:
  void OnHealthChange(float percentage, engine::SceneObject* unit);
  engine::SubscriptionId subscription_ = 0;
  engine::ObjectRef shown_boss_;
};

}  // namespace game
