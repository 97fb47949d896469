// The frame's draw list: few commands per canvas, geometry clipped to masks, fills, raw
// pixels, world text, debug labels, and the demo screen drawn on the CPU.

#include <gmock/gmock.h>

#include <cmath>

#include "engine/data/content_loader.h"
#include "engine/ui/text_mesh_3d.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_raw_image.h"
#include "engine/ui/ui_scrollbar.h"
#include "engine/ui/ui_slider.h"
#include "engine/ui/ui_software_renderer.h"
#include "engine/ui/ui_test_fixture.h"
#include "engine/ui/ui_text.h"
#include "engine/ui/utf8.h"

namespace {

using engine::Rect2D;
using engine::UiCanvasDraw;
using engine::Vec2;
using ui_testing::canvas_json;
using ui_testing::UiTest;

// Adds up the area of each index triple, so an overlap counts twice and an empty list gives 0. The
// bound is written i + 2 < size rather than i < size - 2 because size_t would wrap round on an
// empty list.
float triangle_area(const UiCanvasDraw& c) {
  float area = 0;
  for (size_t i = 0; i + 2 < c.indices.size(); i += 3) {
    const Vec2 a = c.vertices[c.indices[i]].position, b = c.vertices[c.indices[i + 1]].position,
               d = c.vertices[c.indices[i + 2]].position;
    // Half the cross product of two edges; std::abs makes the winding order irrelevant. Corners
    // (0,0), (2,0), (0,1) give |2 * 1 - 0 * 0| / 2 = 1.
    area += std::abs((b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x)) / 2;
  }
  return area;
}

// Builds the JSON of one object by joining text. `fields` is pasted raw between the braces of the
// UiImage, so it must be valid JSON members without a trailing comma; an empty string gives an
// image with default fields. Nothing is escaped, so names must not hold quotes.
std::string image_at(const std::string& name, const std::string& fields, Vec2 pos = {0, 0},
                     Vec2 size = {200, 100}) {
  return R"({"name": ")" + name + R"(", "components": [
      {"type": "UiRect", "fields": {"size_delta": [)" +
         std::to_string(size.x) + "," + std::to_string(size.y) + R"(], "anchored_position": [)" +
         std::to_string(pos.x) + "," + std::to_string(pos.y) +
         R"(]}}, {"type": "UiImage", "fields": {)" + fields + "}}]}";
}

class DrawListTest : public UiTest {
 protected:
  // Every call advances the engine by one step before it returns the UI's own list by reference.
  // Values needed from an earlier frame have to be read or copied before the next call.
  const engine::UiDrawList& frame() {
    step();
    return ui().draw_list();
  }
};

// Starts with two images without a texture and a text between them, all expected to draw from the
// atlas in a single command, then gives one image a texture of its own and expects exactly one
// more command.
TEST_F(DrawListTest, PanelsAndTextShareOneDrawCallAndImagesAddTheirOwn) {
  load(canvas_json(image_at("Panel", R"("color": "#334455")") + "," + R"(
    {"name": "Label", "components": [{"type": "UiRect", "fields": {"size_delta": [300, 50]}},
       {"type": "UiText", "fields": {"text": "Nos califica 给我们打分 оцените нас"}}]})" +
                   "," + image_at("Frame", R"("color": [1, 1, 1, 0.5])", {0, 100})));
  const auto& list = frame();
  ASSERT_EQ(list.canvases.size(), 1u);
  EXPECT_EQ(list.canvases[0].commands.size(), 1u);
  EXPECT_EQ(list.canvases[0].commands[0].texture, engine::kUiAtlasTexture);
  // Sixty indices are ten quads. The two panels account for only a few of them, so passing this
  // bound needs glyphs from the label as well.
  EXPECT_GT(list.canvases[0].indices.size(), 6u * 10);

  // Set on the live component, so the next frame has to pick up the change without a reload. Frame
  // is the last sibling, which leaves Panel and Label together in the atlas command and puts the
  // new texture second.
  get<engine::UiImage>("Canvas/Frame").texture = "ui/frame.png";
  const auto& again = frame();
  ASSERT_EQ(again.canvases[0].commands.size(), 2u) << "atlas, then the frame's texture";
  EXPECT_NE(again.canvases[0].commands[1].texture, engine::kUiAtlasTexture);
  // A command carries only a texture handle; the table turns it back into an entry with the path.
  // find() returns a pointer, so it is asserted before use.
  const engine::UiTextureEntry* entry = ui().textures().find(again.canvases[0].commands[1].texture);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->path, "ui/frame.png");
  // Every index lies in one command; each command's texture coordinates are 0..1.
  size_t counted = 0;
  for (const auto& cmd : again.canvases[0].commands)
    counted += cmd.index_count;
  EXPECT_EQ(counted, again.canvases[0].indices.size());
  for (const auto& v : again.canvases[0].vertices) {
    EXPECT_GE(v.uv.x, 0);
    EXPECT_LE(v.uv.x, 1);
    EXPECT_GE(v.uv.y, 0);
    EXPECT_LE(v.uv.y, 1);
  }
}

TEST_F(DrawListTest, AnIconIsOneGlyphOfItsSizeAndAnUnknownNameDrawsNothing) {
  // Makes a 100 by 100 object holding one icon; only the name, the icon and its size vary between
  // the two halves of the test.
  const auto icon_at = [](const std::string& name, const std::string& icon, int size) {
    return R"({"name": ")" + name + R"(", "components": [
        {"type": "UiRect", "fields": {"size_delta": [100, 100]}},
        {"type": "UiIcon", "fields": {"icon": ")" +
           icon + R"(", "size": )" + std::to_string(size) + "}}]}";
  };
  load(canvas_json(icon_at("Coin", "coin", 40)));
  const auto& c = frame().canvases.at(0);
  ASSERT_EQ(c.indices.size(), 6u) << "one quad";
  // The limits start far beyond the canvas on the wrong side, so the first vertex replaces all
  // four.
  float min_x = 1e9, max_x = -1e9, min_y = 1e9, max_y = -1e9;
  for (const auto& v : c.vertices) {
    min_x = std::min(min_x, v.position.x), max_x = std::max(max_x, v.position.x);
    min_y = std::min(min_y, v.position.y), max_y = std::max(max_y, v.position.y);
  }
  // A 40-unit coin on a 1:1 canvas: about 33 pixels of glyph, centred in the 100-unit square.
  EXPECT_NEAR(max_x - min_x, 33, 4);
  // (400, 300) is the middle of the 800 by 600 canvas, where the object sits by default.
  EXPECT_NEAR((min_x + max_x) / 2, 400, 3);
  EXPECT_NEAR((min_y + max_y) / 2, 300, 3);

  // Loaded beside the first canvas with sort order 1, which is why it is looked up at index 1
  // below. The canvas name is also the start of the path in the log message.
  load(canvas_json(icon_at("Odd", "no_such_icon", 40), 1, "Other"));
  // Two frames are drawn so that the count of 1 below proves the message is logged once and not
  // again on each frame.
  step();
  step();
  // A canvas that draws nothing still has its entry in the list, only with no indices.
  EXPECT_EQ(ui().draw_list().canvases.size(), 2u);
  EXPECT_TRUE(ui().draw_list().canvases[1].indices.empty());
  EXPECT_EQ(log().count("no icon named 'no_such_icon' (on 'Other/Odd')"), 1);
}

