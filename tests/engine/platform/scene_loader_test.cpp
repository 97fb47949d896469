/*
 * Checks how scenes are loaded over several frames: files are read a slice at a time, progress is
 * reported through a handle, and the new scene replaces the old one at the end of a frame. The
 * tests write small scene files, step the world frame by frame and compare the handle, the active
 * scene's name and the objects present. Loads wait in a queue, and activation can be held back
 * through the handle, which also holds back the loads behind it.
 */
#include "engine/platform/scene_loader.h"

#include <gtest/gtest.h>

#include "support/world_fixture.h"

namespace {

using engine::AsyncSceneLoad;
using testing_support::TempAssets;

// A scene of `count` objects named PREFIX0, PREFIX1, ... each with a Probe.
std::string scene_of(const std::string& prefix, int count) {
  std::string objects;
  for (int i = 0; i < count; ++i) {
    // The separator goes before each object except the first, since JSON allows no comma after the
    // last one.
    if (i) objects += ",\n";
    const std::string name = prefix + std::to_string(i);
    objects += R"(  {"name": ")" + name +
               R"(", "components": [{"type": "Probe", "fields": {"label": ")" + name + R"("}}]})";
  }
  return "{\"objects\": [\n" + objects + "\n]}\n";
}

class PlatformSceneLoader : public testing_support::WorldTest {
 protected:
  PlatformSceneLoader() {
    assets_.write("scenes/start.json", scene_of("Start", 2));
    // The text is kept because its length sets the slice size and the progress values the tests
    // expect.
    menu_text_ = scene_of("Menu", 40);
    assets_.write("scenes/main_menu.json", menu_text_);
    assets_.write("scenes/level/1.json", scene_of("Level", 3));
    make_engine(assets_.root());
    world().load_scene("start");
    // The loader reads a quarter of the menu file each frame.
    slice_ = (menu_text_.size() + 3) / 4;
    // The slice is rounded up so that four frames always cover the file. For 1001 bytes it is 251,
    // and four slices reach 1004; rounding down to 250 would leave one byte for a fifth frame.
    loader().set_bytes_per_frame(slice_);
  }

  engine::SceneLoader& loader() { return engine::scene_loader(world()); }

  TempAssets assets_;
  std::string menu_text_;
  size_t slice_ = 0;
};

TEST_F(PlatformSceneLoader, ProgressClimbsToNinetyPercentAndHoldsUntilActivationIsAllowed) {
  engine::SceneObject& keeper = world().create_object("Keeper");
  // Without this mark the object would be destroyed along with the start scene when the menu takes
  // over.
  world().mark_survives_scene_load(keeper);

  AsyncSceneLoad load = loader().load_async("main_menu");
  load.set_allow_scene_activation(false);
  EXPECT_EQ(load.progress(), 0.0f);
  EXPECT_FALSE(load.is_done());

  std::vector<float> seen;
  for (int frame = 0; frame < 4; ++frame) {
    step();
    seen.push_back(load.progress());
  }
  // Progress is 0.9 times the share of bytes read. For a file of 1001 bytes and slices of 251, the
  // first frame gives about 0.2257, slightly above an exact quarter of 0.9.
  const float quarter = 0.9f * static_cast<float>(slice_) / static_cast<float>(menu_text_.size());
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_NEAR(seen[0], quarter, 1e-6);
  EXPECT_NEAR(seen[1], 2 * quarter, 1e-6);
  EXPECT_NEAR(seen[2], 3 * quarter, 1e-6);
  // The last slice is cut off at the end of the file, so this value is exactly 0.9 and needs no
  // tolerance.
  EXPECT_EQ(seen[3], 0.9f);

  // Held: frames pass, nothing changes.
  step(30);
  EXPECT_EQ(load.progress(), 0.9f);
  EXPECT_FALSE(load.is_done());
  EXPECT_EQ(loader().active_scene_name(), "start");
  EXPECT_NE(world().find("Start0"), nullptr);
  EXPECT_EQ(world().find("Menu0"), nullptr);

  load.set_allow_scene_activation(true);
  step();
  EXPECT_TRUE(load.is_done());
  EXPECT_FALSE(load.failed());
  EXPECT_EQ(load.progress(), 1.0f);
  EXPECT_EQ(loader().active_scene_name(), "main_menu");
  EXPECT_EQ(world().find("Start0"), nullptr);
  EXPECT_EQ(world().find("Start1"), nullptr);
  EXPECT_NE(world().find("Menu0"), nullptr);
  EXPECT_NE(world().find("Menu39"), nullptr);
  EXPECT_NE(world().find("Keeper"), nullptr);
  // The 40 menu objects and the keeper.
  EXPECT_EQ(world().object_count(), 41u);
  // The new objects live normally from the next frame on.
  step();
  EXPECT_EQ(journal().count("Menu7:start"), 1);
  EXPECT_EQ(journal().count("Start0:on_destroy"), 1);
}

TEST_F(PlatformSceneLoader, ActivationAllowedFromTheStartSwitchesAsSoonAsTheFileIsRead) {
  AsyncSceneLoad load = loader().load_async("1");  // found below scenes/level/
  EXPECT_TRUE(load.allow_scene_activation());
  // One step is enough: the file has 3 objects, and a slice is a quarter of a file with 40 similar
  // ones, so the whole file fits into the first read.
  step();
  EXPECT_TRUE(load.is_done());
  EXPECT_EQ(loader().active_scene_name(), "1");
  EXPECT_NE(world().find("Level2"), nullptr);
  EXPECT_EQ(world().find("Start0"), nullptr);
}

