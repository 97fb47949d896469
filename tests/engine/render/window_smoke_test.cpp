// Draws a small scene in a real window on a private X server (Xvfb, started here) and checks
// the picture: sky at the top, ground at the bottom, the red box in the middle.

#include <SDL.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/light.h"
#include "engine/render/mannequin_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "engine/render/sky.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text_mesh_3d.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_raw_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_software_renderer.h"
#include "engine/ui/ui_system.h"
#include "support/world_fixture.h"
#include "support/xvfb_server.h"

// The GL driver is loaded and unloaded by libGL at run time and, like D-Bus under SDL, keeps
// allocations for the life of the process that leak checking cannot attribute to a library
// name. Our own render code is leak-checked by the headless render tests.
extern "C" const char* __asan_default_options() {
  return "detect_leaks=0";
}

namespace {

class WindowSmokeTest : public testing_support::WorldTest {
 protected:
  static void SetUpTestSuite() { server_ = new testing_support::XvfbServer(); }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }
  static testing_support::XvfbServer* server_;

  // The main camera 3 in front of a figure standing at the origin, looking at it over black.
  engine::Camera& add_figure_camera() {
    engine::SceneObject& cam = world().create_object("Camera");
    cam.set_position({0, 0.9f, -3});
    auto& camera = cam.add_component<engine::Camera>();
    camera.main_camera = true;
    camera.clear_mode = engine::ClearMode::kSolidColor;
    camera.clear_color = {0, 0, 0, 1};
    return camera;
  }
};
testing_support::XvfbServer* WindowSmokeTest::server_ = nullptr;

engine::RenderOptions small_window(int width, int height) {
  engine::RenderOptions options;
  options.windowed = true;
  options.width = width;
  options.height = height;
  options.vsync = false;
  options.target_frame_rate = 0;
  return options;
}

// A pixel of the captured frame (rows top down) at a UI point (pixels from the bottom left).
engine::Color frame_pixel(const engine::Image& image, engine::Vec2 ui_point) {
  return image.pixel(static_cast<int>(ui_point.x), image.height - 1 - static_cast<int>(ui_point.y));
}

// The pixel of a fresh frame where `camera` sees `world_point`.
engine::Color pixel_seen(engine::RenderSystem& render, const engine::Camera& camera,
                         engine::Vec3 world_point) {
  const engine::Vec3 p = camera.world_to_screen_point(world_point);
  return frame_pixel(render.capture_frame(), {p.x, p.y});
}

bool near(const engine::Color& a, const engine::Color& b, float tolerance = 0.04f) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

