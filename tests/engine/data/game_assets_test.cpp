// Every content file the game ships must load cleanly: each key resolves to a registered
// component, field, layer, template or object.

#include <gmock/gmock.h>

#include "engine/anim/animation_assets.h"
#include "engine/data/asset_library.h"
#include "engine/data/content_loader.h"
#include "support/world_fixture.h"

namespace {

using testing_support::WorldTest;

// Loads the game's own scenes, templates and animation files and fails on whatever the engine
// reports about them. For scenes and templates, reset() builds an engine on the game's assets, one
// item is loaded, and first_errors() must then be empty. Animation files instead share one
// AnimationAssets, whose own error list is checked at the end.
class GameAssetsTest : public WorldTest {
 protected:
  GameAssetsTest() { reset(); }
  // Scenes run with the services the game runs on, as in the executable.
  void reset() {
    // The engine has to exist before the game's systems can be installed into it.
    make_engine(game_assets());
    install_game_systems();
  }
  // Joins the content errors and then the log lines from warning level up, so a mere warning fails
  // a test too. An empty string means nothing was reported.
  std::string first_errors() {
    std::string out;
    for (const auto& e : world().content().errors())
      out += e.to_string() + "\n";
    for (const auto& l : log().lines()) {
      if (l.level >= engine::LogLevel::kWarning) out += l.text + "\n";
    }
    return out;
  }
};

TEST_F(GameAssetsTest, EverySceneLoadsWithoutErrors) {
  // Kept in a local because reset() calls make_engine again while the loop runs.
  const auto names = world().assets()->scene_names();
  // With no scenes the loop would check nothing and the test would still pass.
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    reset();
    EXPECT_TRUE(world().load_scene(name)) << name;
    EXPECT_EQ(first_errors(), "") << "in scene " << name;
    // Some errors only show once components run, so a few frames are stepped and the reports are
    // read again.
    step(3);
    EXPECT_EQ(first_errors(), "") << "after a few frames of scene " << name;
  }
}

TEST_F(GameAssetsTest, EveryTemplateLoadsWithoutErrors) {
  for (const std::string& name : world().assets()->template_names()) {
    reset();
    EXPECT_NE(world().template_prototype(name), nullptr) << name;
    EXPECT_EQ(first_errors(), "") << "in template " << name;
  }
}

TEST_F(GameAssetsTest, EveryAnimationClipAndControllerLoadsWithoutErrors) {
  namespace fs = std::filesystem;
  auto& animations = engine::AnimationAssets::of(world());
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(game_assets() / "animation")) {
    const std::string name = entry.path().filename().string();
    // Clips and controllers are asked for by their path relative to the asset root, with forward
    // slashes on every platform.
    const std::string relative = fs::relative(entry.path(), game_assets()).generic_string();
    if (name.ends_with(".clip.json")) {
      EXPECT_NE(animations.clip(world(), relative), nullptr) << relative;
      ++files;
    } else if (name.ends_with(".controller.json")) {
      EXPECT_NE(animations.controller(world(), relative), nullptr) << relative;
      ++files;
    } else if (entry.is_regular_file()) {
      // A misnamed file would otherwise be skipped without notice. Directories also turn up in the
      // walk and are let through.
      ADD_FAILURE() << relative << ": animation files end in .clip.json or .controller.json";
    }
  }
  EXPECT_GT(files, 0);
  for (const auto& e : animations.errors())
    ADD_FAILURE() << e.to_string();
}

TEST_F(GameAssetsTest, ConfigurationNamesTheLayersTheGameUses) {
  for (const char* layer :
       {"Default", "Player", "Enemy", "DestroyableObject", "Environment", "FireLayer"}) {
    // Layer 0 is a valid index, so the check is for 0 or more, not for a nonzero value.
    EXPECT_GE(world().layers().layer_by_name(layer), 0) << layer;
  }
  EXPECT_EQ(first_errors(), "");
}

}  // namespace
