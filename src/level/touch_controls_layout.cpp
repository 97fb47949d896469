/*
 * Lets the player rearrange the on-screen controls and keeps the result in the preferences. At
 * start the authored places, sizes and alphas are captured, then the stored layout is laid over
 * them; scaling, opacity and reset all work from those captured values. While the editor is open,
 * update feeds touches to FollowTouches, which selects and drags one control at a time. Moves and
 * size changes are applied to the live rectangles first, tested with LayoutFits, and undone if
 * they do not fit. Entries with the same name are changed together throughout. Closing the editor
 * writes the layout to the store.
 */
#include "level/touch_controls_layout.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/platform/preferences.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text.h"
#include "menus/menu_actions.h"

namespace game {
namespace {

constexpr std::string_view kOpacityKey = "layout_opacity";

// Controls that share a name also share their keys, so one stored place and scale serves all of
// them.
std::string Key(const std::string& control, std::string_view what) {
  return "layout_" + control + "_" + std::string(what);
}

// Where a control lies on screen: its own rectangle and those of its parts (the stick's area
// has no size of its own).
engine::Rect2D Footprint(const engine::SceneObject& control) {
  bool any = false;
  // The first usable rectangle replaces this default one instead of being merged with it, which
  // would stretch the result towards the default. Parts of (0,0)-(10,10) and (20,5)-(30,15) give
  // (0,0)-(30,15).
  engine::Rect2D out;
  for (const engine::UiRect* r : control.get_components_in_children<engine::UiRect>()) {
    const engine::Rect2D s = r->screen_rect();
    if (s.width() <= 0 || s.height() <= 0) continue;
    out = any ? engine::Rect2D{{std::min(out.min.x, s.min.x), std::min(out.min.y, s.min.y)},
                               {std::max(out.max.x, s.max.x), std::max(out.max.y, s.max.y)}}
              : s;
    any = true;
  }
  return out;
}

// The comparisons are strict, so controls that only touch do not overlap: spans of 0..10 and
// 10..20 fail at 10 < 10.
bool Overlap(const engine::Rect2D& a, const engine::Rect2D& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

std::string Upper(std::string s) {
  // toupper is undefined for negative values other than EOF, which a plain char can hold, hence
  // the cast to unsigned char.
  for (char& c : s)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

void TouchControlsLayout::bind(engine::TypeBuilder<TouchControlsLayout>& type) {
  type.field("controls", &TouchControlsLayout::controls, "the controls the player can move")
      .field("editor", &TouchControlsLayout::editor, "the editor's overlay")
      .field("return_panel", &TouchControlsLayout::return_panel, "shown again on DONE")
      .field("status", &TouchControlsLayout::status, "the selected control and refusals")
      .field("safeMargin", &TouchControlsLayout::safeMargin, "pixels kept clear at the edges")
      .operation("open_layout_editor", &TouchControlsLayout::open_layout_editor)
      .operation("close_layout_editor", &TouchControlsLayout::close_layout_editor)
      .operation("reset_layout", &TouchControlsLayout::reset_layout)
      .operation("size_up", &TouchControlsLayout::size_up)
      .operation("size_down", &TouchControlsLayout::size_down)
      .operation("opacity_up", &TouchControlsLayout::opacity_up)
      .operation("opacity_down", &TouchControlsLayout::opacity_down);
}

void TouchControlsLayout::start() {
  // The capture has to come first: after ApplyStored the rectangles hold the player's layout, and
  // reset and scaling would then take that for the authored one.
  CaptureAuthored();
  ApplyStored();
}

void TouchControlsLayout::CaptureAuthored() {
  authored_.clear();
  for (const engine::ObjectRef& ref : controls) {
    engine::SceneObject* o = ref.get();
    engine::UiRect* r = o ? o->get_component<engine::UiRect>() : nullptr;
    if (r)
      authored_.push_back(
          {o->name(), engine::Ref<engine::UiRect>(r), r->anchored_position, r->size_delta});
  }
  tints_.clear();
  for (engine::UiGraphic* g : object().get_components_in_children<engine::UiGraphic>(true))
    tints_.push_back({engine::Ref<engine::UiGraphic>(g), g->color.a});
}

void TouchControlsLayout::ApplyStored() {
  const engine::Preferences& prefs = engine::preferences(engine());
  for (Authored& a : authored_) {
    engine::UiRect* r = a.rect.get();
    // The x key alone decides whether a control has a stored layout; Store writes x, y and scale
    // together.
    if (!r || !prefs.has_key(Key(a.name, "x"))) continue;
    r->anchored_position = {prefs.get_float(Key(a.name, "x")), prefs.get_float(Key(a.name, "y"))};
    const float scale =
        std::clamp(prefs.get_float(Key(a.name, "scale"), 1.0f), kMinScale, kMaxScale);
    // The scale multiplies the authored size, not the current one, so applying it again does not
    // compound.
    r->size_delta = a.size * scale;
  }
  opacity_ = std::clamp(prefs.get_float(kOpacityKey, 1.0f), kMinOpacity, 1.0f);
  ApplyOpacity();
}

void TouchControlsLayout::Store() const {
  engine::Preferences& prefs = engine::preferences(engine());
  std::set<std::string> stored;
  for (const Authored& a : authored_) {
    const engine::UiRect* r = a.rect.get();
    // Only the first live entry of each name is written. The null test comes first so that an
    // entry whose rectangle is gone does not claim the name from a later one.
    if (!r || !stored.insert(a.name).second) continue;
    prefs.set_float(Key(a.name, "x"), r->anchored_position.x);
    prefs.set_float(Key(a.name, "y"), r->anchored_position.y);
    prefs.set_float(Key(a.name, "scale"), ScaleOf(a));
  }
  prefs.set_float(kOpacityKey, opacity_);
}

// The scale is not kept anywhere but derived from the widths: an authored width of 100 that is now
// 120 gives 1.2. A missing rectangle or an authored width of zero counts as 1, which also avoids
// dividing by zero.
float TouchControlsLayout::ScaleOf(const Authored& a) const {
  const engine::UiRect* r = a.rect.get();
  return r && a.size.x > 0 ? r->size_delta.x / a.size.x : 1.0f;
}

void TouchControlsLayout::open_layout_editor() {
  menu_actions::Click(engine());
  editing_ = true;
  // Each session starts with nothing selected and no finger dragging, so a drag left over from an
  // earlier one cannot resume.
  selected_.clear();
  drag_finger_ = -1;
  engine::set_active(return_panel, false);
  engine::set_active(editor, true);
  Say("DRAG A CONTROL TO MOVE IT");
}

void TouchControlsLayout::close_layout_editor() {
  menu_actions::Click(engine());
  editing_ = false;
  // Edits live only in the rectangles and opacity_ until this call writes them.
  Store();
  engine::set_active(editor, false);
  engine::set_active(return_panel, true);
}

void TouchControlsLayout::reset_layout() {
  menu_actions::Click(engine());
  engine::Preferences& prefs = engine::preferences(engine());
  for (Authored& a : authored_) {
    if (engine::UiRect* r = a.rect.get()) {
      r->anchored_position = a.position;
      r->size_delta = a.size;
    }
    // The stored keys go at once, without waiting for the editor to close; closing it later stores
    // the authored values again.
    for (std::string_view what : {"x", "y", "scale"})
      prefs.delete_key(Key(a.name, what));
  }
  prefs.delete_key(kOpacityKey);
  SetOpacity(1);
  // This must follow SetOpacity, which while editing puts its own percentage in the same status
  // text.
  Say("DEFAULT LAYOUT");
}

void TouchControlsLayout::SetOpacity(float opacity) {
  opacity_ = std::clamp(opacity, kMinOpacity, 1.0f);
  ApplyOpacity();
  char text[32];
  // Adding 0.5 rounds to the nearest percent: after repeated float steps, an opacity of 0.6999999
  // still reads 70 and not 69.
  std::snprintf(text, sizeof text, "OPACITY %d%%", static_cast<int>(opacity_ * 100 + 0.5f));
  if (editing_) Say(text);
}

void TouchControlsLayout::ApplyOpacity() {
  for (const Tint& t : tints_) {
    // Working from the captured alpha keeps changes reversible: a graphic authored at 0.5 gets 0.4
    // at opacity 0.8 and returns to 0.5 at opacity 1.
    if (engine::UiGraphic* g = t.graphic.get()) g->color.a = t.alpha * opacity_;
  }
}

void TouchControlsLayout::Resize(float step) {
  Authored* first = Find(selected_);
  if (!first) {
    Say("TAP A CONTROL FIRST");
    return;
  }
  const float old_scale = ScaleOf(*first);
  // The step is cut off at the limits, so 1.55 plus 0.1 becomes 1.6.
  const float scale = std::clamp(old_scale + step, kMinScale, kMaxScale);
  for (Authored& a : authored_) {
    if (a.name == selected_) {
      if (engine::UiRect* r = a.rect.get()) r->size_delta = a.size * scale;
    }
  }
  // LayoutFits measures the live rectangles, so the new size has to be in place before the test
  // and is taken back afterwards if it fails.
  if (!LayoutFits(*first)) {
    for (Authored& a : authored_) {
      if (a.name == selected_) {
        if (engine::UiRect* r = a.rect.get()) r->size_delta = a.size * old_scale;
      }
    }
    Say("NO ROOM TO GROW");
    return;
  }
  Say(Upper(selected_));
}

// Every entry of that name gets the same anchored position, and on refusal all of them return to
// the one the first entry had before. An unknown name, or one without a live rectangle, returns
// false without a message.
bool TouchControlsLayout::MoveControl(const std::string& name, engine::Vec2 anchored_position) {
  Authored* first = Find(name);
  if (!first || !first->rect) return false;
  const engine::Vec2 before = first->rect->anchored_position;
  for (Authored& a : authored_) {
    if (a.name == name) {
      if (engine::UiRect* r = a.rect.get()) r->anchored_position = anchored_position;
    }
  }
  if (LayoutFits(*first)) return true;
  for (Authored& a : authored_) {
    if (a.name == name) {
      if (engine::UiRect* r = a.rect.get()) r->anchored_position = before;
    }
  }
  Say("KEEP CONTROLS APART AND ON SCREEN");
  return false;
}

engine::Rect2D TouchControlsLayout::PlaceOf(const engine::UiRect& control) const {
  // Every control hangs from a rectangle that fills this one (a control set or this object),
  // so its place is known whether or not its set is on screen.
  const engine::UiRect* mine = object().get_component<engine::UiRect>();
  return control.place_in(mine ? mine->canvas_rect() : engine::Rect2D{});
}

bool TouchControlsLayout::MayShowTogether(const engine::UiRect& a, const engine::UiRect& b) const {
  // The sets take turns on screen; what hangs from this object shows with all of them.
  const engine::SceneObject* set_a = a.object().parent();
  const engine::SceneObject* set_b = b.object().parent();
  // Controls under two different sets give false here, so they may occupy the same spot.
  return set_a == set_b || set_a == &object() || set_b == &object();
}

// Tests every entry with the moved control's name, first against the safe area and then against
// each differently named control that may show with it. Overlaps between two controls that were
// not moved are not looked at. Without a UI system or a rectangle on this object there is nothing
// to measure, and the change is accepted.
bool TouchControlsLayout::LayoutFits(const Authored& moved) const {
  auto* ui = engine().system<engine::UiSystem>();
  const engine::UiRect* mine = object().get_component<engine::UiRect>();
  if (!ui || !mine) return true;
  ui->layout();  // sizes changed since the last layout
  const engine::Rect2D area = mine->canvas_rect();
  // The margin is given in screen pixels but compared in canvas units: 16 pixels at a canvas scale
  // of 2 become 8 units. The lower bound prevents a division by zero.
  const float margin = safeMargin / std::max(mine->canvas_scale(), 1e-3f);
  const engine::Rect2D safe{{area.min.x + margin, area.min.y + margin},
                            {area.max.x - margin, area.max.y - margin}};
  for (const Authored& a : authored_) {
    const engine::UiRect* r = a.rect.get();
    if (a.name != moved.name || !r) continue;
    const engine::Rect2D place = PlaceOf(*r);
    if (!safe.contains(place)) return false;
    for (const Authored& other : authored_) {
      const engine::UiRect* o = other.rect.get();
      if (other.name == moved.name || !o || !MayShowTogether(*r, *o)) continue;
      if (Overlap(place, PlaceOf(*o))) return false;
    }
  }
  return true;
}

// Where footprints overlap, the earliest entry in the list wins. Controls that are not active in
// the hierarchy cannot be picked.
TouchControlsLayout::Authored* TouchControlsLayout::ControlAt(engine::Vec2 screen_point) {
  for (Authored& a : authored_) {
    const engine::UiRect* r = a.rect.get();
    if (r && r->object().active_in_hierarchy() && Footprint(r->object()).contains(screen_point))
      return &a;
  }
  return nullptr;
}

TouchControlsLayout::Authored* TouchControlsLayout::Find(const std::string& name) {
  for (Authored& a : authored_) {
    // Requiring a live rectangle lets callers use the result's rect without testing it again.
    if (a.name == name && a.rect) return &a;
  }
  return nullptr;
}

void TouchControlsLayout::update() {
  if (editing_) FollowTouches();
}

// One finger drags at a time: a touch that begins during a drag selects nothing, and other fingers
// are ignored until drag_finger_ is back at -1.
void TouchControlsLayout::FollowTouches() {
  const engine::Input& input = engine::Input::of(engine());
  auto* ui = engine().system<engine::UiSystem>();
  for (const engine::Touch& t : input.touches()) {
    if (t.phase == engine::TouchPhase::kBegan && drag_finger_ < 0) {
      // The editor's own buttons take their touches.
      engine::SceneObject* hit = ui ? ui->raycast(t.position) : nullptr;
      if (hit && hit->get_component_in_parent<engine::UiButton>()) continue;
      if (Authored* a = ControlAt(t.position)) {
        selected_ = a->name;
        drag_finger_ = t.finger_id;
        drag_start_position_ = a->rect->anchored_position;
        Say(Upper(selected_));
      }
      continue;
    }
    if (t.finger_id != drag_finger_) continue;
    Authored* a = Find(selected_);
    // The selected control's rectangle has gone in mid-drag, so the finger is released and a new
    // drag can begin.
    if (!a) {
      drag_finger_ = -1;
      continue;
    }
    if (t.phase == engine::TouchPhase::kMoved) {
      // Touch movement is in screen pixels and positions are in canvas units: 10 pixels at a scale
      // of 2 move the control by 5.
      const float scale = std::max(a->rect->canvas_scale(), 1e-3f);
      const engine::Vec2 moved = a->rect->anchored_position + t.delta_position * (1.0f / scale);
      // While the finger is down the control follows it freely, even over others; the checks wait
      // for the release.
      for (Authored& same : authored_) {
        if (same.name == selected_) {
          if (engine::UiRect* r = same.rect.get()) r->anchored_position = moved;
        }
      }
    } else if (t.phase == engine::TouchPhase::kEnded || t.phase == engine::TouchPhase::kCanceled) {
      drag_finger_ = -1;
      const engine::Vec2 dropped = a->rect->anchored_position;
      // MoveControl takes the position to restore from the live rectangle, so the start of the
      // drag is put back before it is called. Otherwise a refused drop would leave the control
      // where it was dropped.
      for (Authored& same : authored_) {
        if (same.name == selected_) {
          if (engine::UiRect* r = same.rect.get()) r->anchored_position = drag_start_position_;
        }
      }
      // On refusal the name is not shown, since it would overwrite the reason MoveControl has just
      // given.
      if (MoveControl(selected_, dropped)) Say(Upper(selected_));
    }
  }
}

void TouchControlsLayout::Say(const std::string& text) {
  if (engine::UiText* t = status.get()) t->set_text(text);
}

void register_touch_controls_layout_types(engine::TypeRegistry& registry) {
  registry.add<TouchControlsLayout>();
}

}  // namespace game