TEST_F(WindowSmokeTest, DrawsSkyGroundAndObjectAndSavesThemAsPng) {
  ASSERT_TRUE(server_->running()) << "Xvfb did not start; install the xvfb package";
  engine::RenderOptions options;
  options.windowed = true;
  options.width = 320;
  options.height = 240;
  options.vsync = false;
  options.target_frame_rate = 0;
  engine::RenderSystem& render = engine::install_render(world(), options);
  ASSERT_TRUE(render.has_window());

  engine::SceneObject& cam = world().create_object("Camera");
  cam.set_position({0, 1.5f, -6});
  cam.add_component<engine::Camera>().main_camera = true;
  world().create_object("Sun").add_component<engine::Light>().object().set_euler_angles(
      {50, -30, 0});
  auto& sky = world().create_object("Sky").add_component<engine::Sky>();
  sky.fog_density = 0;
  engine::SceneObject& ground = world().create_object("Ground");
  ground.set_local_scale({50, 1, 50});
  auto& ground_mesh = ground.add_component<engine::MeshRenderer>();
  ground_mesh.mesh = engine::MeshKind::kPlane;
  ground_mesh.material.color = {0.2f, 0.6f, 0.2f, 1};
  engine::SceneObject& box = world().create_object("Box");
  box.set_position({0, 1.5f, 0});
  auto& box_mesh = box.add_component<engine::MeshRenderer>();
  box_mesh.material.color = {0.9f, 0.1f, 0.1f, 1};
  box_mesh.lit = false;
  step(3);

  const engine::Image image = render.capture_frame();
  ASSERT_EQ(image.width, 320);
  ASSERT_EQ(image.height, 240);
  const engine::Color top = image.pixel(160, 5), middle = image.pixel(160, 120),
                      bottom = image.pixel(160, 235);
  EXPECT_GT(top.b, top.r) << "sky should be blue at the top";
  EXPECT_GT(middle.r, 0.8f) << "the unlit red box should fill the centre";
  EXPECT_LT(middle.g, 0.2f);
  EXPECT_GT(bottom.g, bottom.r) << "green ground at the bottom";
  EXPECT_GT(bottom.g, bottom.b);
  std::set<uint32_t> colours;
  for (size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
    colours.insert((image.rgba[i] >> 3) << 10 | (image.rgba[i + 1] >> 3) << 5 |
                   (image.rgba[i + 2] >> 3));
  }
  EXPECT_GE(colours.size(), 10u);

  const auto path =
      std::filesystem::temp_directory_path() / ("sb_smoke_" + std::to_string(getpid()) + ".png");
  ASSERT_TRUE(render.save_screenshot(path));
  const engine::Image saved = engine::read_image(path);
  std::filesystem::remove(path);
  ASSERT_EQ(saved.width, 320);
  EXPECT_EQ(saved.pixel(160, 120).r, image.pixel(160, 120).r);

  // Hiding the box shows what lies behind it.
  box_mesh.set_enabled(false);
  step();
  EXPECT_LT(render.capture_frame().pixel(160, 120).r, 0.8f);
}

// A mannequin's parts drawn in one call each keep their own place, colour and switch: a green
// chest, a red thigh, a part switched off gone, a see-through part drawn
// see-through, and a moved bone drawn where it went.
TEST_F(WindowSmokeTest, AMannequinsPartsAreDrawnEachAsItsOwnMesh) {
  ASSERT_TRUE(server_->running()) << "Xvfb did not start; install the xvfb package";
  engine::RenderSystem& render = engine::install_render(world(), small_window(240, 240));
  ASSERT_TRUE(render.has_window());
  engine::Camera& camera = add_figure_camera();
  engine::SceneObject& figure = world().create_object("Figure");
  figure.add_component<engine::MannequinBuilder>();
  auto pixel_at = [&](engine::Vec3 world_point) { return pixel_seen(render, camera, world_point); };
  auto part = [&](const char* name) {
    engine::SceneObject* bone = figure.find_child(name);
    return bone ? bone->get_component<engine::MeshRenderer>() : nullptr;
  };
  ASSERT_NE(part("hips/spine/chest"), nullptr);
  ASSERT_NE(part("hips/upper_leg_l"), nullptr);
  part("hips/spine/chest")->material.color = {0, 1, 0, 1};
  part("hips/upper_leg_l")->material.color = {1, 0, 0, 1};
  step(2);
  const engine::Vec3 chest{0, 1.45f, 0}, thigh{-0.1f, 0.7f, 0};
  const engine::Color green = pixel_at(chest), red = pixel_at(thigh);
  EXPECT_GT(green.g, 0.3f);
  EXPECT_GT(green.g, 2 * std::max(green.r, green.b)) << "a green chest";
  EXPECT_GT(red.r, 0.3f);
  EXPECT_GT(red.r, 2 * std::max(red.g, red.b)) << "a red thigh";

  part("hips/spine/chest")->set_enabled(false);
  step();
  EXPECT_LT(pixel_at(chest).g, 0.1f) << "the chest switched off shows the black behind it";
  part("hips/spine/chest")->set_enabled(true);
  part("hips/spine/chest")->material.color = {0, 1, 0, 0.5f};
  step();
  const engine::Color faded = pixel_at(chest);
  EXPECT_GT(faded.g, 0.1f);
  EXPECT_LT(faded.g, green.g * 0.75f) << "half see-through over black";

  // The left leg swung forward out of the way: its red leaves the thigh's pixel.
  part("hips/upper_leg_l")->object().set_local_euler_angles({-90, 0, 0});
  step();
  EXPECT_LT(pixel_at(thigh).r, 0.3f);
}

