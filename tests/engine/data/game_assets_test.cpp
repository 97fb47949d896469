// Every content file the game ships must load cleanly: each key resolves to a registered
// component, field, layer, template or object.

#include <gmock/gmock.h>

#include "engine/data/asset_library.h"
#include "engine/data/content_loader.h"
#include "support/world_fixture.h"

namespace {

using testing_support::WorldTest;

class GameAssetsTest : public WorldTest {
 protected:
  GameAssetsTest() { make_engine(game_assets()); }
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
  const auto names = world().assets()->scene_names();
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    make_engine(game_assets());
    EXPECT_TRUE(world().load_scene(name)) << name;
    EXPECT_EQ(first_errors(), "") << "in scene " << name;
    step(3);
    EXPECT_EQ(first_errors(), "") << "after a few frames of scene " << name;
  }
}

TEST_F(GameAssetsTest, EveryTemplateLoadsWithoutErrors) {
  for (const std::string& name : world().assets()->template_names()) {
    make_engine(game_assets());
    EXPECT_NE(world().template_prototype(name), nullptr) << name;
    EXPECT_EQ(first_errors(), "") << "in template " << name;
  }
}

TEST_F(GameAssetsTest, ConfigurationNamesTheLayersTheGameUses) {
  for (const char* layer :
       {"Default", "Player", "Enemy", "DestroyableObject", "Environment", "FireLayer"}) {
    EXPECT_GE(world().layers().layer_by_name(layer), 0) << layer;
  }
  EXPECT_EQ(first_errors(), "");
}

}  // namespace
