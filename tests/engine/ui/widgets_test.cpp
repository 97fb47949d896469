// Sliders, scroll bars and scroll views driven by touches.

#include <gmock/gmock.h>

#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_scroll_view.h"
#include "engine/ui/ui_scrollbar.h"
#include "engine/ui/ui_slider.h"
#include "engine/ui/ui_test_fixture.h"

namespace {

using engine::Vec2;
using ui_testing::canvas_json;
using ui_testing::UiTest;

// A slider whose track spans x 200..600 at y 280..320 (the canvas is 800x600 at scale 1).
std::string slider_json(const std::string& fields) {
  // The text of fields lands after a trailing comma inside the UiSlider fields, so it must hold at
  // least one field or the JSON ends in a dangling comma. Fill and Handle start with both x
  // anchors at 0; the slider moves those anchors as its value changes.
  return canvas_json(R"(
    {"name": "Receiver", "components": [{"type": "Probe", "fields": {"label": "rx"}}]},
    {"name": "Slider", "components": [
       {"type": "UiRect", "fields": {"size_delta": [400, 40]}},
       {"type": "UiImage"},
       {"type": "UiSlider", "fields": {"fill_rect": {"ref": "Fill"}, "handle_rect": {"ref": "Handle"},
          "on_value_changed": [{"target": {"ref": "../Receiver"}, "operation": "TakeFloat",
                                "argument": "Value"}], )" +
                     fields + R"(}}],
     "children": [
       {"name": "Fill", "components": [{"type": "UiRect", "fields": {
          "anchor_min": [0, 0], "anchor_max": [0, 1], "size_delta": [0, 0]}}]},
       {"name": "Handle", "components": [{"type": "UiRect", "fields": {
          "anchor_min": [0, 0], "anchor_max": [0, 1], "size_delta": [20, 0]}}]}]})");
}

class SliderTest : public UiTest {};

TEST_F(SliderTest, TouchingTheTrackSetsTheValue) {
  struct Case {
    std::string fields;
    float x;
    float value;
  };
  const Case cases[] = {
      {R"("min_value": 0, "max_value": 1)", 300, 0.25f},
      {R"("min_value": 10, "max_value": 20)", 500, 17.5f},
      {R"("min_value": 0, "max_value": 10, "whole_numbers": true)", 330, 3.0f},
      {R"("min_value": 0, "max_value": 10, "whole_numbers": true)", 350, 4.0f},  // 3.75 rounds
      {R"("min_value": 0, "max_value": 1)", 100, 0.0f},  // left of the track
      {R"("min_value": 0, "max_value": 1)", 790, 1.0f},  // right of it
      {R"("min_value": 0, "max_value": 1, "direction": "RightToLeft")", 300, 0.75f},
  };
  for (const Case& c : cases) {
    // A fresh canvas for each case keeps the value and layout of the previous one from leaking in.
    reset({800, 600});
    load(slider_json(c.fields));
    step();
    // Touch the slider itself, then slide to the wanted x (outside the slider too).
    drag({400, 300}, {c.x, 300}, 4, 0, true);
    EXPECT_NEAR(get<engine::UiSlider>("Canvas/Slider").value, c.value, 1e-4) << c.fields;
  }
}

TEST_F(SliderTest, HandlersSeeEachChangeOnceAndTheFillFollows) {
  load(slider_json(R"("min_value": 0, "max_value": 4, "whole_numbers": true, "value": 1)"));
  step();
  auto& slider = get<engine::UiSlider>("Canvas/Slider");
  EXPECT_EQ(slider.value, 1);
  tap({400, 300});  // the middle: 2
  EXPECT_EQ(slider.value, 2);
  EXPECT_EQ(journal_count("rx:TakeFloat 2.000000"), 1);
  // x 410 is 210 / 400 of the track, or 2.1 on a range of 0..4, so whole numbers bring it back to
  // 2.
  tap({410, 300});  // still rounds to 2: no change, no call
  EXPECT_EQ(journal_count("rx:TakeFloat 2.000000"), 1);
  // The handler receives the clamped 4 and not the 99 that was asked for, which the journal line
  // below checks.
  slider.set_value(99);
  EXPECT_EQ(slider.value, 4) << "clamped";
  EXPECT_EQ(journal_count("rx:TakeFloat 4.000000"), 1);
  slider.set_value_without_notify(0);
  EXPECT_EQ(journal_count("rx:TakeFloat 0.000000"), 0);
  // A value of 3 out of 4 puts the moving anchors at 0.75. Fill has no size of its own, so its
  // width is purely the anchor span, 0.75 * 400 = 300.
  slider.set_value(3);
  step();
  EXPECT_FLOAT_EQ(get<engine::UiRect>("Canvas/Slider/Fill").anchor_max.x, 0.75f);
  EXPECT_FLOAT_EQ(get<engine::UiRect>("Canvas/Slider/Handle").anchor_min.x, 0.75f);
  EXPECT_NEAR(get<engine::UiRect>("Canvas/Slider/Fill").canvas_rect().width(), 300, 1e-3);
}

// A viewport 200 high (y 200..400) over content 1000 high; the content starts at the top.
std::string list_json(const std::string& movement, bool inertia) {
  // Content is anchored and pivoted at its top edge, so its 1000 units hang down from y 400 to y
  // -600, which leaves 1000 - 200 = 800 units to scroll. The 50 high Item fills y 350..400 at the
  // start. Bar is centred at x 400 + 170 = 570. Receiver is passed separately because the button
  // refers to it from the root, as "/Receiver".
  return canvas_json(R"(
    {"name": "List", "components": [
       {"type": "UiRect", "fields": {"size_delta": [300, 200]}},
       {"type": "UiImage"},
       {"type": "UiScrollView", "fields": {"content": {"ref": "Content"}, "movement_type": ")" +
                         movement + R"(", "inertia": )" + (inertia ? "true" : "false") + R"(,
          "vertical_scrollbar": {"ref": "../Bar"}}},
       {"type": "UiRectMask"}],
     "children": [{"name": "Content", "components": [{"type": "UiRect", "fields": {
          "anchor_min": [0, 1], "anchor_max": [1, 1], "pivot": [0.5, 1],
          "size_delta": [0, 1000]}}],
        "children": [{"name": "Item", "components": [
          {"type": "UiRect", "fields": {"anchor_min": [0, 1], "anchor_max": [1, 1],
             "pivot": [0.5, 1], "size_delta": [0, 50]}},
          {"type": "UiImage"}, {"type": "UiButton", "fields": {"on_click": [
             {"target": {"ref": "/Receiver"}, "operation": "Ping"}]}}]}]}]},
    {"name": "Bar", "components": [
       {"type": "UiRect", "fields": {"size_delta": [20, 200], "anchored_position": [170, 0]}},
       {"type": "UiImage"},
       {"type": "UiScrollbar", "fields": {"handle_rect": {"ref": "Handle"}}}],
     "children": [{"name": "Handle", "components": [{"type": "UiRect", "fields": {
        "anchor_min": [0, 0], "anchor_max": [1, 1], "size_delta": [0, 0]}}]}]})",
                     0, "Canvas",
                     R"({"name": "Receiver", "components": [{"type": "Probe",
                                                             "fields": {"label": "rx"}}]})");
}