// A figure's parts in their one call: lit by the light, shown in their own colour when they glow
// or are unlit, and hidden by a wall in front of them whichever is drawn first.
TEST_F(WindowSmokeTest, AFiguresPartsGlowShowUnlitAndHideBehindAWall) {
  ASSERT_TRUE(server_->running()) << "Xvfb did not start; install the xvfb package";
  engine::RenderSystem& render = engine::install_render(world(), small_window(240, 240));
  ASSERT_TRUE(render.has_window());
  engine::Camera& camera = add_figure_camera();
  // The sun shines towards the camera, onto the figure's back: its front, facing the camera,
  // has only the dim ambient.
  auto& sun = world().create_object("Sun").add_component<engine::Light>();
  sun.object().set_euler_angles({0, 180, 0});
  sun.ambient = {0.2f, 0.2f, 0.2f, 1};
  engine::SceneObject& figure = world().create_object("Figure");
  figure.add_component<engine::MannequinBuilder>();
  figure.set_euler_angles({0, 180, 0});  // facing the camera
  auto part = [&](const char* name) {
    return figure.find_child(name)->get_component<engine::MeshRenderer>();
  };
  engine::MeshRenderer& chest = *part("hips/spine/chest");
  engine::MeshRenderer& thigh = *part("hips/upper_leg_l");
  chest.material.color = {0, 1, 0, 1};
  thigh.material.color = {1, 0, 0, 1};
  auto pixel_at = [&](engine::Vec3 world_point) { return pixel_seen(render, camera, world_point); };
  const engine::Vec3 chest_point{0, 1.45f, 0}, thigh_point{0.1f, 0.7f, 0};
  step(2);
  const engine::Color shaded = pixel_at(chest_point);
  EXPECT_GT(shaded.g, 0.05f);
  EXPECT_LT(shaded.g, 0.4f) << "the chest's front lies in the shade";

  chest.material.set_float("emission", 1);
  thigh.lit = false;
  step();
  EXPECT_TRUE(near(pixel_at(chest_point), {0, 1, 0, 1})) << "a glowing chest shows its green";
  EXPECT_TRUE(near(pixel_at(thigh_point), {1, 0, 0, 1})) << "an unlit thigh shows its red";

  // A blue wall between the camera and the figure.
  engine::SceneObject& wall = world().create_object("Wall");
  wall.set_position({0, 1, -1.5f});
  wall.set_local_scale({3, 3, 0.1f});
  auto& wall_mesh = wall.add_component<engine::MeshRenderer>();
  wall_mesh.material.color = {0, 0, 1, 1};
  wall_mesh.lit = false;
  step();
  EXPECT_TRUE(near(pixel_at(chest_point), {0, 0, 1, 1})) << "the wall hides the chest";
  EXPECT_TRUE(near(pixel_at(thigh_point), {0, 0, 1, 1})) << "and the thigh";
}

