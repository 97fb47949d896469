/*
 * Lets keys and a gamepad drive the buttons of a menu. Each frame before_update first lets go of a
 * focus that a touch or a closed panel has made stale, then turns key and pad presses into move,
 * submit and cancel calls. Those calls search the scene's buttons afresh, so no list has to be
 * kept in step with panels opening and closing. The focus is held as a Ref and shown by a single
 * ring object, which is parented to whichever button has the focus.
 */
#include "engine/ui/ui_navigation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

constexpr float kRingOutset = 6;     // pixels the ring stands clear of the button
constexpr float kRingThickness = 4;  // pixels
constexpr float kStickThreshold = 0.6f;
const Color kRingColor{0.98f, 0.80f, 0.26f, 1.0f};

// Reading order: rows from the top of the screen down, left to right within a row.
bool ReadsBefore(const Rect2D& a, const Rect2D& b) {
  // Two buttons share a row when their centres differ in height by no more than half the shorter
  // one. With heights 40 and 60 the limit is 20, so centres 15 apart are ordered by x, and centres
  // 25 apart by y.
  const float row = std::min(a.height(), b.height()) * 0.5f;
  if (std::fabs(a.center().y - b.center().y) > row) return a.center().y > b.center().y;
  return a.center().x < b.center().x;
}

// How far `to` lies from `from` in a direction, with sideways offset weighed double; negative
// when it does not lie that way at all.
float DirectionalDistance(Vec2 from, Vec2 to, NavigationMove move) {
  const Vec2 d = to - from;
  float along = 0, across = 0;
  switch (move) {
    case NavigationMove::kUp:
      // Screen y grows upward, so up is positive y. From (100,100) to (130,180) gives along 80 and
      // across 30, a distance of 140; a button straight above at distance 120 beats it.
      along = d.y, across = d.x;
      break;
    case NavigationMove::kDown:
      along = -d.y, across = d.x;
      break;
    case NavigationMove::kLeft:
      along = -d.x, across = d.y;
      break;
    case NavigationMove::kRight:
      along = d.x, across = d.y;
      break;
    default:
      return -1;
  }
  // The one pixel margin keeps buttons level with the starting one out of the running despite
  // rounding.
  if (along <= 1) return -1;
  return along + 2 * std::fabs(across);
}

// The ring: an outline standing clear of the button all round, drawn as one rounded box.
SceneObject& MakeRing(Engine& engine) {
  SceneObject& ring = engine.create_object("FocusRing");
  auto& rect = ring.add_component<UiRect>();
  rect.anchor_min = {0, 0};
  rect.anchor_max = {1, 1};
  // With the anchors on the button's corners, size_delta is what the ring adds to its size, half
  // on each side: a 200x80 button gets a 212x92 ring.
  rect.size_delta = {2 * kRingOutset, 2 * kRingOutset};
  auto& image = ring.add_component<UiImage>();
  image.color = Color::clear();
  image.outline = kRingThickness;
  image.outline_color = kRingColor;
  // The ring lies over the whole button, so it must not be a target for touches itself.
  image.raycast_target = false;
  return ring;
}

// Its corners follow the button's, a ring's width further out.
void FitRing(SceneObject& ring, const UiButton& button) {
  const auto* own = button.object().get_component<UiImage>();
  // A radius of 10 becomes 16, which keeps the two curves concentric. A square button, or one
  // without an image, gets a square ring; the 0 also clears the radius left from the previous
  // button.
  if (auto* image = ring.get_component<UiImage>())
    image->corner_radius = own && own->corner_radius > 0 ? own->corner_radius + kRingOutset : 0;
}

}  // namespace

UiNavigation::UiNavigation(Engine& engine) : engine_(engine) {}

Rect2D UiNavigation::ScreenRect(const UiButton& button) const {
  const auto* rect = button.object().get_component<UiRect>();
  return rect ? rect->screen_rect() : Rect2D{};
}