class ScrollViewTest : public UiTest {
 protected:
  // Inertia is off by default so the content rests exactly where a drag leaves it and positions
  // can be compared closely. The step lets the view and its bar settle before a test reads them;
  // call this before content(), view() or scrolled().
  void build(const std::string& movement, bool inertia = false) {
    load(list_json(movement, inertia));
    step();
  }
  engine::UiRect& content() { return get<engine::UiRect>("Canvas/List/Content"); }
  engine::UiScrollView& view() { return get<engine::UiScrollView>("Canvas/List"); }
  // How far the content's top lies above the viewport's top.
  float scrolled() { return content().canvas_rect().max.y - 400; }
};

TEST_F(ScrollViewTest, ClampedEndsStopTheContentAtBothEnds) {
  build("Clamped");
  drag({400, 300}, {400, 450}, 5);  // content up by 150
  EXPECT_NEAR(scrolled(), 150, 1e-3);
  // From 150, a pull of 1000 would give 1150, but the content stops at 800.
  drag({400, 250}, {400, 1250}, 10);  // far past the bottom end
  EXPECT_NEAR(scrolled(), 800, 1e-3) << "content bottom meets the viewport bottom";
  drag({400, 350}, {400, -1000}, 10);  // far past the top end
  EXPECT_NEAR(scrolled(), 0, 1e-3);
  // Idle frames must not move the content off the end once the clamp has stopped it.
  step(30);
  EXPECT_NEAR(scrolled(), 0, 1e-3);
}