TEST_F(WindowSmokeTest, TheUiDemoScreenAppearsInTheWindowAsTheUiLaidItOut) {
  ASSERT_TRUE(server_->running()) << "Xvfb did not start; install the xvfb package";
  make_engine(game_assets());
  engine::RenderSystem& render = engine::install_render(world(), small_window(640, 360));
  ASSERT_TRUE(render.has_window());
  engine::UiSystem& ui = engine::install_ui(world(), {});
  ASSERT_TRUE(world().load_scene("ui_demo"));
  step(3);
  EXPECT_EQ(ui.screen_size(), engine::Vec2(640, 360)) << "the UI follows the window's size";

  const engine::Image frame = render.capture_frame();
  ASSERT_EQ(frame.width, 640);
  // The PLAY button's colour fills its rectangle (away from its label), white text inside it.
  const engine::Rect2D play =
      world().find("DemoCanvas/Buttons/PlayButton")->get_component<engine::UiRect>()->screen_rect();
  ASSERT_GT(play.width(), 50);
  const engine::Color blue{0x2f / 255.0f, 0x6f / 255.0f, 0xd0 / 255.0f, 1};
  EXPECT_TRUE(near(frame_pixel(frame, {play.min.x + 3, play.min.y + 3}), blue));
  EXPECT_TRUE(near(frame_pixel(frame, {play.max.x - 3, play.max.y - 3}), blue));
  int white = 0;
  for (float y = play.min.y; y < play.max.y; ++y) {
    for (float x = play.min.x; x < play.max.x; ++x)
      white += frame_pixel(frame, {x, y}).b > 0.95f && frame_pixel(frame, {x, y}).r > 0.95f;
  }
  EXPECT_GT(white, 20) << "the label PLAY is drawn";
  const engine::Color outside = frame_pixel(frame, {play.min.x - 4, play.center().y});
  EXPECT_FALSE(near(outside, blue)) << "and the button ends at its rectangle";

  // The whole picture matches the UI's own CPU drawing of the same list, up to filtering at
  // glyph edges.
  const engine::UiRgbaImage reference = engine::rasterize_draw_list(
      ui.draw_list(), ui.atlas(), ui.textures(), game_assets(), engine::Color::black());
  ASSERT_EQ(reference.width, 640);
  ASSERT_EQ(reference.height, 360);
  int same = 0;
  for (size_t i = 0; i + 3 < frame.rgba.size(); i += 4) {
    int diff = 0;
    for (size_t c = 0; c < 3; ++c)
      diff = std::max(diff, std::abs(frame.rgba[i + c] - reference.rgba[i + c]));
    same += diff <= 24;
  }
  EXPECT_GT(same, 640 * 360 * 97 / 100);
}

TEST_F(WindowSmokeTest, RawImagesCameraCanvasesAndWorldTextsAreDrawn) {
  ASSERT_TRUE(server_->running()) << "Xvfb did not start; install the xvfb package";
  make_engine(game_assets());
  engine::RenderSystem& render = engine::install_render(world(), small_window(320, 240));
  ASSERT_TRUE(render.has_window());
  engine::install_ui(world(), {});

  engine::SceneObject& cam = world().create_object("Camera");
  cam.set_position({0, 0, -5});
  auto& camera = cam.add_component<engine::Camera>();
  camera.main_camera = true;
  camera.clear_mode = engine::ClearMode::kSolidColor;
  camera.clear_color = {0, 0, 0, 1};
  auto& label = world().create_object("Label").add_component<engine::TextMesh3D>();
  label.text = "LF";
  label.font_size = 64;
  label.character_size = 3;
  label.color = {1, 0.8f, 0, 1};

  // A 2x2 picture set at run time, stretched over the bottom-left 100x100 pixels of an
  // overlay: its first row (red, green) must come out at the top.
  engine::SceneObject& overlay = world().create_object("Overlay");
  auto& canvas = overlay.add_component<engine::Canvas>();
  canvas.scale_mode = engine::CanvasScaleMode::kConstantPixelSize;
  auto& root = overlay.add_component<engine::UiRect>();
  root.anchor_min = {0, 0};
  root.anchor_max = {1, 1};
  root.size_delta = {0, 0};
  engine::SceneObject& picture = world().create_object("Picture", &overlay);
  auto& rect = picture.add_component<engine::UiRect>();
  rect.anchor_min = rect.anchor_max = rect.pivot = {0, 0};
  rect.size_delta = {100, 100};
  auto& raw = picture.add_component<engine::UiRawImage>();
  ASSERT_TRUE(raw.set_pixels(2, 2,
                             {255, 0, 0, 255, 0, 255, 0, 255,  //
                              0, 0, 255, 255, 255, 255, 255, 255}));
  // A camera canvas: a grey strip along the top, drawn after the camera's picture.
  engine::SceneObject& hud = world().create_object("Hud");
  auto& hud_canvas = hud.add_component<engine::Canvas>();
  hud_canvas.scale_mode = engine::CanvasScaleMode::kConstantPixelSize;
  hud_canvas.render_mode = engine::CanvasRenderMode::kScreenCamera;
  hud_canvas.camera = cam.ref();
  hud.add_component<engine::UiRect>();
  engine::SceneObject& strip = world().create_object("Strip", &hud);
  auto& strip_rect = strip.add_component<engine::UiRect>();
  strip_rect.anchor_min = {0, 1};
  strip_rect.anchor_max = {1, 1};
  strip_rect.pivot = {0.5f, 1};
  strip_rect.size_delta = {0, 20};
  strip.add_component<engine::UiImage>().color = {0.5f, 0.5f, 0.5f, 1};
  step(2);

  const engine::Image frame = render.capture_frame();
  EXPECT_TRUE(near(frame_pixel(frame, {25, 75}), {1, 0, 0, 1}, 0.1f)) << "top left: red";
  EXPECT_TRUE(near(frame_pixel(frame, {75, 75}), {0, 1, 0, 1}, 0.1f)) << "top right: green";
  EXPECT_TRUE(near(frame_pixel(frame, {25, 25}), {0, 0, 1, 1}, 0.1f)) << "bottom left: blue";
  EXPECT_TRUE(near(frame_pixel(frame, {75, 25}), {1, 1, 1, 1}, 0.1f)) << "bottom right: white";
  EXPECT_TRUE(near(frame_pixel(frame, {160, 230}), {0.5f, 0.5f, 0.5f, 1})) << "the camera's strip";
  int text = 0;
  for (int y = 60; y < 180; ++y) {
    for (int x = 110; x < 210; ++x)
      text += near(frame.pixel(x, y), label.color, 0.1f);
  }
  EXPECT_GT(text, 100) << "the world text stands in front of the camera";

  // New pixels on the same picture reach the screen (a 1x1 picture: one colour all over).
  ASSERT_TRUE(raw.set_pixels(1, 1, {0, 255, 255, 255}));
  step();
  EXPECT_TRUE(near(render.capture_frame().pixel(25, 239 - 75), {0, 1, 1, 1}, 0.1f));
}

