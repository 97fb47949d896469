/*
 * Filters the shared health event down to bosses and forwards their percentage to the HUD.
 * Enabling subscribes and disabling unsubscribes with the stored id, so reports are followed only
 * in between.
 */
#include "enemies/boss_health_bar_link.h"

#include "enemies/enemy_ai.h"
#include "engine/core/scene_object.h"
#include "level/ingame_gui.h"
#include "units/health_system.h"

namespace game {

void BossHealthBarLink::bind(engine::TypeBuilder<BossHealthBarLink>& type) {
  type.field("gui", &BossHealthBarLink::gui, "the HUD whose boss bar is shown");
}

void BossHealthBarLink::on_enable() {
  if (!gui) gui = object().get_component<IngameGui>();
  subscription_ = HealthSystem::onHealthChange(engine()).subscribe(
      *this,
      [this](float percentage, engine::SceneObject* unit) { OnHealthChange(percentage, unit); });
}

void BossHealthBarLink::on_disable() {
  HealthSystem::onHealthChange(engine()).unsubscribe(subscription_);
}

void BossHealthBarLink::OnHealthChange(float percentage, engine::SceneObject* unit) {
  IngameGui* hud = gui.get();
  if (!hud || !unit) return;
  auto* ai = unit->get_component<EnemyAI>();
  if (!ai || !ai->isBoss) return;
  // The bar is opened once per boss: later reports from the same unit only update it, while a
  // different boss opens it anew.
  if (shown_boss_.get() != unit) {
    shown_boss_ = unit;
    hud->ShowBossHealthBar();
  }
  hud->UpdateBossHealthBar(percentage);
}

}  // namespace game