// Extent and colour of the first quad of a canvas's list (a button's face).
struct Face {
  float width = 0;
  Vec2 centre;
  engine::Color color;
};
// Measures the first four vertices, which are taken to be the first quad drawn. With fewer than
// four, at() throws and the test fails instead of reading past the end. The colour comes from
// vertex 0 alone, so it stands for the quad only if the quad has one colour. Corners at x 300 and
// 500 give a width of 200 and a centre of 400.
Face FirstQuad(const UiCanvasDraw& c) {
  float min_x = 1e9, max_x = -1e9, min_y = 1e9, max_y = -1e9;
  for (int i = 0; i < 4; ++i) {
    const Vec2 p = c.vertices.at(static_cast<size_t>(i)).position;
    min_x = std::min(min_x, p.x), max_x = std::max(max_x, p.x);
    min_y = std::min(min_y, p.y), max_y = std::max(max_y, p.y);
  }
  return {max_x - min_x,
          {(min_x + max_x) / 2, (min_y + max_y) / 2},
          engine::unpack_color(c.vertices[0].color)};
}

// Compares the button's face at rest, while held and after release. The child image is there to
// show that the brightness applies to the button's own image and not to its children.
TEST_F(DrawListTest, AHeldButtonShrinksAboutItsPivotAndDarkensItsFace) {
  load(canvas_json(R"({"name": "Button", "components": [
      {"type": "UiRect", "fields": {"size_delta": [200, 100]}},
      {"type": "UiImage", "fields": {"color": [1, 1, 1, 1], "raycast_target": true}},
      {"type": "UiButton", "fields": {"looks": {"pressed": {"scale": 0.9, "brightness": 0.5}}}}],
    "children": [{"name": "Mark", "components": [
      {"type": "UiRect", "fields": {"size_delta": [20, 20]}},
      {"type": "UiImage", "fields": {"color": [1, 0, 0, 1]}}]}]})"));
  const Face rest = FirstQuad(frame().canvases.at(0));
  EXPECT_NEAR(rest.width, 200, 0.5);

  // The press lands on the middle of the button and comes before frame(), whose step then draws
  // the pressed look. The same pointer id must be used for the release.
  ui().pointer_down(7, {400, 300});
  // Taken as a copy, so it keeps the held state whatever later frames do to the UI's list.
  const UiCanvasDraw held = frame().canvases.at(0);
  const Face face = FirstQuad(held);
  // The pressed scale of 0.9 turns a width of 200 into 180; likewise the brightness of 0.5 turns a
  // red of 1 into 0.5.
  EXPECT_NEAR(face.width, 180, 0.5);
  EXPECT_NEAR(face.centre.x, rest.centre.x, 0.5) << "about its pivot, the middle";
  EXPECT_NEAR(face.color.r, 0.5f, 0.01f);
  // Vertices 0 to 3 are the button's face, and the child is drawn after its parent, so vertex 4 is
  // the first one of Mark.
  const engine::Color mark = engine::unpack_color(held.vertices.at(4).color);
  EXPECT_NEAR(mark.r, 1.0f, 0.01f) << "what it holds (an icon) keeps its colour";
  EXPECT_NEAR(mark.g, 0.0f, 0.01f);

  ui().pointer_up(7, {400, 300});
  // A press stays visible a moment after the finger lifts, so a quick tap is seen.
  step_seconds(0.5);
  const Face after = FirstQuad(frame().canvases.at(0));
  EXPECT_NEAR(after.width, 200, 0.5) << "let go, it is itself again";
  EXPECT_NEAR(after.color.r, 1.0f, 0.01f);
}

