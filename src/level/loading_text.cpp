/*
 * Runs a scene load as a routine that polls its progress once per frame and mirrors it in the bars
 * and text. Scene activation is held back until the hold frames have been counted, and setting
 * loaded then ends the polling loop. A failed load goes to GiveBack, which undoes what on_enable
 * hid.
 */
#include "level/loading_text.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/platform/scene_loader.h"

namespace game {

namespace {
constexpr float kHeldProgress = 0.9f;  // a background load waits here until it is let go
constexpr float kLingerFill = 0.98f;
}  // namespace

void loading_text::bind(engine::TypeBuilder<loading_text>& type) {
  type.field("objs", &loading_text::objs, "hidden while the panel shows")
      .field("percentage_loaded", &loading_text::percentage_loaded)
      .field("loading_bar", &loading_text::loading_bar)
      .field("loading_bar_bg", &loading_text::loading_bar_bg)
      .field("loaded", &loading_text::loaded)
      .field("counter", &loading_text::counter)
      .field("next_pressed", &loading_text::next_pressed)
      .operation("start_loading", &loading_text::start_loading)
      .operation("start_loading_loaded", &loading_text::start_loading_loaded)
      .operation("onlick_next_pressed", &loading_text::onlick_next_pressed);
}

void loading_text::on_enable() {
  // The loop in Load runs only while this is false, so a value left over from an earlier load
  // would end the next one at once.
  loaded = false;
  for (const engine::ObjectRef& o : objs) {
    if (engine::SceneObject* obj = o.get()) obj->set_active(false);
  }
}

void loading_text::start_loading(std::string scene_name) {
  start_routine(Load(std::move(scene_name)), "Load");
}

void loading_text::start_loading_loaded() {
  start_loading(engine().active_scene_name());
}

void loading_text::onlick_next_pressed() {
  if (loaded) next_pressed = true;
}

void loading_text::ShowProgress(float fill, const std::string& text) {
  if (engine::UiImage* bar = loading_bar.get()) bar->set_fill_amount(fill);
  if (engine::UiImage* bg = loading_bar_bg.get()) bg->set_fill_amount(fill);
  if (engine::UiText* t = percentage_loaded.get()) t->set_text(text);
}

// The name is taken by value because the routine suspends before using it; its frame keeps this
// copy, where a reference could dangle.
engine::Routine loading_text::Load(std::string scene_name) {
  co_await engine::next_frame();
  engine::AsyncSceneLoad load = engine::scene_loader(engine()).load_async(scene_name);
  // Without this the new scene could take over before the 99% hold has been shown.
  load.set_allow_scene_activation(false);
  while (!load.is_done() && !loaded) {
    const float p = load.progress();
    // The text is rescaled so that the held progress counts as full: a progress of 0.45 reads
    // "50%", while the bars take the raw 0.45.
    if (p < kHeldProgress) {
      ShowProgress(
          p,
          std::to_string(static_cast<int>(std::clamp(p / kHeldProgress, 0.0f, 1.0f) * 100)) + "%");
    } else if (counter < kHoldFrames) {
      ShowProgress(kLingerFill, "99%");
      ++counter;
    } else {
      // With counter starting at 0, fifteen passes show 99% and the sixteenth arrives here and
      // lets the scene in.
      loaded = true;
      ShowProgress(1, "100%");
      load.set_allow_scene_activation(true);
    }
    co_await engine::next_frame();
  }
  if (load.failed()) GiveBack(load.error());
}

// Every object in objs is switched on, whatever its state was before the panel opened.
void loading_text::GiveBack(const std::string& why) {
  engine().log().error("loading_text: " + why + "; staying in " + engine().active_scene_name());
  for (const engine::ObjectRef& o : objs) {
    if (engine::SceneObject* obj = o.get()) obj->set_active(true);
  }
  object().set_active(false);
}

void register_loading_text_types(engine::TypeRegistry& registry) {
  registry.add<loading_text>();
}

}  // namespace game
