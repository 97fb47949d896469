/*
 * Runs the UI: it queues pointer input and delivers it to handlers, lays out canvases, answers hit
 * tests and builds the draw list. Before the update the queue is emptied against places laid out
 * on demand; a drawing lays everything out again with tints and growth, then paints. Both passes
 * share the cached canvases, which hold one tree and its graphics each, sorted from back to front.
 * Handlers can feed input, destroy objects or change the scene, so state is fetched again after
 * calls to them. Glyph coordinates stay in atlas pixels until the whole list is painted.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/type_registry.h"
#include "engine/data/asset_library.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text_mesh_3d.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_fit_switch.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_icon.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_navigation.h"
#include "engine/ui/ui_paint_context.h"
#include "engine/ui/ui_raw_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_rect_mask.h"
#include "engine/ui/ui_scroll_view.h"
#include "engine/ui/ui_scrollbar.h"
#include "engine/ui/ui_slider.h"
#include "engine/ui/ui_tall_anchors.h"
#include "engine/ui/ui_text.h"
#include "engine/ui/ui_transition.h"
#include "engine/ui/ui_world.h"
#include "engine/ui/utf8.h"

namespace engine {

namespace {

// A scene has loaded and its fade starts with its first picture.
constexpr double kFadeWaitsForPicture = -2;

// The nearest object, from `start` up through its parents, with an enabled component that
// implements the handler interface I.
template <class I>
SceneObject* find_handler_object(SceneObject* start) {
  // Disabled components are passed over, so a press on a disabled handler goes to the nearest
  // enabled one further up.
  for (SceneObject* o = start; o; o = o->parent()) {
    for (const auto& c : o->components()) {
      if (c->is_active_and_enabled() && component_cast<I>(c.get())) return o;
    }
  }
  return nullptr;
}

// Calls fn on every enabled component of `object` that implements I. The list is taken first,
// so that handlers may add or destroy components.
template <class I, class Fn>
void deliver(SceneObject* object, Fn&& fn) {
  if (!object || !object->active_in_hierarchy()) return;
  std::vector<ComponentRefBase> targets;
  for (const auto& c : object->components()) {
    if (c->is_active_and_enabled() && component_cast<I>(c.get())) targets.emplace_back(c.get());
  }
  for (const ComponentRefBase& ref : targets) {
    // Looked up and checked again, because a handler called earlier in this loop may have
    // destroyed or disabled this component.
    Component* c = ref.get_component();
    if (c && c->is_active_and_enabled()) fn(*component_cast<I>(c));
  }
}

}  // namespace

// `options` is moved into options_, so the initialisers after it read options_ and not the emptied
// parameter.
UiSystem::UiSystem(Engine& engine, UiOptions options)
    : engine_(engine),
      options_(std::move(options)),
      screen_size_(options_.screen_size),
      fonts_(engine.log()),
      atlas_(options_.atlas_width, 256, options_.atlas_max_height) {}

UiSystem::~UiSystem() = default;

// ---- Pointer feed -------------------------------------------------------------------------

void UiSystem::pointer_down(int pointer_id, Vec2 screen_pos) {
  // Feeding only queues the event; no handler runs until deliver_pointer_events.
  queue_.push_back({PointerAction::kDown, pointer_id, screen_pos});
}

void UiSystem::pointer_move(int pointer_id, Vec2 screen_pos) {
  queue_.push_back({PointerAction::kMove, pointer_id, screen_pos});
}

void UiSystem::pointer_up(int pointer_id, Vec2 screen_pos) {
  queue_.push_back({PointerAction::kUp, pointer_id, screen_pos});
}

void UiSystem::pointer_cancel(int pointer_id, Vec2 screen_pos) {
  queue_.push_back({PointerAction::kCancel, pointer_id, screen_pos});
}

// Tells the state after the events delivered so far; a press still waiting in the queue does not
// count.
bool UiSystem::is_pointer_down(int pointer_id) const {
  for (const Pointer& p : pointers_) {
    if (p.id == pointer_id) return p.down;
  }
  return false;
}

void UiSystem::deliver_pointer_events() {
  if (queue_.empty()) return;
  // Handlers may feed more input; that waits for the next delivery.
  const std::vector<QueuedPointer> batch = std::move(queue_);
  // A moved-from vector is not guaranteed to be empty, and an event left in it would be delivered
  // twice.
  queue_.clear();
  for (size_t i = 0; i < batch.size(); ++i) {
    const QueuedPointer& q = batch[i];
    places_may_have_moved();  // a handler of the previous event may have moved things
    switch (q.action) {
      case PointerAction::kDown:
        handle_down(q.id, q.position);
        break;
      case PointerAction::kMove:
        handle_move(q.id, q.position);
        break;
      case PointerAction::kUp:
        handle_up(q.id, q.position);
        break;
      case PointerAction::kCancel:
        // A cancel ends the press and any drag like a release, but without a click.
        handle_up(q.id, q.position, false);
        break;
    }
  }
}

// Finds or creates the record of a pointer. A new id grows the vector, so a reference returned
// earlier may dangle once handlers have run; the callers fetch it again for that reason.
UiSystem::Pointer& UiSystem::pointer(int id) {
  for (Pointer& p : pointers_) {
    if (p.id == id) return p;
  }
  pointers_.push_back(Pointer{});
  pointers_.back().id = id;
  return pointers_.back();
}

// A snapshot by value, so handlers keep a valid event whatever happens to the pointer record. The
// delta is passed in because p.position has already been moved on.
PointerEventData UiSystem::event_for(const Pointer& p, Vec2 delta) const {
  PointerEventData e;
  e.pointer_id = p.id;
  e.position = p.position;
  e.delta = delta;
  e.press_position = p.press_position;
  e.press_camera = p.camera;
  e.hit_object = p.hit;
  e.press_object = p.press_object;
  e.dragging = p.dragging;
  return e;
}

void UiSystem::handle_down(int id, Vec2 pos) {
  if (pointer(id).down) handle_up(id, pointer(id).position);  // a lost release
  // Fetched after the release above, whose handlers may have moved the vector.
  Pointer& p = pointer(id);
  const Hit hit = hit_test(pos);
  // Starts from a blank record so that nothing of the previous press, such as its drag, carries
  // over.
  p = Pointer{};
  p.id = id;
  p.down = true;
  p.position = p.press_position = pos;
  p.camera = hit.camera;
  p.hit = hit.object;
  p.eligible_for_click = true;
  // The three handlers are looked up separately and may sit on different objects. For a button
  // inside a scroll view, press and click go to the button while the drag goes to the view.
  SceneObject* down_object = find_handler_object<IPointerDownHandler>(hit.object);
  p.click_object = find_handler_object<IPointerClickHandler>(hit.object);
  // Without a press handler the click object stands in, so that a drag by another object can still
  // take the press away from it.
  p.press_object = down_object ? down_object : p.click_object.get();
  p.drag_object = find_handler_object<IDragHandler>(hit.object);
  const PointerEventData e = event_for(p, {});
  deliver<IPointerDownHandler>(down_object, [&](IPointerDownHandler& h) { h.on_pointer_down(e); });
}

void UiSystem::handle_move(int id, Vec2 pos) {
  Pointer& p = pointer(id);
  // The position is followed even while the pointer is up; only a pressed one with a drag object
  // goes on to the handlers.
  const Vec2 delta = pos - p.position;
  p.position = pos;
  if (!p.down) return;
  SceneObject* drag = p.drag_object.get();
  if (!drag) return;
  // Measured from where the press began and not from the last move, so many small steps add up to
  // a drag. Once begun, the drag lasts until release, even back at the starting point.
  if (!p.dragging && Vec2::distance(pos, p.press_position) >= options_.drag_threshold) {
    p.dragging = true;
    const PointerEventData begin = event_for(p, delta);
    deliver<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.on_begin_drag(begin); });
    // A drag of something else (a list under a button) takes the pointer from the press.
    Pointer& q = pointer(id);
    // When one object takes both press and drag, as a slider does, it keeps its press. Otherwise
    // the pressed object gets its pointer-up now, and clearing it here stops handle_up from
    // sending a second one.
    if (q.press_object.get() != q.drag_object.get()) {
      const PointerEventData up = event_for(q, delta);
      deliver<IPointerUpHandler>(q.press_object.get(),
                                 [&](IPointerUpHandler& h) { h.on_pointer_up(up); });
      Pointer& r = pointer(id);
      r.eligible_for_click = false;
      r.press_object.reset();
    }
  }
  // The move that starts a drag also reports on_drag, right after on_begin_drag and with the same
  // delta.
  Pointer& q = pointer(id);
  if (q.dragging) {
    const PointerEventData e = event_for(q, delta);
    deliver<IDragHandler>(q.drag_object.get(), [&](IDragHandler& h) { h.on_drag(e); });
  }
}

// Ends a press in a fixed order: pointer-up, then the click if it is still due, then end of drag.
void UiSystem::handle_up(int id, Vec2 pos, bool may_click) {
  Pointer& p = pointer(id);
  // A release without a press is ignored, such as that of a touch held across scene_changing,
  // which drops the pointers.
  if (!p.down) return;
  const Vec2 delta = pos - p.position;
  p.position = pos;
  // Copy: handlers may feed more pointers, which can move the vector.
  const Pointer released = p;
  // Cleared before any handler runs, so is_pointer_down already answers false inside them.
  p.down = false;
  const PointerEventData e = event_for(released, delta);
  deliver<IPointerUpHandler>(released.press_object.get(),
                             [&](IPointerUpHandler& h) { h.on_pointer_up(e); });
  const Hit hit = hit_test(pos);
  SceneObject* click_under = find_handler_object<IPointerClickHandler>(hit.object);
  // A click needs the same click object under press and release. Sliding from a button's label to
  // its icon still clicks, as both lead up to the button; releasing over another button does not.
  if (may_click && released.eligible_for_click && released.click_object &&
      click_under == released.click_object.get()) {
    deliver<IPointerClickHandler>(click_under,
                                  [&](IPointerClickHandler& h) { h.on_pointer_click(e); });
  }
  if (released.dragging) {
    deliver<IEndDragHandler>(released.drag_object.get(),
                             [&](IEndDragHandler& h) { h.on_end_drag(e); });
  }
  Pointer& after = pointer(id);
  // A handler may have led to a new press of the same id, which must not be wiped.
  if (!after.down) {
    after = Pointer{};
    after.id = id;
  }
}

// ---- Layout and hit testing ---------------------------------------------------------------

void UiSystem::layout() {
  // Cleared before the work starts, so that a rectangle read during the layout does not start
  // another one.
  places_stale_ = false;
  lay_out_canvases(true);
}

void UiSystem::ensure_places() const {
  // The laid-out places are a cache of what the rectangles say; filling it changes nothing a
  // caller can see but its freshness.
  if (places_stale_) const_cast<UiSystem*>(this)->lay_out_places();
}

void UiSystem::lay_out_places() {
  // Cleared first: a rectangle read while the layout runs must not start another.
  places_stale_ = false;
  lay_out_canvases(false);
  // What is drawn next is laid out again with its looks.
  render_layout_frame_ = UINT64_MAX;
}

// Rebuilds the list of canvases, carrying over what was cached for each. With `drawing` false only
// the places used for touch are computed; with it true the tints, growth and transition spans are
// computed too.
void UiSystem::lay_out_canvases(bool drawing) {
  // What is not taken back from `previous` is dropped at the end, so a canvas that was hidden
  // starts fresh when it is shown again.
  std::vector<LaidOutCanvas> previous = std::move(canvases_);
  canvases_.clear();
  const UiNavigation* navigation = engine_.system<UiNavigation>();
  focused_ = navigation ? navigation->focused() : nullptr;
  for (Canvas* canvas : UiWorld::of(engine_).canvases.items()) {
    SceneObject& root = canvas->object();
    if (!root.active_in_hierarchy() || root.is_destroying()) continue;
    // A canvas inside another is laid out as part of the outer one.
    if (root.parent() && root.parent()->get_component_in_parent<Canvas>()) continue;
    LaidOutCanvas out = take_laid_out(previous, *canvas);
    out.canvas = root.ref();
    out.camera =
        canvas->render_mode == CanvasRenderMode::kScreenCamera ? canvas->camera : ObjectRef{};
    out.sort_order = canvas->sort_order;
    const float scale = canvas->scale_for(screen_size_);
    // Emptying placed_from makes placement_unchanged report a change, which forces the canvas to
    // be laid out anew.
    if (scale != out.scale) out.placed_from.clear();
    out.scale = scale;
    // The tree is kept while the hierarchy stays as it was. On a rebuild the graphics are
    // recreated in the tree's order, because nodes refer to them by index.
    if (!out.tree.holds_for(root, engine_.hierarchy_changes())) {
      out.tree.build(root, engine_.hierarchy_changes());
      out.placed_from.clear();
      out.graphics.clear();
      for (UiGraphic* g : out.tree.graphics())
        out.graphics.push_back({ComponentRefBase(g), {}, {}, {}, {}, {}});
    }
    lay_out_tree(*canvas, out, drawing);
    canvases_.push_back(std::move(out));
  }
  // Back to front: painting follows this order and hit tests walk it in reverse. The sort is
  // stable, so canvases of equal order keep their order from the registry and do not swap between
  // frames.
  std::stable_sort(
      canvases_.begin(), canvases_.end(),
      [](const LaidOutCanvas& a, const LaidOutCanvas& b) { return a.sort_order < b.sort_order; });
}

UiSystem::LaidOutCanvas UiSystem::take_laid_out(std::vector<LaidOutCanvas>& previous,
                                                Canvas& canvas) {
  for (LaidOutCanvas& c : previous) {
    // The cache is matched by component, not by position, so canvases may be added or removed
    // without mixing up their data.
    if (c.canvas_component.get_component() == &canvas) return std::move(c);
  }
  LaidOutCanvas fresh;
  fresh.canvas_component = ComponentRefBase(&canvas);
  return fresh;
}

// Compares the numbers each place depends on with those of the last call, and stores the new ones
// as it goes. It therefore visits every node even after a difference is found, and a false answer
// must be followed by a layout: asked again, it would say true.
bool UiSystem::placement_unchanged(LaidOutCanvas& out) const {
  const std::vector<UiLayoutTree::Node>& nodes = out.tree.nodes();
  bool same = out.placed_from.size() == nodes.size() && out.placed_on_screen == screen_size_;
  out.placed_from.resize(nodes.size());
  out.placed_on_screen = screen_size_;
  for (size_t i = 0; i < nodes.size(); ++i) {
    const UiLayoutTree::Node& node = nodes[i];
    // Inactive nodes and nodes without a rectangle compare as a blank input.
    PlacementInput input;
    if (node.active && node.rect) {
      const UiRect& r = *node.rect;
      input = {r.anchor_min, r.anchor_max,        r.pivot,
               r.size_delta, r.anchored_position, node.object->local_scale().x};
    }
    input.masks = node.active && node.mask && node.mask->enabled();
    if (!(input == out.placed_from[i])) {
      same = false;
      out.placed_from[i] = input;
    }
  }
  return same;
}

void UiSystem::lay_out_tree(Canvas& canvas, LaidOutCanvas& out, bool drawing) {
  // Positions alone: nothing to do when every rectangle would land where it already lies.
  const bool unchanged = placement_unchanged(out);
  // A drawing goes on regardless, since looks change with time and state while the places stand
  // still.
  if (unchanged && !drawing) return;
  const std::vector<UiLayoutTree::Node>& nodes = out.tree.nodes();
  // Grown only: a smaller canvas after a larger one keeps the room.
  if (placed_.size() < nodes.size()) placed_.resize(nodes.size());
  if (drawing && drawn_.size() < nodes.size()) drawn_.resize(nodes.size());
  if (drawing) out.spans.clear();
  const Rect2D screen({0, 0}, screen_size_);
  // The root fills the screen in canvas units, while its clip is in screen units: a 1920 x 1080
  // screen at scale 2 gives a root of 960 x 540.
  const Placed top{Rect2D({0, 0}, screen_size_ / out.scale), screen, {}};
  DrawState top_draw;
  top_draw.clip = screen;
  const double now = engine_.time().real_time();
  for (size_t i = 0; i < nodes.size(); ++i) {
    const UiLayoutTree::Node& node = nodes[i];
    // Its slot keeps old data, so an active node must not have an inactive parent. Parents must
    // also come before their children in the list, as each node reads its parent's finished slot.
    if (!node.active) continue;
    const bool is_root = node.parent == UiLayoutTree::kNoParent;
    const Placed& parent = is_root ? top : placed_[node.parent];
    Placed& here = placed_[i];
    here = parent;
    Vec2 pivot = here.rect.center();
    if (UiRect* r = node.rect) {
      // The root keeps the whole canvas whatever its own anchors say.
      if (!is_root) here.rect = r->place_in(parent.rect);
      r->apply_layout(here.rect, parent.rect.size(), out.scale, &canvas);
      // With min (100, 50), size 200 x 80 and pivot (0.5, 0) the pivot lies at (200, 50).
      pivot = here.rect.min + Vec2(here.rect.width() * r->pivot.x, here.rect.height() * r->pivot.y);
      // A widget scaled (a pop-up scaling in) grows about its pivot, with all it holds. The
      // layout stays unscaled; only where it is drawn and touched follows.
      if (const float s = node.object->local_scale().x; s != 1)
        here.zoom = here.zoom.then_scale(s, here.zoom.apply({pivot, pivot}).min);
    }
    // From here there are two rectangles: `shown` in canvas units with the widgets' scale applied,
    // and screen_rect in screen units for touches and clips.
    const Rect2D shown = here.zoom.apply(here.rect);
    const Rect2D screen_rect = shown.scaled(out.scale);
    const bool masks = node.mask && node.mask->enabled();
    // Narrowed before the graphics below get their clip, so a mask also cuts the graphics on its
    // own object. Children inherit the result through placed_.
    if (masks) here.clip = here.clip.intersect(screen_rect);
    for (uint32_t k = 0; k < node.graphic_count; ++k) {
      LaidOutGraphic& g = out.graphics[node.first_graphic + k];
      g.screen_rect = screen_rect;
      g.clip = here.clip;
    }
    // A layout of places alone ends here and leaves the drawing fields of the graphics as the last
    // drawing set them.
    if (!drawing) continue;

    // Drawing only: a transition fades its panel and grows its card, a button shows its state.
    DrawState& draw = drawn_[i];
    draw = is_root ? top_draw : drawn_[node.parent];
    // `own` colours this object's graphics and draw.tint is handed down to the children; a button
    // may tint the two differently.
    UiTint own = draw.tint;
    const Vec2 shown_pivot = here.zoom.apply({pivot, pivot}).min;
    UiTransition* transition = node.transition;
    const bool transition_on = transition && transition->is_active_and_enabled();
    if (transition_on) {
      own = transition->tint(now).under(own);
      draw.tint = own;
      // The object that grows may lie deeper than the transition, so it is carried down the tree
      // until the node that matches it is reached.
      draw.grow = transition->scaled_object();
      draw.grow_scale = transition->scale(now);
    }
    if (draw.grow == node.object && draw.grow_scale != 1) {
      draw.zoom =
          draw.zoom.then_scale(draw.grow_scale, draw.zoom.apply({shown_pivot, shown_pivot}).min);
    }
    if (UiButton* button = node.button; button && button->is_active_and_enabled()) {
      // Mouse hover and navigation focus select the same look.
      const UiButtonLook& look = button->looks.for_state(
          button->state(hovered_.get() == node.object || focused_ == button));
      own = look.own_tint().under(own);
      draw.tint = look.child_tint().under(draw.tint);
      if (look.scale != 1) {
        // About the button's centre whatever its pivot: one pinned by a corner would otherwise
        // seem to slide out of that corner as it grows under the finger.
        const Vec2 centre = here.zoom.apply({here.rect.center(), here.rect.center()}).min;
        draw.zoom = draw.zoom.then_scale(look.scale, draw.zoom.apply({centre, centre}).min);
      }
    }
    // Kept apart from screen_rect: a card that is growing or a button that swells is drawn at its
    // new size, while its touch area stays where the layout put it.
    const Rect2D draw_rect = draw.zoom.apply(shown).scaled(out.scale);
    if (masks) draw.clip = draw.clip.intersect(draw_rect);
    for (uint32_t k = 0; k < node.graphic_count; ++k) {
      LaidOutGraphic& g = out.graphics[node.first_graphic + k];
      g.draw_rect = draw_rect;
      g.draw_clip = draw.clip;
      g.tint = own;
    }
    if (transition_on) {
      // The range covers the graphics of the whole subtree, so the panel can later be copied
      // together with all it holds.
      out.spans.push_back(
          {ComponentRefBase(transition), node.first_graphic, node.graphics_end, draw_rect});
    }
  }
}

UiSystem::Hit UiSystem::hit_test(Vec2 screen_pos) const {
  ensure_places();
  // Both loops run backwards, so the graphic drawn last, on top, is asked first and the first
  // match wins.
  for (auto c = canvases_.rbegin(); c != canvases_.rend(); ++c) {
    for (auto it = c->graphics.rbegin(); it != c->graphics.rend(); ++it) {
      auto* g = static_cast<UiGraphic*>(it->graphic.get_component());
      // The component may have been destroyed or disabled since the layout, so the cached entry
      // alone is not enough.
      if (!g || !g->is_active_and_enabled() || !g->raycast_target) continue;
      // The clip is tested as well, so a list row scrolled out of its mask cannot be touched.
      if (it->screen_rect.contains(screen_pos) && it->clip.contains(screen_pos))
        return {&g->object(), c->camera};
    }
  }
  return {};
}

SceneObject* UiSystem::raycast(Vec2 screen_pos) const {
  return hit_test(screen_pos).object;
}

// Answers for the widget's centre only: it must be on the screen, and the topmost touchable
// graphic there must belong to the widget or to something inside it. A widget covered at its
// centre by another panel is not reached, even if its edges are free.
bool UiSystem::touch_reaches(const SceneObject& widget) const {
  const auto* rect = widget.get_component<UiRect>();
  if (!rect) return false;
  const Rect2D r = rect->screen_rect();
  const Vec2 c = r.center();
  if (r.width() <= 0 || r.height() <= 0 || c.x < 0 || c.y < 0 || c.x > screen_size_.x ||
      c.y > screen_size_.y)
    return false;
  // Climbing from the hit makes a label or icon inside the widget count as the widget.
  for (const SceneObject* o = raycast(c); o; o = o->parent()) {
    if (o == &widget) return true;
  }
  return false;
}

// Applies the same tests as hit_test but collects every match, topmost first. An object with
// several graphics under the point appears once for each.
std::vector<SceneObject*> UiSystem::raycast_all(Vec2 screen_pos) const {
  ensure_places();
  std::vector<SceneObject*> out;
  for (auto c = canvases_.rbegin(); c != canvases_.rend(); ++c) {
    for (auto it = c->graphics.rbegin(); it != c->graphics.rend(); ++it) {
      auto* g = static_cast<UiGraphic*>(it->graphic.get_component());
      if (!g || !g->is_active_and_enabled() || !g->raycast_target) continue;
      if (it->screen_rect.contains(screen_pos) && it->clip.contains(screen_pos))
        out.push_back(&g->object());
    }
  }
  return out;
}

// ---- Drawing ------------------------------------------------------------------------------

void UiSystem::debug_label(Vec2 screen_pos, std::string text, Color color, int pixel_size) {
  labels_.push_back({screen_pos, std::move(text), color, pixel_size});
}

void UiSystem::paint_debug_labels() {
  // A list built after the frame's render phase (on demand) shows that frame's labels.
  const std::vector<DebugLabel>& labels =
      labels_shown_frame_ == engine_.time().frame_count() ? shown_labels_ : labels_;
  if (labels.empty()) return;
  UiCanvasDraw out;
  // The highest order there is, one above the scene fade, so labels stay readable while the screen
  // is dark.
  out.sort_order = INT_MAX;
  UiCanvasBuilder builder(out);
  // Scale 1 and the full screen as clip: labels are laid out in screen units and not in those of a
  // canvas.
  UiPaintContext ctx{builder, fonts_, atlas_, textures_, 1.0f, Rect2D({0, 0}, screen_size_)};
  for (const DebugLabel& label : labels) {
    if (fonts_.empty()) break;
    TextStyle style;
    style.pixel_size = label.pixel_size;
    // The box is only 1 x 1 and serves as an anchor point; with wrapping on, the text would break
    // at that width.
    style.wrap = false;
    const Rect2D box({label.position.x, label.position.y - 1.0f},
                     {label.position.x + 1.0f, label.position.y});
    const TextLayoutResult layout = layout_text(fonts_, utf8_to_codepoints(label.text), style, box);
    // A dark backing keeps the label readable over any scene.
    const Rect2D back({layout.bounds.min.x - 2, layout.bounds.min.y - 2},
                      {layout.bounds.max.x + 2, layout.bounds.max.y + 2});
    ctx.fill_rect(back, Color(0, 0, 0, 0.6f));
    ctx.draw_glyphs(layout, style.pixel_size, label.color);
  }
  draw_list_.canvases.push_back(std::move(out));
}

// Builds the list at most once per frame, so calling it again within the frame costs nothing.
// build_draw_list has no such check and always starts over.
void UiSystem::prepare_draw_list() {
  const uint64_t frame = engine_.time().frame_count();
  if (draw_list_frame_ == frame) return;
  lay_out_for_render();
  paint_draw_list();
}

void UiSystem::build_draw_list() {
  layout();
  paint_draw_list();
}

void UiSystem::lay_out_for_render() {
  // Once the frame's render-phase layout is done nothing moves until the next frame.
  const uint64_t frame = engine_.time().frame_count();
  // lay_out_places sets the stored frame to a value no frame reaches, so a later layout of places
  // alone makes the drawing lay itself out again.
  if (render_layout_frame_ == frame) return;
  layout();
  render_layout_frame_ = frame;
}

void UiSystem::paint_draw_list() {
  // Marks the frame as painted, whichever of the two callers asked.
  draw_list_frame_ = engine_.time().frame_count();
  draw_list_.clear();
  draw_list_.screen_size = screen_size_;
  painted_spans_.clear();
  std::vector<uint32_t> vertex_at, index_at;  // counts before each graphic, and at the end
  for (const LaidOutCanvas& c : canvases_) {
    UiCanvasDraw out;
    out.canvas = c.canvas;
    out.camera = c.camera;
    out.sort_order = c.sort_order;
    UiCanvasBuilder builder(out);
    UiPaintContext ctx{builder, fonts_, atlas_, textures_, c.scale, {}};
    // The counts are needed only to locate transitions, so canvases without one skip them.
    const bool spans = !c.spans.empty();
    vertex_at.clear();
    index_at.clear();
    for (const LaidOutGraphic& item : c.graphics) {
      if (spans) {
        // Recorded before the check that may skip the graphic, so entry k belongs to graphic k
        // even when nothing is painted for it.
        vertex_at.push_back(static_cast<uint32_t>(out.vertices.size()));
        index_at.push_back(static_cast<uint32_t>(out.indices.size()));
      }
      auto* g = static_cast<UiGraphic*>(item.graphic.get_component());
      if (!g || !g->is_active_and_enabled()) continue;
      ctx.clip = item.draw_clip;
      builder.set_tint(item.tint);
      g->paint(ctx, item.draw_rect);
    }
    // The extra entry gives a span that reaches the last graphic a valid end.
    vertex_at.push_back(static_cast<uint32_t>(out.vertices.size()));
    index_at.push_back(static_cast<uint32_t>(out.indices.size()));
    for (const TransitionSpan& span : c.spans) {
      // Turns graphic numbers into buffer ranges: with four vertices per graphic, a span of
      // graphics 1 up to 3 covers vertices 4 up to 12.
      painted_spans_.push_back({span.transition, draw_list_.canvases.size(), vertex_at[span.first],
                                vertex_at[span.end], index_at[span.first], index_at[span.end],
                                span.draw_rect.center()});
    }
    draw_list_.canvases.push_back(std::move(out));
  }
  // The order matters: ghosts are added to the canvases already in the list, the scene fade then
  // covers them, and the labels come last.
  paint_ghosts();
  paint_scene_fade();
  paint_debug_labels();
  for (TextMesh3D* mesh : UiWorld::of(engine_).texts.items()) {
    if (!mesh->is_active_and_enabled()) continue;
    UiWorldText out;
    out.object = mesh->object().ref();
    mesh->build(fonts_, atlas_, out);
    if (!out.indices.empty()) draw_list_.world_texts.push_back(std::move(out));
  }
  // Read only after everything is painted, because adding glyphs can change the atlas size and all
  // glyph coordinates must be divided by the final one.
  const auto w = static_cast<float>(atlas_.width());
  const auto h = static_cast<float>(atlas_.height());
  for (UiCanvasDraw& c : draw_list_.canvases)
    finish_atlas_uvs(c, w, h);
  for (UiWorldText& t : draw_list_.world_texts) {
    for (UiWorldVertex& v : t.vertices)
      v.uv = {v.uv.x / w, v.uv.y / h};
  }
  textures_.drop_expired();
}

// ---- Hover, fades ---------------------------------------------------------------------------

UiButton* UiSystem::hovered_button() const {
  const SceneObject* o = hovered_.get();
  return o ? o->get_component<UiButton>() : nullptr;
}

void UiSystem::find_hovered() {
  // Found anew each time, so without mouse input, or with nothing under the mouse, no button stays
  // hovered.
  hovered_.reset();
  if (!options_.read_input) return;
  const Input& input = Input::of(engine_);
  if (!input.mouse_present()) return;
  for (SceneObject* o = raycast(input.mouse_position()); o; o = o->parent()) {
    // Stops at the nearest enabled button above the hit, so the mouse over a label hovers the
    // button that holds it.
    if (const auto* b = o->get_component<UiButton>(); b && b->is_active_and_enabled()) {
      hovered_ = o->ref();
      return;
    }
  }
}

// Copies the triangles a panel left in the last painted list, so that its picture can fade out
// after the panel itself is gone. It relies on painted_spans_ and draw_list_ belonging to the same
// painting.
void UiSystem::keep_fading_out(const UiTransition& transition) {
  for (const PaintedSpan& span : painted_spans_) {
    if (span.transition.get_component() != &transition) continue;
    // A panel that painted no triangles leaves no ghost.
    if (span.canvas >= draw_list_.canvases.size() || span.end_index <= span.first_index) return;
    const UiCanvasDraw& from = draw_list_.canvases[span.canvas];
    Ghost ghost;
    ghost.canvas = from.canvas;
    ghost.centre = span.centre;
    ghost.start = engine_.time().real_time();
    ghost.seconds = transition.fade_out;
    ghost.shrink = transition.scaled_object() == &transition.object();
    ghost.vertices.assign(from.vertices.begin() + span.first_vertex,
                          from.vertices.begin() + span.end_vertex);
    std::vector<bool> atlas_vertex(ghost.vertices.size(), false);
    for (const UiDrawCommand& cmd : from.commands) {
      // Cuts the command to the part inside the span: a command over indices 0 to 12 and a span
      // from 6 to 18 leave 6 to 12. Textures and draw order are kept by copying the rest of the
      // command.
      const uint32_t a = std::max(cmd.first_index, span.first_index);
      const uint32_t b = std::min(cmd.first_index + cmd.index_count, span.end_index);
      if (a >= b) continue;
      UiDrawCommand part = cmd;
      part.first_index = static_cast<uint32_t>(ghost.indices.size());
      part.index_count = b - a;
      for (uint32_t i = a; i < b; ++i) {
        // Indices are rebased to the ghost's own vertices, which start at 0.
        const uint32_t v = from.indices[i] - span.first_vertex;
        ghost.indices.push_back(v);
        // Only glyph coordinates are in atlas terms; those of pictures are already 0..1 and must
        // stay untouched below.
        if (cmd.texture == kUiAtlasTexture) atlas_vertex[v] = true;
      }
      ghost.commands.push_back(std::move(part));
    }
    // Back to atlas pixels, as the frames it is drawn in expect until they are finished.
    const Vec2 atlas_size(static_cast<float>(atlas_.width()), static_cast<float>(atlas_.height()));
    for (size_t v = 0; v < ghost.vertices.size(); ++v) {
      if (atlas_vertex[v]) {
        ghost.vertices[v].uv = {ghost.vertices[v].uv.x * atlas_size.x,
                                ghost.vertices[v].uv.y * atlas_size.y};
      }
    }
    ghosts_.push_back(std::move(ghost));
    return;
  }
}

void UiSystem::paint_ghosts() {
  const double now = engine_.time().real_time();
  // Expired ghosts go first. This also removes a ghost of zero seconds at once, before its
  // duration is used as a divisor.
  std::erase_if(ghosts_, [&](const Ghost& g) { return now - g.start >= g.seconds; });
  for (const Ghost& ghost : ghosts_) {
    UiCanvasDraw* into = nullptr;
    for (UiCanvasDraw& c : draw_list_.canvases) {
      if (c.canvas == ghost.canvas) into = &c;
    }
    if (!into) continue;  // its canvas is hidden or gone
    // Runs from 0 to 1 over the fade. Half way through, the alpha is 0.25, so the picture vanishes
    // quickly at first, and a shrinking one is at 0.97 of its size.
    const float t = static_cast<float>((now - ghost.start) / ghost.seconds);
    const float alpha = (1 - t) * (1 - t);
    constexpr float kShrink = 0.06f;  // of its size, by the time it is gone
    const float s = ghost.shrink ? 1 - kShrink * t : 1;
    // Taken before anything is appended, since the copied indices and commands are shifted by
    // these counts.
    const auto base_vertex = static_cast<uint32_t>(into->vertices.size());
    const auto base_index = static_cast<uint32_t>(into->indices.size());
    // Copied by value, so the stored ghost keeps its first look and each frame's fade is computed
    // from that.
    for (UiVertex v : ghost.vertices) {
      v.position = ghost.centre + (v.position - ghost.centre) * s;
      Color c = unpack_color(v.color);
      c.a *= alpha;
      v.color = pack_color(c);
      into->vertices.push_back(v);
    }
    for (uint32_t i : ghost.indices)
      into->indices.push_back(base_vertex + i);
    for (UiDrawCommand cmd : ghost.commands) {
      cmd.first_index += base_index;
      into->commands.push_back(std::move(cmd));
    }
  }
}

float UiSystem::scene_fade() const {
  // A negative start means no fade is running or it still waits for its first picture; both count
  // as no darkness.
  if (options_.scene_fade_seconds <= 0 || scene_fade_start_ < 0) return 0;
  const double t = (engine_.time().real_time() - scene_fade_start_) / options_.scene_fade_seconds;
  // Falls evenly: with a fade of 0.5 seconds, 0.125 seconds in gives 0.75.
  return t >= 1 ? 0 : static_cast<float>(1 - t);
}

void UiSystem::paint_scene_fade() {
  // The first picture of a scene starts the fade, however long the scene took to load.
  if (scene_fade_start_ == kFadeWaitsForPicture) scene_fade_start_ = engine_.time().real_time();
  const float dark = scene_fade();
  if (dark <= 0) return;
  UiCanvasDraw out;
  // Just below the debug labels.
  out.sort_order = INT_MAX - 1;
  UiCanvasBuilder builder(out);
  const Rect2D screen({0, 0}, screen_size_);
  // Both corners use one white spot of the atlas, so the quad becomes a plain colour without
  // needing a texture of its own.
  const Vec2 w = atlas_.white_texel();
  builder.add_quad(screen, {w, w}, Color(0, 0, 0, dark), kUiAtlasTexture, {}, screen);
  draw_list_.canvases.push_back(std::move(out));
}

// ---- Frame hooks --------------------------------------------------------------------------

void UiSystem::begin_frame() {
  // Done at the start of a frame, before anything is painted, so that no list mixes glyph places
  // from before and after the clearing.
  if (atlas_.overflowed()) {
    engine_.log().once(LogLevel::kWarning,
                       "ui: the glyph atlas is full; it is cleared and filled again");
    atlas_.clear();
    // Pictures kept for fading out point into the old atlas.
    ghosts_.clear();
    painted_spans_.clear();
  }
}

void UiSystem::before_update() {
  if (options_.read_input) input_bridge_.feed(Input::of(engine_), *this);
  // Components read their rectangles in update (joysticks, scroll views): what they read is
  // laid out after the input of the frame, as they ask.
  if (queue_.empty()) places_may_have_moved();
  deliver_pointer_events();
  // After the delivery, so hover reflects what the handlers have just opened, closed or moved.
  find_hovered();
}

void UiSystem::render() {
  // Where things lie at the end of the frame is what the player touches next: laid out when a
  // touch or a reader asks. The looks (button states, fades) and the list wait for a drawing.
  if (render_layout_frame_ != engine_.time().frame_count()) places_may_have_moved();
  // Labels last for one frame: those gathered so far are shown under this frame's number, and the
  // list starts empty for the next.
  shown_labels_ = std::move(labels_);
  labels_.clear();
  labels_shown_frame_ = engine_.time().frame_count();
}

void UiSystem::scene_changing() {
  // The bridge keeps its touches: one held across the change ends on pointers the UI has
  // dropped, so it presses nothing in the new scene.
  pointers_.clear();
  // The cached canvases point at objects of the old scene; the next hit test or drawing lays out
  // what the new one holds.
  canvases_.clear();
  places_stale_ = true;
  selected_.reset();
  hovered_.reset();
  ghosts_.clear();
  painted_spans_.clear();
  scene_fade_start_ = kFadeWaitsForPicture;
}

// ---- Installation -------------------------------------------------------------------------

UiSystem& install_ui(Engine& engine, UiOptions options) {
  auto system = std::make_unique<UiSystem>(engine, std::move(options));
  // The engine takes ownership here, and the reference is used for the rest of the setup.
  UiSystem& ui = engine.add_system(std::move(system));
  const std::filesystem::path& config = ui.options().fonts_config;
  // A configured font file takes the place of the one in the assets; the two are not merged.
  if (!config.empty()) {
    ui.fonts().load_config_file(config);
  } else if (engine.assets()) {
    if (auto text = engine.assets()->read_text("config/fonts.json"))
      ui.fonts().load_config_text(*text, "config/fonts.json");
  }
  // Missing fonts are not fatal: the rest of the UI works and only a warning is logged.
  if (ui.fonts().empty()) engine.log().warning("ui: no usable font; text will not be drawn");
  // Keys and gamepads reach the buttons after the frame's touches have.
  install_ui_navigation(engine);
  return ui;
}

// Names the UI enums and registers the UI structs and components. The strings are the spellings
// the field help shows, such as "LeftToRight" for a slider's direction, so renaming one breaks
// data that uses it. Enum values are listed by hand: a value added to an enum has no name until it
// gets an entry here.
void register_ui_types(TypeRegistry& registry) {
  registry.add_enum<CanvasScaleMode>(
      "CanvasScaleMode", {{"ConstantPixelSize", CanvasScaleMode::kConstantPixelSize},
                          {"ScaleWithScreenSize", CanvasScaleMode::kScaleWithScreenSize}});
  registry.add_enum<CanvasScreenMatch>(
      "CanvasScreenMatch", {{"MatchWidthOrHeight", CanvasScreenMatch::kMatchWidthOrHeight},
                            {"Expand", CanvasScreenMatch::kExpand},
                            {"Shrink", CanvasScreenMatch::kShrink}});
  registry.add_enum<CanvasRenderMode>("CanvasRenderMode",
                                      {{"ScreenOverlay", CanvasRenderMode::kScreenOverlay},
                                       {"ScreenCamera", CanvasRenderMode::kScreenCamera}});
  registry.add_enum<ImageFillMethod>("ImageFillMethod",
                                     {{"None", ImageFillMethod::kNone},
                                      {"Horizontal", ImageFillMethod::kHorizontal},
                                      {"Vertical", ImageFillMethod::kVertical},
                                      {"Radial360", ImageFillMethod::kRadial360}});
  registry.add_enum<TextAnchor>("TextAnchor", {{"UpperLeft", TextAnchor::kUpperLeft},
                                               {"UpperCenter", TextAnchor::kUpperCenter},
                                               {"UpperRight", TextAnchor::kUpperRight},
                                               {"MiddleLeft", TextAnchor::kMiddleLeft},
                                               {"MiddleCenter", TextAnchor::kMiddleCenter},
                                               {"MiddleRight", TextAnchor::kMiddleRight},
                                               {"LowerLeft", TextAnchor::kLowerLeft},
                                               {"LowerCenter", TextAnchor::kLowerCenter},
                                               {"LowerRight", TextAnchor::kLowerRight}});
  registry.add_enum<UiDirection>("UiDirection", {{"LeftToRight", UiDirection::kLeftToRight},
                                                 {"RightToLeft", UiDirection::kRightToLeft},
                                                 {"BottomToTop", UiDirection::kBottomToTop},
                                                 {"TopToBottom", UiDirection::kTopToBottom}});
  registry.add_enum<ScrollMovement>("ScrollMovement",
                                    {{"Unrestricted", ScrollMovement::kUnrestricted},
                                     {"Elastic", ScrollMovement::kElastic},
                                     {"Clamped", ScrollMovement::kClamped}});
  registry.add_enum<UiCallArgument>("UiCallArgument", {{"None", UiCallArgument::kNone},
                                                       {"Bool", UiCallArgument::kBool},
                                                       {"Int", UiCallArgument::kInt},
                                                       {"Float", UiCallArgument::kFloat},
                                                       {"String", UiCallArgument::kString},
                                                       {"Object", UiCallArgument::kObject},
                                                       {"Value", UiCallArgument::kValue}});
  registry.add_struct<UiCall>();
  registry.add_struct<UiButtonLook>();
  registry.add_struct<UiButtonLooks>();
  registry.add<Canvas>();
  registry.add<UiRect>();
  registry.add<UiRectMask>();
  registry.add<UiGraphic>();
  registry.add<UiImage>();
  registry.add<UiRawImage>();
  registry.add<UiText>();
  registry.add<UiIcon>();
  registry.add<UiButton>();
  registry.add<UiTransition>();
  registry.add<UiSlider>();
  registry.add<UiScrollbar>();
  registry.add<UiScrollView>();
  registry.add_struct<UiFitOption>();
  registry.add<UiFitSwitch>();
  registry.add<UiTallAnchors>();
  registry.add<TextMesh3D>();
}

}  // namespace engine
