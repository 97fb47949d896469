#pragma once
// What the online services put on screen, drawn through the UI: the advert mediation's
// full-screen card (an interstitial or a rewarded video: a dark card with a title and a close
// button that calls LocalAdMediation::close(); it takes every touch, so nothing beneath it is
// pressed), its banner strip at its position and size (1 dp drawn as 1 pixel), and a short
// toast with the outcome of each share. The overlay's canvas sorts above every game canvas and
// survives scene loads. Library sb_engine_service_overlay (UI and online services).
//
//   engine::install_online(engine, ...);
//   engine::install_ui(engine, ...);
//   engine::install_service_overlay(engine);   // finds the services through engine.system<>()

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace engine {

class LocalAdMediation;
class ShareService;
struct ShareOutcome;

class ServiceOverlay : public Component {
 public:
  static constexpr std::string_view kTypeName = "ServiceOverlay";
  static constexpr int kSortOrder = 30000;  // above game canvases, below debug labels
  static void bind(TypeBuilder<ServiceOverlay>& type);

  void awake() override;
  void update() override;

  // Shows what the advert service has on screen now (the service's change event calls it).
  void refresh();
  // The widgets on screen now, nullptr while hidden: for tests, and for game code that wants
  // to know what covers the screen.
  SceneObject* card() const { return shown(card_); }
  SceneObject* close_button() const { return shown(close_); }
  SceneObject* banner() const { return shown(banner_); }
  SceneObject* toast() const { return shown(toast_); }
  // The toast's line while it shows; empty otherwise.
  std::string toast_text() const;

  float toast_seconds = 2.5f;  // real seconds a share confirmation stays

 private:
  void build();
  void show_toast(const ShareOutcome& outcome);
  void place_banner();
  static SceneObject* shown(const ObjectRef& widget);

  LocalAdMediation* ads_ = nullptr;
  ShareService* share_ = nullptr;
  ObjectRef card_, card_title_, close_, banner_, toast_, toast_label_;
  double toast_until_ = 0;
};

// Registers ServiceOverlay (fields for copies and inspection).
void register_service_overlay_types(TypeRegistry& registry);
// Creates the overlay's canvas, bound to the engine's LocalAdMediation and ShareService when
// they are installed (either may be missing: that part then shows nothing).
ServiceOverlay& install_service_overlay(Engine& engine);

}  // namespace engine