bool UiNavigation::Reachable(const UiButton& button) const {
  if (!button.interactable || !button.is_active_and_enabled()) return false;
  const UiSystem* ui = engine_.system<UiSystem>();
  return ui && ui->touch_reaches(button.object());
}

std::vector<UiButton*> UiNavigation::focusable_buttons() const {
  std::vector<UiButton*> out;
  for (UiButton* b : engine_.find_objects_of_type<UiButton>()) {
    if (b->navigable && Reachable(*b)) out.push_back(b);
  }
  // Being stable, the sort leaves buttons at the same spot in the order the engine found them.
  std::stable_sort(out.begin(), out.end(), [this](const UiButton* a, const UiButton* b) {
    return ReadsBefore(ScreenRect(*a), ScreenRect(*b));
  });
  return out;
}

UiButton* UiNavigation::focused() const {
  return focused_.get();
}

// Reachability is not checked here: a button that cannot be reached loses the focus again in the
// next before_update.
void UiNavigation::focus(UiButton* button) {
  focused_ = Ref<UiButton>(button);
  ShowRing(button);
}

void UiNavigation::drop_focus() {
  focused_ = nullptr;
  ShowRing(nullptr);
}

void UiNavigation::move(NavigationMove move) {
  const std::vector<UiButton*> buttons = focusable_buttons();
  if (buttons.empty()) return;
  UiButton* current = focused();
  const auto at = std::find(buttons.begin(), buttons.end(), current);
  // With no focus, or a focused button that is no longer in the list, any move starts at the first
  // button in reading order, whatever the direction.
  if (!current || at == buttons.end()) {
    focus(buttons.front());
    return;
  }
  if (move == NavigationMove::kNext || move == NavigationMove::kPrevious) {
    const auto n = static_cast<long>(buttons.size());
    // Previous adds n - 1 rather than subtracting 1, so the remainder is never negative. With 4
    // buttons, previous from 0 gives 3 % 4 = 3 and next from 3 gives 4 % 4 = 0.
    const long i = (at - buttons.begin() + (move == NavigationMove::kNext ? 1 : n - 1)) % n;
    focus(buttons[static_cast<size_t>(i)]);
    return;
  }
  const Vec2 from = ScreenRect(*current).center();
  UiButton* best = nullptr;
  float best_distance = std::numeric_limits<float>::max();
  for (UiButton* b : buttons) {
    const float d = DirectionalDistance(from, ScreenRect(*b).center(), move);
    // The strict comparison leaves a tie with the button that reads first. When nothing lies that
    // way the focus stays put; only next and previous wrap round.
    if (b != current && d >= 0 && d < best_distance) best = b, best_distance = d;
  }
  if (best) focus(best);
}

bool UiNavigation::submit() {
  // Checked again here because submit is public and may be called after the panel changed but
  // before before_update has dropped the focus.
  if (UiButton* b = focused(); b && Reachable(*b)) {
    b->press();
    return true;
  }
  const std::vector<UiButton*> buttons = focusable_buttons();
  if (buttons.size() == 1) {
    buttons.front()->press();
    return true;
  }
  // With several candidates the first call only shows where the focus is, and a second one presses
  // it. The result is false as nothing was pressed yet.
  if (!buttons.empty()) focus(buttons.front());
  return false;
}

bool UiNavigation::cancel(bool menus_only) {
  UiButton* best = nullptr;
  int best_order = std::numeric_limits<int>::min();
  size_t best_depth = 0;
  for (UiButton* b : engine_.find_objects_of_type<UiButton>()) {
    if (!b->cancel || (menus_only && !b->navigable) || !Reachable(*b)) continue;
    // The top-most canvas first, then the deepest panel in it.
    const Canvas* canvas = b->object().get_component_in_parent<Canvas>();
    const int order = canvas ? canvas->sort_order : 0;
    // Depth counts the objects from the button up to its root. On one canvas, a close button four
    // levels down wins over a back button at three; on equal order and depth the first one found
    // stays.
    size_t depth = 0;
    for (const SceneObject* o = &b->object(); o; o = o->parent())
      ++depth;
    if (!best || order > best_order || (order == best_order && depth > best_depth))
      best = b, best_order = order, best_depth = depth;
  }
  if (!best) return false;
  best->press();
  return true;
}