TEST_F(PlatformSceneLoader, AnUnknownSceneFailsAtOnceAndTheCurrentSceneKeepsRunning) {
  AsyncSceneLoad load = loader().load_async("no_such_scene");
  // The handle reports the failure before any frame has run. A failed load also counts as done, so
  // code that waits for is_done() does not wait for ever.
  EXPECT_TRUE(load.failed());
  EXPECT_TRUE(load.is_done());
  EXPECT_NE(load.error().find("scene 'no_such_scene' not found"), std::string::npos);
  EXPECT_TRUE(log().contains("load_async: scene 'no_such_scene' not found"));
  EXPECT_TRUE(log().contains("keeping 'start'"));
  step(3);
  EXPECT_EQ(loader().active_scene_name(), "start");
  EXPECT_NE(world().find("Start0"), nullptr);
  EXPECT_EQ(journal().count("Start0:update"), 3);
  EXPECT_FALSE(loader().load("no_such_scene"));
  EXPECT_EQ(loader().active_scene_name(), "start");
}

TEST_F(PlatformSceneLoader, LoadsRunOneAfterAnotherInTheOrderAsked) {
  AsyncSceneLoad menu = loader().load_async("main_menu");
  AsyncSceneLoad level = loader().load_async("1");
  menu.set_allow_scene_activation(false);
  // Four frames read the whole menu file. The two extra ones show that a held load keeps the next
  // one from starting.
  step(6);
  EXPECT_EQ(menu.progress(), 0.9f);
  EXPECT_EQ(level.progress(), 0.0f);  // waits for the first to finish
  menu.set_allow_scene_activation(true);
  step();
  EXPECT_EQ(loader().active_scene_name(), "main_menu");
  EXPECT_FALSE(level.is_done());
  step();
  EXPECT_TRUE(level.is_done());
  EXPECT_EQ(loader().active_scene_name(), "1");
}

TEST_F(PlatformSceneLoader, ImmediateLoadInsideAFrameHappensAtItsEnd) {
  engine::SceneObject& host = world().create_object("Host");
  // The test reads the switcher after the change of scene, so its object has to survive it.
  world().mark_survives_scene_load(host);
  struct Switcher : engine::Component {
    void update() override {
      // The host lives on in the new scene and keeps being updated, so without this flag it would
      // ask for the load again each frame.
      if (fired) return;
      fired = true;
      engine::scene_loader(engine()).load("1");
      // Read straight after load() returns, this must still be the old scene, because the switch
      // waits until the frame is over.
      seen_during_frame = engine().active_scene_name();
    }
    bool fired = false;
    std::string seen_during_frame;
  };
  auto& switcher = host.add_component<Switcher>();
  step();
  EXPECT_EQ(switcher.seen_during_frame, "start");
  EXPECT_EQ(loader().active_scene_name(), "1");
  EXPECT_NE(world().find("Level0"), nullptr);
}

// A loading panel: waits for the load to reach 90 %, then releases it a few frames later.
class LoadingPanel : public engine::Component {
 public:
  void start() override { start_routine(run()); }
  engine::Routine run() {
    load = engine::scene_loader(engine()).load_async("main_menu");
    // Set before the first wait; otherwise the scene would switch as soon as the file was read,
    // and there would be nothing left to release.
    load.set_allow_scene_activation(false);
    // Captures by reference only: g++ 12 destroys a lambda temporary of a co_await expression
    // twice, which a captured copy of the handle would not survive.
    co_await engine::wait_until([this] { return load.progress() >= 0.9f; });
    ready_frame = static_cast<int64_t>(engine().time().frame_count());
    // Waiting 15 frames after being ready on frame 5 puts the release on frame 20.
    for (int i = 0; i < 15; ++i)
      co_await engine::next_frame();
    load.set_allow_scene_activation(true);
    co_await engine::wait_until([this] { return load.is_done(); });
    done_frame = static_cast<int64_t>(engine().time().frame_count());
  }
  AsyncSceneLoad load;
  // The value -1 means that the routine has not got that far, which no real frame number can be
  // confused with.
  int64_t ready_frame = -1;
  int64_t done_frame = -1;
};

TEST_F(PlatformSceneLoader, ARoutineFollowsTheLoadAndReleasesIt) {
  engine::SceneObject& host = world().create_object("LoadingPanel");
  // The routine belongs to this object, so it must outlive the switch to be able to see the load
  // finish.
  world().mark_survives_scene_load(host);
  auto& panel = host.add_component<LoadingPanel>();
  step(40);
  ASSERT_TRUE(panel.load.valid());
  EXPECT_TRUE(panel.load.is_done());
  EXPECT_EQ(loader().active_scene_name(), "main_menu");
  // Asked for on frame 1, read a quarter a frame over frames 2 to 5 and seen at 90 % on frame
  // 5; released on frame 20, switched at the end of frame 21, seen done on frame 22.
  EXPECT_EQ(panel.ready_frame, 5);
  EXPECT_EQ(panel.done_frame, 22);
}

}  // namespace