// The canvas with the higher order is loaded first, so a list left in load order would fail.
TEST_F(DrawListTest, CanvasesComeInSortOrder) {
  load(canvas_json(image_at("A", ""), 3, "Third"));
  load(canvas_json(image_at("B", ""), -1, "First"));
  const auto& list = frame();
  ASSERT_EQ(list.canvases.size(), 2u);
  // Compares addresses, so the entry must point at the very canvas object in the world.
  EXPECT_EQ(list.canvases[0].canvas, &at("First"));
  EXPECT_EQ(list.canvases[1].canvas, &at("Third"));
}

TEST_F(DrawListTest, AMaskClipsWhatLiesBelowIt) {
  load(canvas_json(R"({"name": "View", "components": [
      {"type": "UiRect", "fields": {"size_delta": [200, 200]}}, {"type": "UiRectMask"}],
    "children": [)" +
                   image_at("Half", R"("texture": "ui/x.png")", {100, 0}) + "," +
                   image_at("Out", "", {400, 0}) + "]}"));
  const auto& c = frame().canvases.at(0);
  // A 200 by 200 view about the canvas centre (400, 300). The view has no image of its own, so the
  // geometry measured here comes from its children.
  const Rect2D view({300, 200}, {500, 400});
  for (const auto& v : c.vertices) {
    // The slack of 1e-3 allows for float rounding at the cut edge.
    EXPECT_GE(v.position.x, view.min.x - 1e-3);
    EXPECT_LE(v.position.x, view.max.x + 1e-3);
  }
  // "Half" spans x 400..600: half of it is inside; "Out" is gone.
  EXPECT_NEAR(triangle_area(c), 100 * 100, 1);
  // The clipped part keeps its texture mapping: u at the clip edge is 0.5.
  float max_u = 0;
  for (const auto& v : c.vertices)
    max_u = std::max(max_u, v.uv.x);
  // The image starts at x 400, is 200 wide and is cut at 500, so u ends at (500 - 400) / 200 =
  // 0.5. A u of 1 here would mean the texture had been squeezed into the visible half.
  EXPECT_NEAR(max_u, 0.5f, 1e-4);
}