void UiNavigation::before_update() {
  const Input& input = Input::of(engine_);
  // This runs before the keys are read, so a move in the same frame starts over from the first
  // button.
  if (input.touch_count() > 0 && focused()) drop_focus();
  // A focused button that went away (its panel closed, a panel opened over it) lets go.
  if (UiButton* b = focused(); b && !Reachable(*b)) drop_focus();
  if (suspended_) return;
  ReadKeys();
  ReadGamepad();
}

void UiNavigation::ReadKeys() {
  const Input& input = Input::of(engine_);
  if (input.get_key_down("up")) move(NavigationMove::kUp);
  if (input.get_key_down("down")) move(NavigationMove::kDown);
  if (input.get_key_down("left")) move(NavigationMove::kLeft);
  if (input.get_key_down("right")) move(NavigationMove::kRight);
  if (input.get_key_down("tab")) {
    const bool back = input.get_key("left shift") || input.get_key("right shift");
    move(back ? NavigationMove::kPrevious : NavigationMove::kNext);
  }
  if (input.get_key_down("return") || input.get_key_down("keypad enter")) submit();
  if (input.get_key_down("escape") || input.get_key_down("backspace")) cancel();
}

void UiNavigation::ReadGamepad() {
  const Input& input = Input::of(engine_);
  if (!input.gamepad_connected()) {
    // Forgetting the held buttons means that one already down when a pad connects counts as a new
    // press.
    pad_ = {};
    return;
  }
  const float x = input.gamepad_axis("leftx"), y = input.gamepad_axis("lefty");
  PadState now;
  // D-pad and stick feed the same flag, so pushing one while the other is held does not move
  // twice.
  now.up = input.gamepad_button("dpup") || y > kStickThreshold;
  now.down = input.gamepad_button("dpdown") || y < -kStickThreshold;
  now.left = input.gamepad_button("dpleft") || x < -kStickThreshold;
  now.right = input.gamepad_button("dpright") || x > kStickThreshold;
  now.a = input.gamepad_button("a");
  now.b = input.gamepad_button("b");
  now.start = input.gamepad_button("start");
  const PadState before = pad_;
  // Stored before anything acts on it, so a held button acts once, on the frame it goes down.
  pad_ = now;
  // Only while nothing in the fight listens: the stick walks and A jumps there, and no
  // navigable button is reachable during a fight.
  if (now.up && !before.up) move(NavigationMove::kUp);
  if (now.down && !before.down) move(NavigationMove::kDown);
  if (now.left && !before.left) move(NavigationMove::kLeft);
  if (now.right && !before.right) move(NavigationMove::kRight);
  // The focus is required here, so A does not reach submit's fallbacks, which press a lone button
  // or focus the first one.
  if (now.a && !before.a && focused()) submit();
  if (now.b && !before.b) cancel(/*menus_only=*/true);
  if (now.start && !before.start) cancel();
}

void UiNavigation::ShowRing(UiButton* button) {
  SceneObject* ring = ring_.get();
  if (!button) {
    if (ring) ring->set_active(false);
    return;
  }
  // Made on first use and then moved from button to button. As a child of the focused button the
  // ring can go away with it, in which case the handle yields nothing and a new one is made.
  if (!ring) {
    ring = &MakeRing(engine_);
    ring_ = ObjectRef(ring);
  }
  ring->set_parent(&button->object(), false);
  FitRing(*ring, *button);
  ring->set_active(true);
}

UiNavigation& install_ui_navigation(Engine& engine) {
  return engine.add_system(std::make_unique<UiNavigation>(engine));
}

}  // namespace engine
