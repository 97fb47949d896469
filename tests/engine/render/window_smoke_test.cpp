// Draws a small scene in a real window on a private X server (Xvfb, started here) and checks
// the picture: sky at the top, ground at the bottom, the red box in the middle.

#include <gmock/gmock.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "engine/render/sky.h"
#include "support/world_fixture.h"

// The GL driver is loaded and unloaded by libGL at run time and, like D-Bus under SDL, keeps
// allocations for the life of the process that leak checking cannot attribute to a library
// name. Our own render code is leak-checked by the headless render tests.
extern "C" const char* __asan_default_options() {
  return "detect_leaks=0";
}

namespace {

// An X server of our own for the length of the test program.
class XvfbServer {
 public:
  XvfbServer() {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      const std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "640x480x24", "-nolisten",
             "tcp", "-noreset", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    // Xvfb writes the display number once it accepts clients.
    char buffer[32] = {};
    const ssize_t n = read(fds[0], buffer, sizeof(buffer) - 1);
    close(fds[0]);
    if (n > 0) {
      display_ = ":" + std::string(buffer, static_cast<size_t>(n));
      while (!display_.empty() && (display_.back() == '\n' || display_.back() == ' '))
        display_.pop_back();
      setenv("DISPLAY", display_.c_str(), 1);
    }
  }
  ~XvfbServer() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  bool running() const { return !display_.empty(); }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

class WindowSmokeTest : public testing_support::WorldTest {
 protected:
  static void SetUpTestSuite() { server_ = new XvfbServer(); }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }
  static XvfbServer* server_;
};
XvfbServer* WindowSmokeTest::server_ = nullptr;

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

}  // namespace
