// How widgets look, as data: shaped boxes (rounded corners, shading, shadow, outline), the
// states of a button (a table of states to colours and sizes), panels that fade and grow in
// and fade out, the focus ring's corners and the fade between scenes.

#include <gmock/gmock.h>

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/ui/ui_box_painter.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_navigation.h"
#include "engine/ui/ui_software_renderer.h"
#include "engine/ui/ui_test_fixture.h"
#include "engine/ui/ui_transition.h"
#include "support/case_names.h"

namespace {

using engine::Color;
using engine::Rect2D;
using engine::Vec2;
using ui_testing::canvas_json;
using ui_testing::UiTest;

// A mid grey, so that a shadow can show as darker and a light shape as lighter than what lies
// behind.
const Color kBackground{0.5f, 0.5f, 0.5f, 1};

float brightness(Color c) {
  return (c.r + c.g + c.b) / 3;
}

// Alpha is left out of the comparison; tests that care about it check it on its own.
bool near(Color a, Color b, float tolerance = 0.03f) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

// A 200 x 100 box in the middle of the 800 x 600 canvas (pixels 300..500 by 250..350).
std::string box(const std::string& name, const std::string& image_fields,
                const std::string& more_components = "", const std::string& children = "") {
  // The pieces are pasted in as they are: more_components has to begin with a comma, since it
  // follows the UiImage entry, while image_fields and children must not.
  return R"({"name": ")" + name + R"(", "components": [
      {"type": "UiRect", "fields": {"size_delta": [200, 100]}},
      {"type": "UiImage", "fields": {)" +
         image_fields + "}}" + more_components + "], \"children\": [" + children + "]}";
}

// The bounds of every vertex whose colour is close to `c`.
Rect2D bounds_of(const engine::UiCanvasDraw& canvas, Color c) {
  // Starts inside out, so the first matching vertex sets both corners. When nothing matches it
  // stays that way and its width is hugely negative, which fails a width check instead of passing
  // by luck.
  Rect2D r({1e9f, 1e9f}, {-1e9f, -1e9f});
  for (const auto& v : canvas.vertices) {
    if (!near(engine::unpack_color(v.color), c, 0.02f)) continue;
    r.min = {std::min(r.min.x, v.position.x), std::min(r.min.y, v.position.y)};
    r.max = {std::max(r.max.x, v.position.x), std::max(r.max.y, v.position.y)};
  }
  return r;
}

class WidgetLooksTest : public UiTest {
 protected:
  // Steps first, because the draw list shows the last frame and not the changes made since. The
  // picture is computed on the CPU over kBackground, so pixels can be compared without a screen.
  engine::UiRgbaImage picture() {
    step();
    const engine::UiDrawList& list = ui().draw_list();
    return engine::rasterize_draw_list(list, ui().atlas(), ui().textures(), {}, kBackground);
  }
};

// ---- Shaped boxes ---------------------------------------------------------------------------

struct ShapeCase {
  // Also turned into the test's name, so labels have to stay distinct within the table.
  const char* label;
  // More UiImage fields as a JSON fragment without a leading comma, or "" for a plain box.
  const char* fields;
  Vec2 probe;         // a pixel (from the bottom left) and what it must show
  const char* shows;  // "background", "body", "lighter", "darker", "shadow"
};

class BoxShapes : public WidgetLooksTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(BoxShapes, DrawWhatTheirFieldsSay) {
  const ShapeCase& c = GetParam();
  const Color body{0.2f, 0.4f, 0.8f, 1};
  // The comma goes in only when there are more fields; with none it would leave a trailing comma
  // and broken JSON.
  load(canvas_json(box(
      "Box", std::string(R"("color": [0.2, 0.4, 0.8, 1])") + (*c.fields ? ", " : "") + c.fields)));
  const engine::UiRgbaImage image = picture();
  const Color at = image.pixel(static_cast<int>(c.probe.x), static_cast<int>(c.probe.y));
  const std::string shows = c.shows;
  // The word picks the check. A new word in the table needs a branch of its own here, as one that
  // matches none would check nothing.
  if (shows == "background") {
    EXPECT_TRUE(near(at, kBackground)) << at.r << " " << at.g;
  }
  if (shows == "body") {
    EXPECT_TRUE(near(at, body)) << at.r << " " << at.g << " " << at.b;
  }
  if (shows == "lighter") {
    EXPECT_GT(brightness(at), brightness(body) + 0.03f);
  }
  if (shows == "darker") {
    EXPECT_LT(brightness(at), brightness(body) - 0.03f);
  }
  if (shows == "shadow") {
    // Compared with the background and not the body, because the shadow is probed outside the box.
    EXPECT_LT(brightness(at), brightness(kBackground) - 0.05f);
  }
}

// Probes are chosen against a box covering 300..500 by 250..350. With radius 24 the top-left curve
// is centred at (324, 326); (301, 349) lies about 32.5 from there, outside the curve, so the
// background shows. The shadow is probed 4 pixels below the bottom edge and 12 above the top one,
// the outline 2 pixels inside the left edge.
INSTANTIATE_TEST_SUITE_P(
    Table, BoxShapes,
    ::testing::Values(
        ShapeCase{"square corner is the body", "", {301, 349}, "body"},
        ShapeCase{"rounded corner shows what lies behind",
                  R"("corner_radius": 24)",
                  {301, 349},
                  "background"},
        ShapeCase{"rounded box keeps its middle", R"("corner_radius": 24)", {400, 300}, "body"},
        ShapeCase{
            "rounded box keeps its edge middles", R"("corner_radius": 24)", {301, 300}, "body"},
        ShapeCase{"shading lightens the top", R"("gradient": 0.5)", {400, 347}, "lighter"},
        ShapeCase{"shading darkens the bottom", R"("gradient": 0.5)", {400, 252}, "darker"},
        ShapeCase{"shading leaves the middle", R"("gradient": 0.5)", {400, 300}, "body"},
        ShapeCase{"a shadow falls below",
                  R"("shadow": 12, "shadow_offset": [0, -8], "shadow_color": [0, 0, 0, 0.5])",
                  {400, 246},
                  "shadow"},
        ShapeCase{"no shadow above",
                  R"("shadow": 12, "shadow_offset": [0, -8], "shadow_color": [0, 0, 0, 0.5])",
                  {400, 362},
                  "background"},
        ShapeCase{"an outline lines the edge",
                  R"("outline": 4, "outline_color": [1, 1, 1, 1])",
                  {302, 300},
                  "lighter"},
        ShapeCase{"an outline leaves the middle",
                  R"("outline": 4, "outline_color": [1, 1, 1, 1])",
                  {400, 300},
                  "body"}),
    [](const auto& case_info) { return testing_support::CaseName(case_info.param.label); });

TEST(BoxPainter, ARoundedBoxIsOneMeshOfSharedCornersAndAFlatOneIsTwoTriangles) {
  engine::UiSolidMesh mesh;
  const Rect2D r({0, 0}, {200, 100});
  engine::UiBoxShape flat;
  // With no outline and the other fields at their defaults there is nothing to shape, so shaped()
  // is false.
  flat.outline = 0;
  EXPECT_FALSE(flat.shaped());
  engine::UiBoxShape round;
  round.radius = 30;
  engine::build_box_mesh(r, Color::white(), round, mesh);
  ASSERT_FALSE(mesh.indices.empty());
  // Three indices make a triangle, so a remainder would mean a torn one.
  EXPECT_EQ(mesh.indices.size() % 3, 0u);
  EXPECT_LT(mesh.positions.size(), 200u) << "corners are shared, not a triangle soup";
  // The body's outline passes through the middle of each edge and cuts the corners.
  float min_corner = 1e9f;
  // Distance to the square corner at (0, 0). A curve of radius 30 centred at (30, 30) comes no
  // nearer than 30 * 1.414 - 30, about 12.4, so the limit of 8 leaves room for a soft edge.
  for (const Vec2& p : mesh.positions)
    min_corner = std::min(min_corner, std::hypot(p.x - 0, p.y - 0));
  EXPECT_GT(min_corner, 8) << "nothing reaches the square corner";
  // Too big a radius is half the shorter side: a pill, never a bow tie.
  round.radius = 500;
  // The radius is cut to 100 / 2 = 50 here. Uncut, the corner arcs would cross and throw points
  // far outside the box; the limits below allow one unit of overhang.
  engine::build_box_mesh(r, Color::white(), round, mesh);
  for (const Vec2& p : mesh.positions) {
    EXPECT_GE(p.x, -1.0f);
    EXPECT_LE(p.x, 201.0f);
    EXPECT_GE(p.y, -1.0f);
    EXPECT_LE(p.y, 101.0f);
  }
}

TEST_F(WidgetLooksTest, AFillCutsTheShapedBoxWhereItEnds) {
  load(canvas_json(box("Bar", R"("color": [1, 0, 0, 1], "corner_radius": 20,
                                  "fill_method": "Horizontal", "fill_amount": 0.5)")));
  // The bar spans 300..500, so half a fill ends at x = 400. The probes sit on both sides of that
  // cut, in the rounded top-left corner, and just before the cut at the top edge, where a rounded
  // end would show the background.
  const engine::UiRgbaImage image = picture();
  EXPECT_TRUE(near(image.pixel(360, 300), {1, 0, 0, 1})) << "the filled half";
  EXPECT_TRUE(near(image.pixel(440, 300), kBackground)) << "the empty half";
  EXPECT_TRUE(near(image.pixel(301, 349), kBackground)) << "the start keeps its round corner";
  EXPECT_TRUE(near(image.pixel(398, 349), {1, 0, 0, 1})) << "the cut is straight";
}

TEST_F(WidgetLooksTest, ALabelOrIconWithAShadowDrawsItsGlyphsOnceMoreBeneathAndFadesIt) {
  // Both labels share text, size and box, so their index counts can be compared directly.
  const auto label = [](const std::string& name, const std::string& more) {
    return R"({"name": ")" + name + R"(", "components": [
        {"type": "UiRect", "fields": {"size_delta": [300, 60]}},
        {"type": "UiText", "fields": {"text": "PLAY", "font_size": 40)" +
           more + "}}]}";
  };
  load(canvas_json(label("Plain", "")));
  step();
  const size_t plain = ui().draw_list().canvases.at(0).indices.size();
  ASSERT_GT(plain, 0u);
  // Loaded beside the first scene with sort order 1, so it is drawn second and its canvas is the
  // one at index 1.
  load(canvas_json(label("Lifted", R"(, "color": [1, 1, 1, 0.5],
      "shadow_color": [0, 0, 0, 0.8], "shadow_offset": [0, -4])"),
                   1, "Other"));
  step();
  const engine::UiCanvasDraw& lifted = ui().draw_list().canvases.at(1);
  ASSERT_EQ(lifted.indices.size(), 2 * plain) << "the shadow, then the glyphs";
  // Vertices are in drawing order: the first belongs to the shadow, the last to the label itself.
  // The shadow's alpha is its own 0.8 times the label's 0.5, which is 0.4.
  const auto first = engine::unpack_color(lifted.vertices.front().color);
  const auto last = engine::unpack_color(lifted.vertices.back().color);
  EXPECT_NEAR(first.r, 0, 0.01f) << "the shadow comes first, beneath";
  EXPECT_NEAR(first.a, 0.4f, 0.01f) << "faded with its half-faded label";
  EXPECT_NEAR(last.r, 1, 0.01f);
  // The two copies are equally long, so the vertex at half the count is the same glyph corner as
  // the first one, and their difference is the shadow's offset.
  const float dy =
      lifted.vertices.front().position.y - lifted.vertices[lifted.vertices.size() / 2].position.y;
  EXPECT_NEAR(dy, -4, 0.01f) << "four units down (a 1:1 canvas)";
}

// ---- Button states --------------------------------------------------------------------------

struct StateCase {
  const char* label;
  engine::UiButtonState state;
  float brightness;  // the body's colour over the normal one
  float alpha;
  float scale;  // drawn width over the laid-out one
  // Whether the drawn red and blue must lie close together, which the body's own colour does not
  // give.
  bool grey;
};

class ButtonStates : public WidgetLooksTest, public ::testing::WithParamInterface<StateCase> {
 protected:
  // Brings the button into the state by the means that cause it in use (focus, a finger,
  // interactable) instead of setting a state directly, then steps so the draw list shows it.
  void Show(engine::UiButtonState state) {
    auto& button = get<engine::UiButton>("Canvas/Button");
    switch (state) {
      case engine::UiButtonState::kHighlighted:
        world().system<engine::UiNavigation>()->focus(&button);
        break;
      case engine::UiButtonState::kPressed:
        // No release follows, so the button stays pressed while the test looks at it.
        ui().pointer_down(0, {400, 300});
        break;
      case engine::UiButtonState::kDisabled:
        button.interactable = false;
        break;
      case engine::UiButtonState::kNormal:
        break;
    }
    step();
  }
};

TEST_P(ButtonStates, ShowAsTheirLookTableSays) {
  const StateCase& c = GetParam();
  load(canvas_json(box("Button", R"("color": [0.6, 0.3, 0.2, 1])", R"(,
      {"type": "UiButton"})")));
  Show(c.state);
  const engine::UiCanvasDraw& canvas = ui().draw_list().canvases.at(0);
  // The table the button carries: the engine's defaults.
  const engine::UiButtonLook& look =
      get<engine::UiButton>("Canvas/Button").looks.for_state(c.state);
  // First the numbers the button carries against the table, then the picture against those
  // numbers. A failure in only one half tells whether the defaults or the drawing changed.
  EXPECT_FLOAT_EQ(look.brightness, c.brightness);
  EXPECT_FLOAT_EQ(look.alpha, c.alpha);
  EXPECT_FLOAT_EQ(look.scale, c.scale);
  // And what is drawn follows it.
  Color want = engine::UiTint{c.alpha, c.brightness, look.saturation}.apply({0.6f, 0.3f, 0.2f, 1});
  // The button's body is drawn before the focus ring, so vertex 0 belongs to the body.
  ASSERT_FALSE(canvas.vertices.empty());
  const Color drawn = engine::unpack_color(canvas.vertices[0].color);
  EXPECT_TRUE(near(drawn, want)) << drawn.r << " " << drawn.g << " " << drawn.b;
  EXPECT_NEAR(drawn.a, c.alpha, 0.01f);
  if (c.grey) {
    // The body's red and blue are 0.6 and 0.2. Dimming to 0.8 alone would still leave them 0.32
    // apart, so a gap under 0.1 needs the loss of saturation.
    EXPECT_LT(std::abs(drawn.r - drawn.b), 0.1f) << "greyed";
  }
  const Rect2D body = bounds_of(canvas, want);  // the focus ring aside
  // A pressed body is 200 * 0.94 = 188 wide and covers 306..494. The raycast at x = 302 below is
  // then outside the picture but inside the laid-out box, and it must still hit.
  EXPECT_NEAR(body.width(), 200 * c.scale, 0.5f);
  EXPECT_NEAR(body.center().x, 400, 0.5f) << "about its centre";
  // Touches keep the laid-out rectangle whatever the drawn size.
  EXPECT_EQ(ui().raycast({302, 300}), &at("Canvas/Button"));
}

TEST_F(WidgetLooksTest, AButtonPinnedByItsCornerGrowsAboutItsCentre) {
  // Pivot and anchors at the lower right, as the menu's big buttons are placed.
  load(canvas_json(R"({"name": "Button", "components": [
      {"type": "UiRect", "fields": {"anchor_min": [1, 0], "anchor_max": [1, 0],
                                    "pivot": [1, 0], "size_delta": [200, 100],
                                    "anchored_position": [-40, 40]}},
      {"type": "UiImage", "fields": {"color": [0.6, 0.3, 0.2, 1]}},
      {"type": "UiButton"}]})"));
  // The button covers 560..760 by 40..140, with its pivot at (760, 40). Grown by 1.04 about that
  // pivot its centre would move 4 units left, well over the tolerance of 0.5.
  auto& button = get<engine::UiButton>("Canvas/Button");
  step();
  const Color body{0.6f, 0.3f, 0.2f, 1};
  const Rect2D at_rest = bounds_of(ui().draw_list().canvases.at(0), body);
  world().system<engine::UiNavigation>()->focus(&button);
  step();
  const engine::UiButtonLook& look = button.looks.for_state(engine::UiButtonState::kHighlighted);
  // Focus changes the colour as well as the size, and bounds_of() finds a shape by its colour, so
  // the tinted colour has to be worked out first.
  const Color lit = engine::UiTint{1, look.brightness, look.saturation}.apply(body);
  const Rect2D grown = bounds_of(ui().draw_list().canvases.at(0), lit);
  EXPECT_NEAR(grown.width(), at_rest.width() * look.scale, 0.5f);
  EXPECT_NEAR(grown.center().x, at_rest.center().x, 0.5f);
  EXPECT_NEAR(grown.center().y, at_rest.center().y, 0.5f);
}

// These are the engine's default looks written out by hand; a change to the defaults has to be
// made here as well.
INSTANTIATE_TEST_SUITE_P(
    Table, ButtonStates,
    ::testing::Values(StateCase{"normal", engine::UiButtonState::kNormal, 1, 1, 1, false},
                      StateCase{"highlighted", engine::UiButtonState::kHighlighted, 1.12f, 1, 1.04f,
                                false},
                      StateCase{"pressed", engine::UiButtonState::kPressed, 0.78f, 1, 0.94f, false},
                      StateCase{"disabled", engine::UiButtonState::kDisabled, 0.8f, 0.6f, 1, true}),
    [](const auto& case_info) { return testing_support::CaseName(case_info.param.label); });

TEST_F(WidgetLooksTest, AButtonsLooksAreItsOwnDataAndReachWhatItHolds) {
  load(canvas_json(box("Button", R"("color": [0.5, 0.5, 0.5, 1])", R"(,
      {"type": "UiButton", "fields": {"looks": {"disabled": {"alpha": 0.25, "scale": 0.5}}}})",
                       box("Badge", R"("color": [0, 1, 0, 1])"))));
  auto& button = get<engine::UiButton>("Canvas/Button");
  // The scene gives only alpha and scale for this state; the brightness must still be the default
  // 0.8.
  EXPECT_FLOAT_EQ(button.looks.disabled.brightness, 0.8f) << "fields not given keep theirs";
  button.interactable = false;
  step();
  const engine::UiCanvasDraw& canvas = ui().draw_list().canvases.at(0);
  // The badge is looked up by its plain green: the fade and the shrinking reach what the button
  // holds, while the darkening does not. Its width is 200 * 0.5 = 100.
  const Rect2D badge = bounds_of(canvas, {0, 1, 0, 0.25f});
  EXPECT_NEAR(badge.width(), 100, 0.5f) << "what the button holds shrinks with it";
  for (const auto& v : canvas.vertices)
    EXPECT_NEAR(engine::unpack_color(v.color).a, 0.25f, 0.01f) << "and fades with it";
}

TEST_F(WidgetLooksTest, AKeyPressShowsPressedBrieflyAndTheMouseHighlightsWhatItRestsOn) {
  load(canvas_json(box("Button", R"("color": [0.5, 0.5, 0.5, 1])", R"(, {"type": "UiButton"})")));
  auto& button = get<engine::UiButton>("Canvas/Button");
  step();
  EXPECT_EQ(button.state(false), engine::UiButtonState::kNormal);
  button.press();
  EXPECT_EQ(button.state(false), engine::UiButtonState::kPressed);
  // Turns the show time into frames at 60 a second. The cast drops a fraction of a frame, and the
  // two extra frames make sure the time has really passed.
  step(static_cast<int>(engine::UiButton::kPressShowSeconds * 60) + 2);
  EXPECT_EQ(button.state(false), engine::UiButtonState::kNormal);

  EXPECT_EQ(ui().hovered_button(), nullptr) << "no mouse yet";
  engine::InputEvent move;
  move.type = engine::InputEventType::kMouseMove;
  move.position = {400, 300};
  // Puts the event straight into the input state, and the next step lets the UI see it.
  engine::Input::of(world()).apply(move);
  step();
  EXPECT_EQ(ui().hovered_button(), &button);
  engine::InputEvent finger;
  finger.type = engine::InputEventType::kTouchDown;
  finger.finger = 3;
  // The mouse was last seen over the button and has not moved, so only the touch can be what ends
  // the hover.
  finger.position = {10, 10};
  engine::Input::of(world()).apply(finger);
  step();
  EXPECT_EQ(ui().hovered_button(), nullptr) << "a finger on the glass hovers nothing";
}

TEST_F(WidgetLooksTest, TheFocusRingIsRoundedLikeTheButtonItRings) {
  load(canvas_json(box("Round", R"("color": [0.5, 0.5, 0.5, 1], "corner_radius": 12)",
                       R"(, {"type": "UiButton"})") +
                   "," + R"({"name": "Square", "components": [
      {"type": "UiRect", "fields": {"size_delta": [80, 40], "anchored_position": [0, 200]}},
      {"type": "UiImage"}, {"type": "UiButton"}]})"));
  step();
  auto& nav = *world().system<engine::UiNavigation>();
  nav.focus(&get<engine::UiButton>("Canvas/Round"));
  // Fetched once and read again after the focus moves, since one ring follows the focus from
  // button to button.
  const auto* ring = world().find("FocusRing")->get_component<engine::UiImage>();
  ASSERT_NE(ring, nullptr);
  EXPECT_GT(ring->corner_radius, 12) << "outside the button's corner";
  EXPECT_GT(ring->outline, 0);
  EXPECT_EQ(ring->color.a, 0) << "a ring, not a cover";
  nav.focus(&get<engine::UiButton>("Canvas/Square"));
  // Read without a step in between: focus() itself reshapes the ring. A square button gets a
  // square ring, with no radius added for the distance.
  EXPECT_EQ(ring->corner_radius, 0);
}

// ---- Transitions ----------------------------------------------------------------------------

std::string popup(bool active = false) {
  // At 60 frames a second the fade-in of 0.2 seconds takes 12 frames and the fade-out of 0.1 takes
  // 6; growth starts at half size, 100 of 200 units. The step counts in the tests below rest on
  // these numbers.
  return R"({"name": "Popup", "active": )" + std::string(active ? "true" : "false") +
         R"(, "components": [
      {"type": "UiRect", "fields": {"size_delta": [200, 100]}},
      {"type": "UiImage", "fields": {"color": [1, 0, 0, 1]}},
      {"type": "UiTransition", "fields": {"fade_in": 0.2, "fade_out": 0.1, "scale_from": 0.5}},
      {"type": "UiButton"}]})";
}

float drawn_alpha(const engine::UiDrawList& list) {
  // Takes the strongest alpha over all canvases, and 0 when nothing is drawn. It speaks for the
  // pop-up only while nothing else is on screen.
  float a = 0;
  for (const auto& c : list.canvases) {
    for (const auto& v : c.vertices)
      a = std::max(a, engine::unpack_color(v.color).a);
  }
  return a;
}

float drawn_width(const engine::UiDrawList& list) {
  float min_x = 1e9f, max_x = -1e9f;
  for (const auto& c : list.canvases) {
    for (const auto& v : c.vertices)
      min_x = std::min(min_x, v.position.x), max_x = std::max(max_x, v.position.x);
  }
  // With no vertices the limits are still inside out, and the answer is 0 instead of a negative
  // width.
  return max_x > min_x ? max_x - min_x : 0;
}

TEST_F(WidgetLooksTest, APopUpFadesAndGrowsInOnRealTimeAndTakesTouchesAtOnce) {
  load(canvas_json(popup(true)));
  engine::SceneObject& shown = at("Canvas/Popup");
  // Hidden and then shown again, because a panel that is active as its scene loads appears without
  // a fade-in.
  shown.set_active(false);
  step();
  world().time().set_time_scale(0);  // paused: the pop-up moves all the same
  shown.set_active(true);
  step();
  const float alpha_early = drawn_alpha(ui().draw_list());
  const float width_early = drawn_width(ui().draw_list());
  // One frame into the twelve, the pop-up is still faint and only a little wider than its starting
  // 100 units.
  EXPECT_LT(alpha_early, 0.5f);
  EXPECT_LT(width_early, 170);
  EXPECT_GT(width_early, 100);
  // Less than 170 wide about x = 400, the picture starts right of 315. Touching at 302 therefore
  // hits the laid-out box, not what is drawn.
  EXPECT_EQ(ui().raycast({302, 300}), &at("Canvas/Popup")) << "touches reach it at once";
  step(6);
  EXPECT_GT(drawn_alpha(ui().draw_list()), alpha_early);
  // Frames since showing: 1 + 6 + 10 = 17, past the 12 the fade-in takes, so full alpha and full
  // width are due.
  step(10);
  EXPECT_FLOAT_EQ(drawn_alpha(ui().draw_list()), 1);
  EXPECT_NEAR(drawn_width(ui().draw_list()), 200, 0.5f);
}

TEST_F(WidgetLooksTest, AHiddenPopUpFadesAwayButTakesNoTouch) {
  load(canvas_json(popup(true)));
  engine::SceneObject& shown = at("Canvas/Popup");
  step(2);
  ASSERT_FLOAT_EQ(drawn_alpha(ui().draw_list()), 1);
  shown.set_active(false);
  step();
  // One of six frames has gone, so the picture is neither whole nor gone yet.
  EXPECT_GT(drawn_alpha(ui().draw_list()), 0.3f) << "its last picture stays a moment";
  EXPECT_LT(drawn_alpha(ui().draw_list()), 1);
  EXPECT_EQ(ui().raycast({400, 300}), nullptr) << "but it is gone for touches";
  // Eight frames after hiding, two more than the fade-out needs.
  step(7);
  EXPECT_EQ(drawn_alpha(ui().draw_list()), 0) << "and after fade_out for the eye too";
}

TEST_F(WidgetLooksTest, APanelHiddenWithItsParentOrShownWithTheSceneJustIs) {
  load(canvas_json(R"({"name": "Holder", "children": [)" + popup(true) + "]}"));
  step();
  EXPECT_FLOAT_EQ(drawn_alpha(ui().draw_list()), 1) << "shown as the scene loaded: no fade-in";
  // The pop-up itself was not switched off, only its parent, so no fade-out may start: a single
  // frame later nothing is drawn.
  at("Canvas/Holder").set_active(false);
  step();
  EXPECT_EQ(drawn_alpha(ui().draw_list()), 0) << "its parent went: it goes with it";
}

TEST_F(WidgetLooksTest, ACardOverADimmedScreenGrowsAloneWhileBothFade) {
  load(canvas_json(R"({"name": "Dim", "components": [
      {"type": "UiRect", "fields": {"anchor_min": [0, 0], "anchor_max": [1, 1]}},
      {"type": "UiImage", "fields": {"color": [0, 0, 0, 0.5]}},
      {"type": "UiTransition", "fields": {"scale_from": 0.5, "scale_child": {"ref": "Card"}}}],
    "children": [)" +
                   box("Card", R"("color": [0, 0, 1, 1])") + "]}"));
  // The transition sits on the dimming, but scale_child names the card, so the fade covers both
  // while only the card is scaled.
  engine::SceneObject& dim = at("Canvas/Dim");
  dim.set_active(false);
  step();
  dim.set_active(true);
  step();
  const engine::UiCanvasDraw& canvas = ui().draw_list().canvases.at(0);
  // The dimming is black and the card blue, so the blue channel tells their vertices apart: below
  // 0.5 is the dimming, the rest is the card.
  float dim_width = 0;
  for (const auto& v : canvas.vertices) {
    if (engine::unpack_color(v.color).b < 0.5f) dim_width = std::max(dim_width, v.position.x);
  }
  EXPECT_FLOAT_EQ(dim_width, 800) << "the dimming covers the screen from the first frame";
  float card_min = 1e9f, card_max = -1e9f;
  for (const auto& v : canvas.vertices) {
    if (engine::unpack_color(v.color).b < 0.5f) continue;
    card_min = std::min(card_min, v.position.x), card_max = std::max(card_max, v.position.x);
  }
  // The card starts at half its 200 units, so on the first frame its width lies near 100 and
  // clearly short of full size.
  EXPECT_LT(card_max - card_min, 180) << "the card grows";
  EXPECT_GT(card_max - card_min, 90);
}

