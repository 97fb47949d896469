/*
 * Drives a timed loading bar. Enabling moves the configured duration into originalTime and
 * restarts timeToLoad at zero as the elapsed time; update then advances the bar and the
 * percentage, and passing the duration ends the run and calls the loader once.
 */
#include "menus/fake_loading.h"

#include "engine/core/engine.h"
#include "menus/startup_loader.h"

namespace game {

void fake_loading::bind(engine::TypeBuilder<fake_loading>& type) {
  type.field("timeToLoad", &fake_loading::timeToLoad, "seconds the bar takes to fill")
      .field("originalTime", &fake_loading::originalTime)
      .field("buttonToLoad", &fake_loading::buttonToLoad, "the bar")
      .field("PercentageText", &fake_loading::PercentageText)
      .field("canRun", &fake_loading::canRun)
      .field("preloadingscene_script", &fake_loading::preloadingscene_script);
}

void fake_loading::on_enable() {
  if (engine::UiImage* bar = buttonToLoad.get()) {
    bar->fill_method = engine::ImageFillMethod::kHorizontal;
    bar->set_fill_amount(0);
  }
  canRun = true;
  originalTime = timeToLoad;
  timeToLoad = 0;
}

void fake_loading::update() {
  if (!canRun) return;
  timeToLoad += static_cast<float>(engine().time().delta_time());
  // A zero duration counts as full at once, which avoids dividing by zero.
  const float fill = originalTime > 0 ? timeToLoad / originalTime : 1.0f;
  if (engine::UiImage* bar = buttonToLoad.get()) bar->set_fill_amount(fill);
  if (engine::UiText* text = PercentageText.get()) {
    // Capped because the last frame overshoots: 5.1 s of 5 gives 1.02 and shows 100%, while 2.5 s
    // shows 50%.
    const int percent = static_cast<int>((fill > 1 ? 1 : fill) * 100);
    text->set_text(std::to_string(percent) + "%");
  }
  if (timeToLoad > originalTime) {
    canRun = false;
    if (preloadingscene* loader = preloadingscene_script.get()) loader->now_start();
  }
}

void register_fake_loading_types(engine::TypeRegistry& registry) {
  registry.add<fake_loading>();
}

}  // namespace game
