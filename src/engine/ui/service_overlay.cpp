/*
 * Builds the advert card, the banner and the share toast once as child objects, then shows, hides
 * and relabels them to match the state of the two services. The advert widgets are redrawn from
 * the service's current overlay state, both on its change event and on every update, so they hold
 * no state of their own. The toast is driven by share events and a real-time deadline. Widgets are
 * kept as ObjectRefs and tested before use, and either service pointer may be null.
 */
#include "engine/ui/service_overlay.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/platform/local_ad_mediation.h"
#include "engine/platform/share_service.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"

namespace engine {

namespace {

// The defaults stretch a rectangle over its whole parent, so an empty {} means "fill the parent".
// The order of the fields matters, because build() fills them by position.
struct Placement {
  Vec2 anchor_min{0, 0};
  Vec2 anchor_max{1, 1};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 size{0, 0};  // beyond the anchors' span
  Vec2 position{0, 0};
};

SceneObject& add_rect(SceneObject& parent, const std::string& name, const Placement& p) {
  SceneObject& o = parent.engine().create_object(name, &parent);
  auto& r = o.add_component<UiRect>();
  r.anchor_min = p.anchor_min;
  r.anchor_max = p.anchor_max;
  r.pivot = p.pivot;
  r.size_delta = p.size;
  r.anchored_position = p.position;
  return o;
}

UiImage& add_panel(SceneObject& o, Color color, bool takes_touches) {
  auto& image = o.add_component<UiImage>();
  image.color = color;
  image.raycast_target = takes_touches;
  return image;
}

UiText& add_label(SceneObject& parent, const std::string& name, const Placement& p,
                  std::string text, int size, Color color, const std::string& font = "bold") {
  auto& label = add_rect(parent, name, p).add_component<UiText>();
  label.text = std::move(text);
  label.font = font;
  label.font_size = size;
  label.color = color;
  label.alignment = TextAnchor::kMiddleCenter;
  label.raycast_target = false;  // the panel or button below takes the touch
  return label;
}

// Anchor point of a banner position (also its pivot).
Vec2 banner_anchor(BannerPosition position) {
  // The y axis points up, so 1 is the top edge and 0 the bottom.
  switch (position) {
    case BannerPosition::kTop:
      return {0.5f, 1};
    case BannerPosition::kBottom:
      return {0.5f, 0};
    case BannerPosition::kTopLeft:
      return {0, 1};
    case BannerPosition::kTopRight:
      return {1, 1};
    case BannerPosition::kBottomLeft:
      return {0, 0};
    case BannerPosition::kBottomRight:
      return {1, 0};
    case BannerPosition::kCenter:
      return {0.5f, 0.5f};
  }
  // A value that no case covers is treated as bottom centre.
  return {0.5f, 0};
}

const Color kCardColor{0.05f, 0.06f, 0.08f, 1};
const Color kBannerColor{0.93f, 0.93f, 0.9f, 1};
const Color kToastColor{0.1f, 0.11f, 0.13f, 0.9f};

}  // namespace

void ServiceOverlay::bind(TypeBuilder<ServiceOverlay>& type) {
  type.field("toast_seconds", &ServiceOverlay::toast_seconds,
             "real seconds a share confirmation stays on screen");
}

void ServiceOverlay::awake() {
  // The services are looked up just once, here, so they must be installed before this runs; one
  // added later is not picked up.
  ads_ = engine().system<LocalAdMediation>();
  share_ = engine().system<ShareService>();
  build();
  if (ads_) ads_->on_overlay_changed.subscribe(*this, [this] { refresh(); });
  if (share_) share_->on_shared.subscribe(*this, [this](const ShareOutcome& o) { show_toast(o); });
  // build() hides only the toast. This first refresh sets the card and banner to the current
  // state, including an advert that was already up before the subscription.
  refresh();
}

void ServiceOverlay::build() {
  SceneObject& root = object();
  // Banner, then card, then toast: later siblings draw over and are touched first.
  SceneObject& banner = add_rect(root, "AdBanner", {});
  add_panel(banner, kBannerColor, true);  // a banner takes its touches, as a real one would
  add_label(banner, "Label", {}, "Advert", 18, {0.25f, 0.25f, 0.28f, 1});
  banner_ = banner.ref();

  SceneObject& card = add_rect(root, "AdCard", {});
  add_panel(card, kCardColor, true);  // takes every touch: nothing beneath is pressed
  card_title_ = add_label(card, "Title", {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 80}, {0, 40}},
                          "Advertisement", 56, Color::white())
                    .object()
                    .ref();
  // The title is 80 high and centred 40 above the middle, so it covers 0 to 80 above it. This line
  // is 40 high and centred 30 below, covering 10 to 50 below, so the two do not overlap.
  add_label(card, "Network", {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 40}, {0, -30}}, "", 24,
            {0.7f, 0.72f, 0.76f, 1}, "");
  // Anchors and pivot all sit in the card's top right corner, and the negative position moves the
  // 160 by 64 button 24 units inwards from both edges.
  SceneObject& close =
      add_rect(card, "CloseButton", {{1, 1}, {1, 1}, {1, 1}, {160, 64}, {-24, -24}});
  add_panel(close, {0.85f, 0.2f, 0.2f, 1}, true);
  // The click only tells the service to close. The card itself disappears when refresh() next
  // finds no card in the overlay state.
  close.add_component<UiButton>().clicked.subscribe(*this, [this] {
    if (ads_) ads_->close();
  });
  add_label(close, "Label", {}, "CLOSE", 26, Color::white());
  close_ = close.ref();
  card_ = card.ref();

  SceneObject& toast =
      add_rect(root, "ShareToast", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {520, 56}, {0, 72}});
  add_panel(toast, kToastColor, false);  // a passing note: touches go through
  toast_label_ = add_label(toast, "Label", {}, "", 22, Color::white(), "").object().ref();
  toast_ = toast.ref();
  toast.set_active(false);
}