// ---- The fade between scenes ----------------------------------------------------------------

TEST_F(WidgetLooksTest, EachSceneComesInFromBlack) {
  // The scene fade is set when the UI is installed, and load_scene() needs a scene file, so this
  // test builds a second engine with assets of its own beside the fixture's.
  testing_support::TempAssets assets;
  assets.write("scenes/a.json", canvas_json(box("Box", R"("color": [1, 1, 1, 1])")));
  engine::EngineOptions options;
  options.assets_root = assets.root();
  // A fixed step per frame turns frame counts into times: the fade of 0.5 seconds is 30 frames.
  options.clock = std::make_unique<engine::SimulatedClock>(1.0 / 60.0);
  engine::Engine scenes(std::move(options));
  scenes.log().set_stderr(false);
  engine::UiOptions ui_options;
  ui_options.scene_fade_seconds = 0.5;
  ui_options.fonts_config = game_assets() / "config" / "fonts.json";
  engine::UiSystem& fading = engine::install_ui(scenes, ui_options);
  ASSERT_TRUE(scenes.load_scene("a"));
  scenes.run_frames(1);
  // The fade is an extra canvas behind the scene's own one in the list, so a single canvas means
  // no fade. The list is asked anew on each call, because running frames may replace what an older
  // pointer pointed to.
  auto fade_canvas = [&]() -> const engine::UiCanvasDraw* {
    const engine::UiDrawList& list = fading.draw_list();
    return list.canvases.size() > 1 ? &list.canvases.back() : nullptr;
  };
  ASSERT_NE(fade_canvas(), nullptr);
  const float first = engine::unpack_color(fade_canvas()->vertices.at(0).color).a;
  EXPECT_GT(first, 0.9f) << "black at the first picture";
  // Sixteen of the thirty frames have passed by now, so the black is still there but thinner.
  scenes.run_frames(15);
  ASSERT_NE(fade_canvas(), nullptr);
  EXPECT_LT(engine::unpack_color(fade_canvas()->vertices.at(0).color).a, first);
  // That makes 36 frames, past the end of the fade, so its canvas is gone and scene_fade() is back
  // at 0.
  scenes.run_frames(20);
  EXPECT_EQ(fade_canvas(), nullptr) << "gone after its seconds";
  EXPECT_EQ(fading.scene_fade(), 0);
}

}  // namespace