// A click of the desktop's mouse, as SDL reports it for the window: points from the top left.
void push_click(int x, int y) {
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  ASSERT_NE(window, nullptr);
  for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event e{};
    e.button.type = type;
    e.button.windowID = SDL_GetWindowID(window);
    e.button.which = 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
}

TEST_F(WindowSmokeTest, TheDesktopMouseClicksTheButtonUnderIt) {
  ASSERT_TRUE(server_->running()) << "Xvfb did not start; install the xvfb package";
  make_engine(game_assets());
  engine::RenderSystem& render = engine::install_render(world(), small_window(320, 240));
  ASSERT_TRUE(render.has_window());
  engine::InputOptions desktop;
  desktop.use_desktop = true;
  engine::install_input(world(), desktop);
  engine::install_ui(world(), {});
  // A button near the bottom-left corner: x 20..120, y 20..70 from the bottom left.
  ASSERT_TRUE(world().add_scene_from_json(R"({"objects": [{"name": "Canvas", "components": [
      {"type": "Canvas", "fields": {"scale_mode": "ConstantPixelSize"}}, {"type": "UiRect"}],
    "children": [{"name": "Button", "components": [
      {"type": "UiRect", "fields": {"anchor_min": [0, 0], "anchor_max": [0, 0], "pivot": [0, 0],
                                    "size_delta": [100, 50], "anchored_position": [20, 20]}},
      {"type": "UiImage"}, {"type": "UiButton"}]}]}]})",
                                          "test"));
  int clicks = 0;
  world().find("Canvas/Button")->get_component<engine::UiButton>()->clicked.subscribe([&] {
    ++clicks;
  });
  step(2);
  push_click(70, 240 - 180);  // high up, over nothing
  step(2);
  EXPECT_EQ(clicks, 0);
  push_click(70, 240 - 45);  // near the bottom, over the button
  step(2);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
