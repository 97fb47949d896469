/*
 * Turns damage and healing into one bounded hit point count and reports the result by two routes.
 * The unit tagged Player sets its HUD image fill directly, while every unit raises the shared
 * event with its fraction and its own object, leaving listeners to sort units by tag. The order
 * within a killing blow matters: the points are clamped, the tag changes, Death is sent, and the
 * event follows last. PICKUP and onanimatior stand apart from this path and change no hit points.
 */
#include "units/health_system.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "units/ui_hud_health_bar.h"
#include "units/unit_animator.h"

namespace game {

namespace {

// Kept in the engine's statics, not in a global, and reached from other files only through
// onHealthChange.
struct HealthSystemStatics {
  OnHealthChange onHealthChange;
};

}  // namespace

void HealthSystem::bind(engine::TypeBuilder<HealthSystem>& type) {
  type.field("MaxHp", &HealthSystem::MaxHp, "maximum hit points")
      .field("CurrentHp", &HealthSystem::CurrentHp, "hit points now, kept within 0..MaxHp")
      .field("invulnerable", &HealthSystem::invulnerable, "while set, damage changes nothing")
      .field("HUDPortrait", &HealthSystem::HUDPortrait,
             "picture the player's HUD health bar shows (content path)")
      .field("PlayerName", &HealthSystem::PlayerName, "name the player's HUD health bar shows")
      .field("Health_Bar", &HealthSystem::Health_Bar,
             "the player's HUD bar (an image fill); the object tagged health_bar, found on start")
      .field("currentHp_Float", &HealthSystem::currentHp_Float)
      .field("maxHp_Float", &HealthSystem::maxHp_Float)
      .field("ingame", &HealthSystem::ingame, "UI parent of the coin icons PICKUP places")
      .operation("SubstractHealth", &HealthSystem::SubstractHealth)
      .operation("AddHealth", &HealthSystem::AddHealth)
      .operation("SendHealthUpdateEvent", &HealthSystem::SendHealthUpdateEvent)
      .operation("onanimatior", &HealthSystem::onanimatior);
}

OnHealthChange& HealthSystem::onHealthChange(engine::Engine& engine) {
  return engine.statics<HealthSystemStatics>().onHealthChange;
}

void HealthSystem::start() {
  // Enemies announce their starting health too, which can bring up an enemy bar that is already
  // listening; UIHUDHealthBar::start hides that bar again one frame later.
  SendHealthUpdateEvent();
  if (!object().compare_tag("Player")) return;
  // The bar keeps showing what the HUD shows until the first change.
  if (engine::SceneObject* bar = engine().find_with_tag("health_bar")) Health_Bar = bar;
}

void HealthSystem::SubstractHealth(int damage) {
  if (!invulnerable) {
    // With 5 points left, a blow of 8 gives -3, which is clamped to 0 and starts the death branch.
    // A further blow leaves the count at 0, and deathAnnounced_ keeps that branch from running
    // again.
    ClampCurrentHp(static_cast<long long>(CurrentHp) - damage);
    if (CurrentHp == 0 && !deathAnnounced_) {
      // Retagged first, so that the event of the killing blow already sees a dead enemy.
      if (object().compare_tag("Enemy")) object().set_tag("dead");
      // Set before the message goes out, so that a Death handler that damages this unit again does
      // not announce the same death twice.
      deathAnnounced_ = true;
      object().send_message("Death");
    }
  }
  currentHp_Float = static_cast<float>(CurrentHp);
  maxHp_Float = static_cast<float>(MaxHp);
  // Only the player owns a directly filled bar. The test on the maximum keeps the division below
  // from running with 0.
  if (object().compare_tag("Player") && maxHp_Float > 0) {
    SetHealthBarFill(currentHp_Float / maxHp_Float);
  }
  // Sent even when invulnerability swallowed the blow, so an enemy bar still switches to the unit
  // that was struck.
  SendHealthUpdateEvent();
}

void HealthSystem::AddHealth(int amount) {
  ClampCurrentHp(static_cast<long long>(CurrentHp) + amount);
  // A unit healed off 0 can die again later, and that death is announced again.
  if (CurrentHp > 0) deathAnnounced_ = false;
  if (object().compare_tag("Player") && MaxHp > 0) {
    SetHealthBarFill(static_cast<float>(CurrentHp) / static_cast<float>(MaxHp));
  }
  SendHealthUpdateEvent();
}

float HealthSystem::HealthFraction() const {
  if (MaxHp <= 0) return 0;
  // With MaxHp 20 and CurrentHp 5 this is 0.05 * 5, about 0.25. A CurrentHp of 0 gives exactly 0,
  // which UIHUDHealthBar relies on when it compares with 0.
  return (1.0f / static_cast<float>(MaxHp)) * static_cast<float>(CurrentHp);
}

void HealthSystem::SendHealthUpdateEvent() {
  OnHealthChange& event = onHealthChange(engine());
  if (event.subscriber_count() > 0) event.invoke(HealthFraction(), &object());
}

void HealthSystem::ClampCurrentHp(long long hp) {
  // Wide arithmetic: huge blows (the fire strike's 600000) and heals must not wrap around.
  const long long top = std::max(MaxHp, 0);
  // A negative MaxHp counts as 0, because std::clamp needs its lower bound not to exceed the upper
  // one. With MaxHp 20, a result of 27 becomes 20. The narrowing cast is safe in range, since top
  // came from an int.
  CurrentHp = static_cast<int>(std::clamp(hp, 0LL, top));
}

void HealthSystem::SetHealthBarFill(float fill) {
  engine::SceneObject* bar = Health_Bar.get();
  if (!bar) return;  // a scene without a HUD bar: nothing to redraw
  auto* image = bar->get_component<engine::UiImage>();
  if (!image) {
    engine().log().once(engine::LogLevel::kWarning, "No image found on health bar " + bar->name());
    return;
  }
  image->set_fill_amount(fill);
}

engine::SceneObject* HealthSystem::PICKUP(engine::SceneObject* cube,
                                          engine::SceneObject* coins_prefab,
                                          engine::UiRect* /*coinstranform*/) {
  engine::Logger& log = engine().log();
  engine::SceneObject* parent = ingame.get();
  engine::UiRect* parent_rect = parent ? parent->get_component<engine::UiRect>() : nullptr;
  engine::Camera* camera = engine::Camera::main(engine());
  if (!cube || !coins_prefab || !coins_prefab->get_component<engine::UiRect>()) {
    log.once(engine::LogLevel::kWarning,
             "PICKUP on " + object().name() + " needs an object and a coin icon with a UiRect");
    return nullptr;
  }
  if (!parent_rect || !camera) {
    log.once(engine::LogLevel::kWarning,
             "PICKUP on " + object().name() + " needs a UI parent (ingame) and a main camera");
    return nullptr;
  }
  // A parent without a layout has no rectangle to convert into, so a layout pass is run now
  // instead of waiting for the next one.
  if (!parent_rect->laid_out()) {
    if (auto* ui = engine().system<engine::UiSystem>()) ui->layout();
  }
  engine::SceneObject* copy = engine().instantiate(*coins_prefab, parent);
  auto* rect = copy->get_component<engine::UiRect>();
  const engine::Vec3 screen = camera->world_to_screen_point(cube->position());
  engine::Vec2 local;
  if (!parent_rect->screen_to_local({screen.x, screen.y}, {}, local)) {
    log.once(engine::LogLevel::kWarning, "PICKUP: the UI parent " + parent->name() +
                                             " is not laid out; the coin keeps its place");
    return copy;
  }
  // From the parent's pivot to its centre, where the copy is anchored.
  const engine::Vec2 size = parent_rect->size();
  const engine::Vec2 pivot = parent_rect->pivot;
  rect->anchor_min = {0.5f, 0.5f};
  rect->anchor_max = {0.5f, 0.5f};
  // For a parent of 800 by 600 with its pivot at (0, 0), a local point (100, 50) becomes (100 -
  // 400, 50 - 300) = (-300, -250) from the centre. With a centred pivot the correction is zero.
  rect->anchored_position = {local.x + (pivot.x - 0.5f) * size.x,
                             local.y + (pivot.y - 0.5f) * size.y};
  return copy;
}

engine::Routine HealthSystem::onanimatior() {
  co_await engine::wait_seconds(0.1);
  // Looked up after the wait, so the model found is the one the unit has at that moment.
  UnitAnimator* model = object().get_component_in_children<UnitAnimator>();
  if (!model) {
    engine().log().once(engine::LogLevel::kWarning,
                        "No UnitAnimator found inside " + object().name());
    co_return;
  }
  // The ragdoll switch is an operation of the model; whoever implements it receives this.
  model->object().send_message("Offrigbody");
}

void register_health_types(engine::TypeRegistry& registry) {
  registry.add<HealthSystem>();
  registry.add<UIHUDHealthBar>();
}

}  // namespace game
