/*
 * Listens to the health event shared by all units and shows one of them on a slider. A player bar
 * accepts only the object tagged Player and reads name and portrait once at start. An enemy bar
 * follows whichever enemy reported last, appears on that report and hides after a death. The
 * subscription lasts only while the component is enabled, so changes made in between are not
 * caught up until the next event.
 */
#include "units/ui_hud_health_bar.h"

#include "engine/core/engine.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_slider.h"
#include "engine/ui/ui_text.h"
#include "units/health_system.h"

namespace game {

namespace {

constexpr double kHideAfterDeathSeconds = 2.0;

}  // namespace

void UIHUDHealthBar::bind(engine::TypeBuilder<UIHUDHealthBar>& type) {
  type.field("nameField", &UIHUDHealthBar::nameField, "shows the player's or the enemy's name")
      .field("playerPortrait", &UIHUDHealthBar::playerPortrait, "the player's portrait")
      .field("HpSlider", &UIHUDHealthBar::HpSlider,
             "the bar, range 0..1; hiding it hides its object, so keep this component above it")
      .field("isPlayer", &UIHUDHealthBar::isPlayer,
             "tracks the player; otherwise the enemy whose health changed last")
      .operation("SetPlayerPortraitAndName", &UIHUDHealthBar::SetPlayerPortraitAndName)
      .operation("HideOnDestroy", &UIHUDHealthBar::HideOnDestroy);
}

void UIHUDHealthBar::on_enable() {
  subscription_ = HealthSystem::onHealthChange(engine()).subscribe(
      *this, [this](float percentage, engine::SceneObject* go) { UpdateHealth(percentage, go); });
}

void UIHUDHealthBar::on_disable() {
  // This is why the component must sit above the slider's object: hiding an object that held both
  // would end the subscription, and no later hit could show the bar again.
  HealthSystem::onHealthChange(engine()).unsubscribe(subscription_);
}

void UIHUDHealthBar::start() {
  if (isPlayer) {
    SetPlayerPortraitAndName();
  } else {
    // An enemy bar starts hidden, a frame later, until an enemy is hit.
    invoke("HideOnDestroy", engine().time().delta_time());
  }
}

void UIHUDHealthBar::UpdateHealth(float percentage, engine::SceneObject* go) {
  engine::UiSlider* slider = HpSlider.get();
  if (!go || !slider) return;
  if (isPlayer) {
    if (go->compare_tag("Player")) slider->set_value(percentage);
    return;
  }
  UpdateEnemyHealth(percentage, *go);
}

void UIHUDHealthBar::UpdateEnemyHealth(float percentage, engine::SceneObject& go) {
  // Dereferenced without a test because UpdateHealth, the caller, has already returned if the
  // slider is missing.
  engine::UiSlider& slider = *HpSlider;
  if (go.compare_tag("Enemy")) {
    // Remembered because a killed enemy loses its Enemy tag before its last event, and only this
    // tells it from other dead units.
    shownEnemy_ = go;
    slider.object().set_active(true);
    slider.set_value(percentage);
    if (engine::UiText* text = nameField.get()) {
      const auto* named = go.get_component<INamedUnit>();
      text->set_text(named ? named->UnitName() : std::string());
    }
    // Reached by a unit still tagged Enemy at 0, such as one that starts without hit points; a
    // killing blow from SubstractHealth retags first and takes the branch below.
    if (percentage == 0) invoke("HideOnDestroy", kHideAfterDeathSeconds);
    return;
  }
  // The killing blow arrives with the enemy already tagged "dead": the bar it fills still
  // empties and then goes away. Other dead units are not this bar's business.
  if (go.compare_tag("dead") && shownEnemy_ == &go && percentage == 0) {
    slider.set_value(0);
    invoke("HideOnDestroy", kHideAfterDeathSeconds);
  }
}

void UIHUDHealthBar::SetPlayerPortraitAndName() {
  engine::UiImage* portrait = playerPortrait.get();
  if (!portrait) return;
  engine::SceneObject* player = engine().find_with_tag("Player");
  const HealthSystem* health = player ? player->get_component<HealthSystem>() : nullptr;
  if (!health) return;
  portrait->texture = health->HUDPortrait;
  if (engine::UiText* text = nameField.get()) text->set_text(health->PlayerName);
}

void UIHUDHealthBar::HideOnDestroy() {
  if (engine::UiSlider* slider = HpSlider.get()) slider->object().set_active(false);
  // Cleared separately, since the name text need not lie under the slider's object.
  if (engine::UiText* text = nameField.get()) text->set_text("");
}

}  // namespace game
