// Rectangles hang from their parents by anchors, pivot, size delta and anchored position, and
// the canvas scales them with the screen.

#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_test_fixture.h"

namespace {

using engine::Rect2D;
using engine::Vec2;
using ui_testing::canvas_json;
using ui_testing::UiTest;

// The four edges are compared one at a time, so a failure tells which edge is off, and `what`
// tells which rectangle. The 1e-3 tolerance absorbs float rounding from scales and anchor
// fractions while staying far below one unit.
void expect_rect(const Rect2D& r, Rect2D want, const char* what) {
  EXPECT_NEAR(r.min.x, want.min.x, 1e-3) << what;
  EXPECT_NEAR(r.min.y, want.min.y, 1e-3) << what;
  EXPECT_NEAR(r.max.x, want.max.x, 1e-3) << what;
  EXPECT_NEAR(r.max.y, want.max.y, 1e-3) << what;
}

TEST(CanvasScale, FollowsWidthHeightOrABlendOfBoth) {
  struct Case {
    Vec2 screen;
    float match;
    float scale;
  };
  // With match 0 the scale is the screen width over 800, with match 1 the height over 600. At 0.5
  // the two ratios blend geometrically: 1600x600 has ratios 2 and 1, and the expected scale is
  // sqrt(2 * 1) = 1.414, where a plain average would give 1.5.
  const Case cases[] = {
      {{800, 600}, 0, 1},
      {{1600, 1200}, 0, 2},
      {{1600, 600}, 0, 2},
      {{1600, 600}, 1, 1},
      {{1600, 600}, 0.5f, std::sqrt(2.0f)},
      {{400, 1200}, 1, 2},
      {{400, 1200}, 0, 0.5f},
  };
  for (const Case& c : cases) {
    engine::Canvas canvas;
    canvas.reference_resolution = {800, 600};
    canvas.match_width_or_height = c.match;
    EXPECT_NEAR(canvas.scale_for(c.screen), c.scale, 1e-4)
        << c.screen.x << "x" << c.screen.y << " match " << c.match;
  }
  // With a constant pixel size the screen plays no part: an odd size such as 1234x567 must give
  // scale_factor back as it is.
  engine::Canvas fixed;
  fixed.scale_mode = engine::CanvasScaleMode::kConstantPixelSize;
  fixed.scale_factor = 1.5f;
  EXPECT_FLOAT_EQ(fixed.scale_for({1234, 567}), 1.5f);
}

TEST(CanvasScale, ExpandAlwaysFitsTheReferenceAndShrinkAlwaysCoversTheScreen) {
  struct Case {
    Vec2 screen;
    engine::CanvasScreenMatch match;
    float scale;
  };
  using engine::CanvasScreenMatch;
  // Expand takes the smaller of the two ratios to the 1280x720 reference, shrink the larger. For
  // 2400x1080 the ratios are 2400/1280 = 1.875 and 1080/720 = 1.5, so the same screen appears once
  // with each mode and each result. 1280x720 is the neutral case, where both ratios are 1.
  const Case cases[] = {
      {{1280, 720}, CanvasScreenMatch::kExpand, 1},
      {{1920, 1080}, CanvasScreenMatch::kExpand, 1.5f},
      // A phone held upright: all 1280 units of width fit, the height grows to 2276 units.
      {{720, 1280}, CanvasScreenMatch::kExpand, 0.5625f},
      {{2400, 1080}, CanvasScreenMatch::kExpand, 1.5f},
      {{2048, 1536}, CanvasScreenMatch::kExpand, 1.6f},
      {{720, 1280}, CanvasScreenMatch::kShrink, 1280.0f / 720.0f},
      {{2400, 1080}, CanvasScreenMatch::kShrink, 1.875f},
  };
  for (const Case& c : cases) {
    engine::Canvas canvas;
    canvas.reference_resolution = {1280, 720};
    canvas.match_width_or_height = 0.5f;  // not read by these modes
    canvas.screen_match_mode = c.match;
    const float scale = canvas.scale_for(c.screen);
    EXPECT_NEAR(scale, c.scale, 1e-4) << c.screen.x << "x" << c.screen.y;
    // Dividing by the computed scale gives the canvas size in units, which is what the two modes
    // promise something about. Upright 720x1280 becomes 1280x2276 units under expand, but 720 /
    // 1.778 by 1280 / 1.778 = 405x720 under shrink. One side matches the reference exactly, so the
    // 1e-2 slack keeps rounding from failing the comparison.
    const Vec2 units = c.screen / scale;
    if (c.match == CanvasScreenMatch::kExpand) {
      EXPECT_GE(units.x, 1280 - 1e-2) << "the reference width fits";
      EXPECT_GE(units.y, 720 - 1e-2) << "the reference height fits";
    } else {
      EXPECT_LE(units.x, 1280 + 1e-2);
      EXPECT_LE(units.y, 720 + 1e-2);
    }
  }
}

class LayoutTest : public UiTest {
 protected:
  // The four rectangles cover the different ways to hang. Panel stretches with its parent, and its
  // negative size delta leaves margins of 20 units left and right and 10 above and below. Corner
  // hangs by its own top right corner from the panel's. Bar stretches in x only, over half the
  // panel, with a fixed height of 30. Centre names neither anchors nor pivot, so it also pins down
  // the defaults, which put both in the middle. Other tests rely on these numbers, so changing a
  // field here moves their expected values too.
  void build() {
    load(canvas_json(R"(
      {"name": "Panel", "components": [{"type": "UiRect", "fields": {
          "anchor_min": [0, 0], "anchor_max": [1, 1], "size_delta": [-40, -20]}}],
       "children": [
         {"name": "Corner", "components": [{"type": "UiRect", "fields": {
             "anchor_min": [1, 1], "anchor_max": [1, 1], "pivot": [1, 1],
             "size_delta": [100, 50], "anchored_position": [-10, -10]}}]},
         {"name": "Bar", "components": [{"type": "UiRect", "fields": {
             "anchor_min": [0, 0], "anchor_max": [0.5, 0], "pivot": [0, 0],
             "size_delta": [0, 30], "anchored_position": [0, 5]}}]}]},
      {"name": "Centre", "components": [{"type": "UiRect", "fields": {
          "size_delta": [200, 100], "anchored_position": [0, 50]}}]})"));
    // Laying out directly, without running a frame, lets a test read placed rectangles right after
    // build().
    ui().layout();
  }
};

TEST_F(LayoutTest, RectanglesAtTwoScreenSizes) {
  struct Case {
    Vec2 screen;
    float scale;
    Vec2 canvas;  // canvas size in units
  };
  // The test canvas follows the screen width (reference 800x600).
  const Case cases[] = {{{800, 600}, 1, {800, 600}}, {{1600, 900}, 2, {800, 450}}};
  for (const Case& c : cases) {
    // The screen size has to be set before build(), because build() ends with a layout that
    // depends on it.
    reset(c.screen);
    build();
    const Vec2 cs = c.canvas;
    // In the second case 1600x900 pixels at scale 2 are 800x450 units, so the panel is (20,
    // 10)-(780, 440). The width is the same in both cases and only the height differs, which shows
    // whether the top edges really follow the canvas.
    const Rect2D panel({20, 10}, {cs.x - 20, cs.y - 10});
    expect_rect(get<engine::UiRect>("Canvas/Panel").canvas_rect(), panel, "panel");
    expect_rect(get<engine::UiRect>("Canvas/Panel/Corner").canvas_rect(),
                Rect2D({panel.max.x - 110, panel.max.y - 60}, {panel.max.x - 10, panel.max.y - 10}),
                "corner");
    // With a size delta of 0 in x, the width is purely the anchor span: half of the panel's 760
    // units, 380. In y both anchors sit on the panel's bottom edge, so the offset of 5 and the
    // height of 30 give 5 to 35 above it.
    expect_rect(
        get<engine::UiRect>("Canvas/Panel/Bar").canvas_rect(),
        Rect2D({panel.min.x, panel.min.y + 5}, {panel.min.x + panel.width() / 2, panel.min.y + 35}),
        "bar");
    // The pivot lies 50 units above the canvas middle and the rectangle is 100 high, so its lower
    // edge falls exactly on the middle line.
    expect_rect(get<engine::UiRect>("Canvas/Centre").canvas_rect(),
                Rect2D({cs.x / 2 - 100, cs.y / 2}, {cs.x / 2 + 100, cs.y / 2 + 100}), "centre");
    // Screen pixels are canvas units times the scale.
    expect_rect(get<engine::UiRect>("Canvas/Panel/Corner").screen_rect(),
                get<engine::UiRect>("Canvas/Panel/Corner").canvas_rect().scaled(c.scale),
                "corner on screen");
    // The rectangle reports the scale of the canvas it hangs in, although it has no such field of
    // its own in the scene.
    EXPECT_FLOAT_EQ(get<engine::UiRect>("Canvas/Centre").canvas_scale(), c.scale);
  }
}

TEST_F(LayoutTest, ScreenPointToLocalPointIsRelativeToThePivot) {
  reset({1600, 1200});
  build();
  const engine::UiRect& centre = get<engine::UiRect>("Canvas/Centre");
  // Centre: 200x100 units centred at (400, 350) units, so (800, 700) pixels at scale 2.
  struct Case {
    Vec2 screen;
    Vec2 local;
  };
  // Local coordinates are the pixel distance from the pivot divided by the scale: (1000, 800) is
  // (200, 100) pixels from (800, 700), so (100, 50) units, the upper right corner. The last point,
  // the screen's origin, lies far outside the rectangle and still converts, so a true result does
  // not mean that the point is inside.
  for (const Case& c : {Case{{800, 700}, {0, 0}}, Case{{1000, 800}, {100, 50}},
                        Case{{600, 600}, {-100, -50}}, Case{{0, 0}, {-400, -350}}}) {
    Vec2 local;
    ASSERT_TRUE(centre.screen_to_local(c.screen, {}, local));
    EXPECT_NEAR(local.x, c.local.x, 1e-3);
    EXPECT_NEAR(local.y, c.local.y, 1e-3);
    // The way back must return the original pixel, which ties the two conversions together: an
    // error made in only one of them shows here.
    const Vec2 back = centre.local_to_screen(local);
    EXPECT_NEAR(back.x, c.screen.x, 1e-3);
    EXPECT_NEAR(back.y, c.screen.y, 1e-3);
  }
  // The local rectangle is measured from the pivot as well, so a central pivot makes it symmetric
  // around zero.
  expect_rect(centre.rect(), Rect2D({-100, -50}, {100, 50}), "local rect");
}

TEST_F(LayoutTest, MovingTheAnchoredPositionMovesTheRectBeforeTheNextLayout) {
  build();
  engine::UiRect& centre = get<engine::UiRect>("Canvas/Centre");
  // The rectangle is kept by value, so it still holds the old place after the move, and the
  // expected result follows from it rather than from fixed numbers.
  const Rect2D before = centre.canvas_rect();
  centre.anchored_position.y += 30;
  expect_rect(centre.canvas_rect(), Rect2D(before.min + Vec2{0, 30}, before.max + Vec2{0, 30}),
              "moved");
  // The layout must arrive at the same place as the immediate read above. If the move were added
  // to a stored placement as well as read from the field, the rectangle would be 60 units up
  // instead of 30.
  ui().layout();
  expect_rect(centre.canvas_rect(), Rect2D(before.min + Vec2{0, 30}, before.max + Vec2{0, 30}),
              "laid out again");
}

TEST_F(LayoutTest, SetSizeKeepsTheAnchors) {
  build();
  engine::UiRect& bar = get<engine::UiRect>("Canvas/Panel/Bar");
  // The bar's anchors already span 380 units in x, so a width of 100 needs a size delta of 100 -
  // 380 = -280. Writing 100 straight into size_delta would make the bar 480 wide, and moving the
  // anchors together would lose the stretch that the last check guards.
  bar.set_size({100, 40});
  ui().layout();
  EXPECT_NEAR(bar.size().x, 100, 1e-3);
  EXPECT_NEAR(bar.size().y, 40, 1e-3);
  EXPECT_EQ(bar.anchor_max.x, 0.5f);
}

TEST_F(LayoutTest, InactiveBranchesAndObjectsOutsideCanvasesAreNotLaidOut) {
  build();
  load(R"({"objects": [{"name": "Loose", "components": [{"type": "UiRect"}]}]})");
  // build() has already placed the corner, so its placement is cleared first; otherwise laid_out()
  // could be true from that earlier layout. Only the parent is switched off, so the corner must be
  // skipped because of its branch, not its own state.
  at("Canvas/Panel/Corner").get_component<engine::UiRect>()->clear_layout();
  at("Canvas/Panel").set_active(false);
  ui().layout();
  EXPECT_FALSE(get<engine::UiRect>("Loose").laid_out());
  engine::SceneObject* corner = at("Canvas").find_child("Panel/Corner");
  ASSERT_NE(corner, nullptr);
  EXPECT_FALSE(corner->get_component<engine::UiRect>()->laid_out());
  EXPECT_TRUE(get<engine::UiRect>("Canvas/Centre").laid_out());
}

// Layouts keep each canvas's tree of objects while its shape holds: every kind of change of
// shape between two layouts shows in the second, as a first layout would have it.
TEST_F(LayoutTest, EveryChangeOfShapeBetweenLayoutsShowsInTheNext) {
  const Vec2 centre_point{400, 350};  // Centre is (300, 300)-(500, 400) on the 800x600 screen
  // A raycast finds only objects with a graphic, so the cases add an image to make a shape visible
  // to touches. The reference is returned so that a case can destroy that image again.
  auto image_on = [&](const std::string& path) -> engine::UiImage& {
    return at(path).add_component<engine::UiImage>();
  };
  // `change` runs after build() has laid the scene out once, and `check` after exactly one more
  // layout. Both are callables that look objects up when run, since the table is made before the
  // scene exists.
  struct Case {
    const char* name;
    std::function<void()> change;
    std::function<void()> check;
  };
  const Case cases[] = {
      {"a graphic added", [&] { image_on("Canvas/Centre"); },
       [&] { EXPECT_EQ(ui().raycast(centre_point), &at("Canvas/Centre")); }},
      {"a graphic destroyed",
       [&] {
         // The image is laid out once before it is destroyed, so that the kept tree really
         // contains it. Without that layout the case would only show that an image never seen is
         // not hit.
         engine::UiImage& image = image_on("Canvas/Centre");
         ui().layout();
         world().destroy(image);
         step();
       },
       [&] { EXPECT_EQ(ui().raycast(centre_point), nullptr); }},
      {"a branch shown again",
       [&] {
         engine::SceneObject& panel = at("Canvas/Panel");
         // The hidden branch goes through a layout of its own, and only then is the corner's
         // placement cleared. When the check finds the corner laid out, that can only come from
         // the layout after the branch is shown again.
         panel.set_active(false);
         ui().layout();
         panel.find_child("Corner")->get_component<engine::UiRect>()->clear_layout();
         panel.set_active(true);
       },
       [&] { EXPECT_TRUE(get<engine::UiRect>("Canvas/Panel/Corner").laid_out()); }},
      {"a child added",
       [&] {
         engine::SceneObject& extra = world().create_object("Extra", &at("Canvas/Centre"));
         // The extra rectangle uses the default centre anchors and pivot, so 20x20 units around
         // Centre's middle (400, 350) give (390, 340)-(410, 360).
         extra.add_component<engine::UiRect>().size_delta = {20, 20};
         image_on("Canvas/Centre/Extra");
       },
       [&] {
         expect_rect(get<engine::UiRect>("Canvas/Centre/Extra").canvas_rect(),
                     Rect2D({390, 340}, {410, 360}), "extra");
         EXPECT_EQ(ui().raycast(centre_point), &at("Canvas/Centre/Extra"));
       }},
      {"a child moved to another parent",
       [&] { at("Canvas/Panel/Corner").set_parent(&at("Canvas/Centre"), false); },
       [&] {
         // The corner keeps its anchors and offset but now measures from Centre's upper right
         // corner (500, 400): less 10 each way that is (490, 390), and its size of 100x50 gives
         // the other corner.
         expect_rect(get<engine::UiRect>("Canvas/Centre/Corner").canvas_rect(),
                     Rect2D({390, 340}, {490, 390}), "corner under the centre");
       }},
      {"siblings drawn in another order",
       [&] {
         // Both objects are alike and lie on the same spot, so only the sibling order decides
         // which one is hit. The layout and raycast in between confirm that High is on top before
         // the order changes.
         for (const char* name : {"Low", "High"}) {
           engine::SceneObject& o = world().create_object(name, &at("Canvas/Centre"));
           o.add_component<engine::UiRect>();
           o.add_component<engine::UiImage>();
         }
         ui().layout();
         EXPECT_EQ(ui().raycast(centre_point), &at("Canvas/Centre/High"));
         engine::SceneObject& low = at("Canvas/Centre/Low");
         // Detaching and attaching again leaves the parent with the same children as before, only
         // in another order, so comparing the number or the set of children would not notice this
         // change.
         low.set_parent(nullptr, false);
         low.set_parent(&at("Canvas/Centre"), false);  // now last: drawn, and touched, on top
       },
       [&] { EXPECT_EQ(ui().raycast(centre_point), &at("Canvas/Centre/Low")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The changes destroy, move and hide objects, so each case starts from a newly built scene.
    reset({800, 600});
    build();
    c.change();
    ui().layout();
    c.check();
  }
}

// The frame's own layouts place nothing again while every rectangle would land where it lies;
// any change of what a placement reads shows in the next frame as a full layout would have it.
TEST_F(LayoutTest, EveryChangeOfPlacementShowsInTheNextFrame) {
  struct Case {
    const char* name;
    std::function<void()> change;
  };
  // The panel is looked up at each call, because the loop builds the scene again for each case and
  // a stored reference would belong to an earlier one.
  auto panel = [&]() -> engine::UiRect& { return get<engine::UiRect>("Canvas/Panel"); };
  const Case cases[] = {
      {"size delta",
       [&] {
         panel().size_delta = {-200, -100};
       }},
      {"anchors",
       [&] {
         panel().anchor_max = {0.6f, 0.9f};
       }},
      {"pivot and offset",
       [&] {
         panel().pivot = {0, 0};
         panel().anchored_position = {15, 25};
       }},
      {"scale",
       [&] {
         at("Canvas/Panel").set_local_scale({1.5f, 1.5f, 1});
       }},
      {"screen",
       [&] {
         ui().set_screen_size({1200, 900});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset({800, 600});
    build();
    // Touches find graphics only, so without these images the grid of raycasts below would compare
    // nothing but misses.
    for (const char* path : {"Canvas/Panel/Corner", "Canvas/Panel/Bar"})
      at(path).add_component<engine::UiImage>();
    // Two quiet frames let the frame's own layout settle, so that the change meets a placement it
    // could wrongly keep.
    step();
    step();
    c.change();
    step();
    // What a touch finds anywhere on the screen, and where the corner lies.
    auto touches = [&] {
      // Points 10 pixels apart, 120 by 90 of them, cover the largest screen in the table,
      // 1200x900. On the 800x600 cases the outer ones lie off the screen and simply have to agree
      // before and after.
      std::vector<const engine::SceneObject*> hits;
      for (float x = 5; x < 1200; x += 10) {
        for (float y = 5; y < 900; y += 10)
          hits.push_back(ui().raycast({x, y}));
      }
      return hits;
    };
    const engine::UiRect& corner = get<engine::UiRect>("Canvas/Panel/Corner");
    // The frame's results are taken before the explicit layout below, which places everything
    // afresh and would hide a change that the frame had missed.
    const Rect2D by_frame = corner.screen_rect();
    const auto touched = touches();
    ui().layout();
    expect_rect(by_frame, corner.screen_rect(), "corner");
    EXPECT_EQ(touched, touches());
  }
}

}  // namespace

TEST_F(LayoutTest, TallAnchorsHoldOnlyWhileTheCanvasStandsUpright) {
  // Bottom right, a button 100 wide; upright it hangs from two thirds of the height instead.
  load(canvas_json(R"({"name": "Button", "components": [
      {"type": "UiRect", "fields": {"anchor_min": [1, 0], "anchor_max": [1, 0],
                                    "pivot": [1, 0], "size_delta": [100, 100],
                                    "anchored_position": [-10, 10]}},
      {"type": "UiTallAnchors", "fields": {"tall_anchor_min": [1, 0.666667],
                                           "tall_anchor_max": [1, 0.666667]}}]})"));
  // The rectangle is read anew at each call, so the same lambda serves before and after the screen
  // turns.
  const auto rect = [&] { return get<engine::UiRect>("Canvas/Button").canvas_rect(); };
  step();
  expect_rect(rect(), Rect2D({690, 10}, {790, 110}), "wide, as authored");
  // The canvas follows the width: 400x1200 pixels are 800x2400 units.
  ui().set_screen_size({400, 1200});
  step(2);
  // The anchor height is 0.666667 * 2400 = 1600 units, and the offset of 10 puts the lower edge at
  // 1610. In x nothing changes, since the tall anchors are also at 1 and the canvas stays 800
  // units wide.
  expect_rect(rect(), Rect2D({690, 1610}, {790, 1710}), "upright");
  get<engine::UiRect>("Canvas/Button").anchored_position = {-20, 10};  // a player's drag
  ui().set_screen_size({800, 600});
  step(2);
  // The drag was made while upright, yet only the anchors go back: x is 800 - 20 - 100 = 680 from
  // the new offset, and y returns to 10 above the bottom.
  expect_rect(rect(), Rect2D({680, 10}, {780, 110}), "wide again, the drag kept");
}