TEST_F(DrawListTest, FillsCoverTheirAmountOfTheImage) {
  struct Case {
    const char* method;
    float amount;
    int origin;
  };
  // Each method is tried from different origins, because the origin may move the filled part but
  // must not change its area. The amounts 0 and 0.999 cover the ends: nothing drawn, and all but a
  // sliver.
  const Case cases[] = {{"Horizontal", 0.3f, 0},  {"Horizontal", 0.3f, 1},  {"Vertical", 0.6f, 0},
                        {"Vertical", 0.6f, 1},    {"Radial360", 0.25f, 0},  {"Radial360", 0.5f, 2},
                        {"Radial360", 0.625f, 1}, {"Radial360", 0.875f, 3}, {"Radial360", 0.0f, 0},
                        {"Radial360", 0.999f, 3}};
  // Radial fills go by angle, so these amounts (multiples of an eighth) also cover that part of
  // the area.
  for (const Case& c : cases) {
    // A fresh world for each case, so canvas 0 is this case's canvas and not one left from the
    // case before.
    reset({800, 600});
    // The std::string around the first literal is needed, since two C strings cannot be joined
    // with +. std::to_string writes the amount with six decimals, so 0.3 becomes 0.300000.
    load(canvas_json(image_at("Fill", std::string(R"("fill_method": ")") + c.method +
                                          R"(", "fill_amount": )" + std::to_string(c.amount) +
                                          R"(, "fill_origin": )" + std::to_string(c.origin))));
    const auto& canvas = frame().canvases.at(0);
    // The whole image is 20000 square units, so 0.3 should cover 6000 and 0.625 should cover
    // 12500. The tolerance of 20 is a thousandth of the whole.
    EXPECT_NEAR(triangle_area(canvas), 200 * 100 * c.amount, 20) << c.method << " " << c.amount;
  }
}