TEST_F(ScrollViewTest, ElasticEndsGiveLessThanThePullAndSpringBack) {
  build("Elastic");
  // The last argument keeps the pointer down after the move, so the overscroll can be measured
  // before the release lets it spring back.
  drag({400, 300}, {400, 100}, 10, 0, false);  // pull down 200 past the top end, hold
  const float over = -scrolled();
  EXPECT_GT(over, 10);
  EXPECT_LT(over, 200) << "an overscroll shows less than the pull";
  // Pointer 0 is the one the drag left pressed, lifted where it stopped.
  ui().pointer_up(0, {400, 100});
  step(60);
  EXPECT_NEAR(scrolled(), 0, 0.5) << "back at the end within a second";
}

TEST_F(ScrollViewTest, InertiaCarriesAFlickOnAndSlowsDown) {
  build("Clamped", true);
  drag({400, 250}, {400, 350}, 5);  // 20 units a frame upwards
  const float at_release = scrolled();
  // The limit is far below the drag's own speed, so the check needs a real carry-over without
  // fixing how it is smoothed.
  EXPECT_GT(view().velocity().y, 100);
  step(10);
  const float later = scrolled();
  EXPECT_GT(later, at_release + 10) << "keeps moving after release";
  const float speed_then = view().velocity().y;
  step(10);
  EXPECT_LT(view().velocity().y, speed_then) << "and slows down";
  // The speed has to reach exactly zero, not just fade towards it, and the carried content still
  // has to respect the clamped end at 800.
  step(600);
  EXPECT_EQ(view().velocity().y, 0);
  EXPECT_LE(scrolled(), 800 + 1e-3);
}

TEST_F(ScrollViewTest, DraggingAListItemScrollsInsteadOfClicking) {
  build("Clamped");
  // The press begins inside the button, but the move turns it into a scroll, so the release must
  // not count as a click. The item travels with the pointer, from y 350..400 to y 410..460, so it
  // is not enough to test whether the pointer left it.
  drag({400, 380}, {400, 440}, 6);  // starts on the item at the top
  EXPECT_NEAR(scrolled(), 60, 1e-3);
  EXPECT_EQ(journal_count("rx:Ping"), 0);
  // Moving back by the same 60 returns the item to y 350..400, where the tap at y 375 can hit it.
  drag({400, 300}, {400, 240}, 6);  // back to the top end
  tap({400, 375});
  EXPECT_EQ(journal_count("rx:Ping"), 1) << "a plain tap on the item still clicks";
}

TEST_F(ScrollViewTest, TheScrollbarFollowsAndMovesTheContent) {
  build("Clamped");
  auto& bar = get<engine::UiScrollbar>("Canvas/Bar");
  // The bar's value runs opposite to the scroll distance: value = 1 - scrolled / 800, so 1 is the
  // top and 0 the bottom.
  EXPECT_NEAR(bar.size, 0.2f, 1e-4) << "viewport 200 of content 1000";
  EXPECT_NEAR(bar.value, 1, 1e-4) << "at the top";
  drag({400, 250}, {400, 1250}, 10);
  step();
  EXPECT_NEAR(bar.value, 0, 1e-4) << "at the bottom end";
  // Setting the bar drives the content the other way round: 800 * (1 - 0.5) = 400.
  bar.set_value(0.5f);
  step();
  EXPECT_NEAR(scrolled(), 400, 1e-3);
  // Dragging the handle: the track is y 200..400, the handle 40 long.
  drag({570, 300}, {570, 379}, 4);
  EXPECT_NEAR(bar.value, 0.99375f, 1e-3);
  EXPECT_NEAR(scrolled(), 800 * (1 - bar.value), 0.5);
}

TEST_F(ScrollViewTest, ContentOutsideTheViewportIsNotTouchable) {
  build("Clamped");
  // Scroll the top item (y 350..400) up by 30, half out of the viewport (y 200..400).
  drag({400, 300}, {400, 330}, 3);
  // Brings the rectangles up to date after the drag, so the raycasts see the item at y 380..430.
  // The point at y 415 is inside the item yet above the mask's edge at 400; y 390 is inside both.
  ui().layout();
  EXPECT_EQ(ui().raycast({400, 415}), nullptr) << "the part above the viewport is clipped away";
  EXPECT_EQ(ui().raycast({400, 390}), &at("Canvas/List/Content/Item"));
}

}  // namespace