void ServiceOverlay::refresh() {
  SceneObject* card = card_.get();
  SceneObject* banner = banner_.get();
  // Stands in for the service's state when there is no advert service. It must live as long as the
  // reference below, which may be bound to it.
  const AdOverlay none;
  const AdOverlay& overlay = ads_ ? ads_->overlay() : none;
  if (card) {
    card->set_active(overlay.card != AdCard::kNone);
    if (SceneObject* title = card_title_.get()) {
      title->get_component<UiText>()->text =
          overlay.card == AdCard::kRewardedVideo ? "Rewarded video" : "Advertisement";
    }
    // Found by its object name, so the name given in build() must stay the same as this one.
    if (SceneObject* network = card->find_child("Network")) {
      network->get_component<UiText>()->text =
          overlay.network.empty() ? "" : overlay.network + " network";
    }
  }
  if (banner) {
    banner->set_active(overlay.banner.visible);
    place_banner();
  }
}

void ServiceOverlay::place_banner() {
  SceneObject* banner = banner_.get();
  if (!banner || !ads_) return;
  const AdBannerStrip& strip = ads_->overlay().banner;
  auto* r = banner->get_component<UiRect>();
  const Vec2 at = banner_anchor(strip.position);
  const auto height = static_cast<float>(strip.dimensions.height_dp);
  // A width of zero or less asks for a full-width strip. Any other width is used as it is: 320 by
  // 50 at the top right puts both anchors at {1, 1} with a size of {320, 50}.
  if (strip.dimensions.width_dp <= 0) {
    // Full width: the strip spans the screen along its edge.
    r->anchor_min = {0, at.y};
    r->anchor_max = {1, at.y};
    r->size_delta = {0, height};
  } else {
    r->anchor_min = r->anchor_max = at;
    r->size_delta = {static_cast<float>(strip.dimensions.width_dp), height};
  }
  // With the pivot on the anchor point the strip grows inwards from its edge: a bottom banner has
  // pivot y 0 and extends upwards, a top one has 1 and extends downwards.
  r->pivot = at;
  r->anchored_position = {0, 0};
}

void ServiceOverlay::show_toast(const ShareOutcome& outcome) {
  SceneObject* toast = toast_.get();
  SceneObject* label = toast_label_.get();
  if (!toast || !label) return;
  // A failed share shows a fixed line in place of the outcome's confirmation, and a successful one
  // without a confirmation falls back to "Shared".
  std::string line = outcome.ok ? outcome.confirmation : "Sharing is not available here";
  if (line.empty()) line = "Shared";
  label->get_component<UiText>()->text = std::move(line);
  toast->set_active(true);
  // A second share while the toast is up replaces the text and restarts the wait: at 10 seconds
  // with the default 2.5 the toast stays until 12.5.
  toast_until_ = engine().time().real_time() + toast_seconds;
}

// Tests the whole parent chain, not just the widget's own flag. The close button is never switched
// off itself, so it counts as hidden through its card.
SceneObject* ServiceOverlay::shown(const ObjectRef& widget) {
  SceneObject* o = widget.get();
  return o && o->active_in_hierarchy() ? o : nullptr;
}

std::string ServiceOverlay::toast_text() const {
  SceneObject* label = toast_label_.get();
  // The label keeps its last text after the toast is hidden, so visibility has to be tested first.
  if (!toast() || !label) return {};
  return label->get_component<UiText>()->text;
}

void ServiceOverlay::update() {
  // Runs on real time, so a toast also leaves while the game is paused.
  SceneObject* toast = toast_.get();
  if (toast && toast->active_self() && engine().time().real_time() >= toast_until_)
    toast->set_active(false);
  refresh();
}

void register_service_overlay_types(TypeRegistry& registry) {
  registry.add<ServiceOverlay>();
}

ServiceOverlay& install_service_overlay(Engine& engine) {
  SceneObject& root = engine.create_object("ServiceOverlay");
  engine.mark_survives_scene_load(root);
  auto& canvas = root.add_component<Canvas>();
  canvas.sort_order = ServiceOverlay::kSortOrder;
  // Banner sizes are in dp; the desktop draws 1 dp as 1 pixel.
  canvas.scale_mode = CanvasScaleMode::kConstantPixelSize;
  canvas.scale_factor = 1;
  auto& rect = root.add_component<UiRect>();
  rect.anchor_min = {0, 0};
  rect.anchor_max = {1, 1};
  rect.size_delta = {0, 0};
  // Added last, so that the canvas and the full-screen rectangle are already on the root when
  // awake() builds the widgets beneath it.
  return root.add_component<ServiceOverlay>();
}

}  // namespace engine