TEST_F(DrawListTest, AHorizontalFillFromTheRightShowsTheRightOfTheTexture) {
  load(canvas_json(
      image_at("Fill", R"("texture": "ui/bar.png", "fill_method": "Horizontal", "fill_amount": 0.25,
                 "fill_origin": 1)")));
  const auto& c = frame().canvases.at(0);
  float min_x = 1e9, min_u = 1e9;
  for (const auto& v : c.vertices) {
    min_x = std::min(min_x, v.position.x);
    min_u = std::min(min_u, v.uv.x);
  }
  // The image spans x 300 to 500. A quarter of 200 is 50, so a fill from the right begins at 450,
  // where the texture is three quarters across: u 0.75.
  EXPECT_NEAR(min_x, 450, 1e-3);
  EXPECT_NEAR(min_u, 0.75, 1e-4);
}

TEST_F(DrawListTest, RawImagesShowPixelsSetAtRunTime) {
  load(canvas_json(R"({"name": "Picture", "components": [
      {"type": "UiRect", "fields": {"size_delta": [64, 64]}}, {"type": "UiRawImage"}]})"));
  EXPECT_TRUE(frame().canvases.at(0).commands.empty()) << "nothing to show before the download";
  auto& raw = get<engine::UiRawImage>("Canvas/Picture");
  // Two by two pixels at four bytes each need 16 bytes. One byte short must be refused with false
  // and a log message, not read past the end.
  EXPECT_FALSE(raw.set_pixels(2, 2, std::vector<uint8_t>(15, 0)));
  EXPECT_TRUE(log().contains("2x2 pixels need 16 bytes, got 15"));
  // All bytes start at zero, alpha included, so the three texels not set below are fully
  // transparent.
  std::vector<uint8_t> pixels(2 * 2 * 4, 0);
  pixels[0] = 255;  // red top-left
  pixels[3] = 255;
  ASSERT_TRUE(raw.set_pixels(2, 2, pixels));
  const auto& list = frame();
  ASSERT_EQ(list.canvases.at(0).commands.size(), 1u);
  const engine::UiTextureEntry* e = ui().textures().find(list.canvases[0].commands[0].texture);
  ASSERT_NE(e, nullptr);
  // The table does not keep the pixels alive: lock() gives null once their owner is gone, so the
  // result is asserted before use.
  const auto image = e->pixels.lock();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->width, 2);
  EXPECT_EQ(image->rgba[0], 255);
  // The CPU renderer shows the red texel in the top-left quarter of the picture.
  const auto shot = engine::rasterize_draw_list(list, ui().atlas(), ui().textures(), {});
  // The picture spans x 368 to 432 and y 268 to 332 with y pointing up, so (370, 330) is in its
  // top-left texel. (430, 270) is in the opposite, transparent one, where the black background
  // shows through.
  EXPECT_EQ(shot.pixel(370, 330), engine::Color(1, 0, 0, 1));
  EXPECT_EQ(shot.pixel(430, 270), engine::Color(0, 0, 0, 1));
}

TEST_F(DrawListTest, WorldTextStandsInTheObjectsPlane) {
  load(R"({"objects": [{"name": "Sign", "position": [2, 3, 4], "components": [
      {"type": "TextMesh3D", "fields": {"text": "ROUND 1", "font_size": 32,
                                        "character_size": 0.5}}]}]})");
  const auto& list = frame();
  ASSERT_EQ(list.world_texts.size(), 1u);
  const auto& t = list.world_texts[0];
  // "ROUND 1" has seven characters, but the space makes no quad: six quads of six indices are 36.
  EXPECT_EQ(t.indices.size(), 6u * 6) << "six visible characters";
  Vec2 lo{1e9, 1e9}, hi{-1e9, -1e9};
  for (const auto& v : t.vertices) {
    // The object stands at z 4 without rotation, so the text must stay flat at that depth.
    EXPECT_FLOAT_EQ(v.position.z, 4);
    lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
    hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
  }
  EXPECT_NEAR((lo.x + hi.x) / 2, 2, 0.1) << "centred on the object";
  EXPECT_NEAR((lo.y + hi.y) / 2, 3, 0.2);
  // The expected height follows character_size and not font_size: an em of 0.5 world units times
  // 0.75 is 0.375.
  EXPECT_NEAR(hi.y - lo.y, 0.5 * 0.75, 0.15) << "capitals about three quarters of an em";
}

TEST_F(DrawListTest, DebugLabelsLastOneFrame) {
  // No canvas is loaded in this test, so the one entry expected in the list can come only from the
  // label.
  ui().debug_label({10, 590}, "fps 60");
  const auto& list = frame();
  ASSERT_EQ(list.canvases.size(), 1u);
  // "fps 60" has five visible characters, 30 indices at one quad each, so going above 30 asks for
  // at least one quad beyond the glyphs.
  EXPECT_GT(list.canvases[0].indices.size(), 6u * 5);
  for (const auto& v : list.canvases[0].vertices) {
    // The text runs right and down from (10, 590); these limits leave 2.5 units around that point.
    EXPECT_LE(v.position.y, 592.5f);
    EXPECT_GE(v.position.x, 7.5f);
  }
  // This second frame() steps without a new debug_label() call, so the label must be gone and its
  // canvas with it.
  EXPECT_TRUE(frame().canvases.empty());
}

TEST_F(DrawListTest, TheDemoScreenLoadsWithAllItsTextAndDraws) {
  // Replaces the fixture's engine with one that reads the game's assets, so the UI has to be
  // installed again. From here on the local `ui` is the one to use.
  make_engine(game_assets());
  engine::UiOptions options;
  // The tap positions further down are given for this screen size.
  options.screen_size = {1280, 720};
  engine::UiSystem& ui = engine::install_ui(world(), options);
  ASSERT_TRUE(world().load_scene("ui_demo"));
  EXPECT_EQ(content_errors(), "");
  step(3);
  for (const auto& line : log().lines())
    EXPECT_LT(line.level, engine::LogLevel::kWarning) << line.text;

  // Nine languages, every glyph present.
  const auto texts = world().find_objects_of_type<engine::UiText>();
  EXPECT_GE(texts.size(), 9u * 3);
  // Looks up each code point of the text in the whole fallback chain of its font, so a glyph
  // counts as missing only if no font in the chain has it.
  for (const engine::UiText* t : texts) {
    const auto missing =
        ui.fonts().missing(ui.fonts().chain(t->font), engine::utf8_to_codepoints(t->text));
    EXPECT_TRUE(missing.empty()) << t->object().path() << ": " << t->text;
  }
  const auto& list = ui.draw_list();
  ASSERT_EQ(list.canvases.size(), 1u);
  EXPECT_EQ(list.canvases[0].commands.size(), 1u) << "the whole screen in one draw call";
  EXPECT_EQ(list.world_texts.size(), 1u);

  // The slider starts at its end, where the list rests at the top. A tap on "RESET" moves it
  // to its start, and one on "PLAY" back to its end, which scrolls the list to the top.
  const auto* slider = world().find("DemoCanvas/Buttons/Slider")->get_component<engine::UiSlider>();
  const auto* list_bar =
      world().find("DemoCanvas/List/Scrollbar")->get_component<engine::UiScrollbar>();
  EXPECT_FLOAT_EQ(slider->value, 1.0f);
  // The step between press and release lets the UI see the button held for a frame. The two steps
  // afterwards give the click time to reach the slider and the list.
  const auto tap = [&](engine::Vec2 p) {
    ui.pointer_down(0, p);
    step();
    ui.pointer_up(0, p);
    step(2);
  };
  // y counts from the bottom, so RESET at 496 lies below PLAY at 572.
  tap({150, 620 - 124});
  EXPECT_FLOAT_EQ(slider->value, 0.0f);
  EXPECT_FLOAT_EQ(list_bar->value, 0.0f);
  tap({150, 620 - 48});
  EXPECT_FLOAT_EQ(slider->value, 1.0f);
  EXPECT_FLOAT_EQ(list_bar->value, 1.0f);

  // Draws the list as it stands after both taps, with the asset folder passed in for textures that
  // are files.
  const auto shot = engine::rasterize_draw_list(ui.draw_list(), ui.atlas(), ui.textures(),
                                                game_assets(), engine::Color::black());
  // SB_UI_TEST_OUTPUT is a macro that must be defined for the build as a folder; the result is
  // checked, so a folder that cannot be written to fails the test.
  EXPECT_TRUE(engine::write_png(shot, std::string(SB_UI_TEST_OUTPUT) + "/ui_demo.png"));
  // The background panel colour fills a corner of the screen.
  EXPECT_EQ(shot.pixel(2, 2), engine::unpack_color(engine::pack_color(
                                  engine::Color(0x1b / 255.0f, 0x1e / 255.0f, 0x24 / 255.0f))));
}

}  // namespace
