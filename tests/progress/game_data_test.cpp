// The shared game data: lazily created defaults, the find-or-create instance (duplicates,
// scene changes) and values that outlive the process.

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/platform/platform.h"
#include "engine/platform/preferences.h"
#include "progress/game_data.h"
#include "progress/pref_keys.h"
#include "support/world_fixture.h"

namespace {

using game::game_data;
namespace keys = game::pref_keys;

// Reads the shared instance from its first update, as a menu screen does.
class Reader : public engine::Component {
 public:
  // Asks for the instance once, in the first update, and keeps the pointer. The call thus happens
  // in the middle of a frame, while objects are being updated, and not between frames as in the
  // other tests.
  void update() override {
    if (!read) read = &game_data::Instance(engine());
  }
  // Null until the first update has run, which tells a test whether the reader ever got its turn.
  game_data* read = nullptr;
};

// The tests begin with the world the base fixture provides; those that need scenes or a store on
// disk make another engine themselves.
class GameDataTest : public testing_support::WorldTest {
 protected:
  engine::Preferences& prefs() { return engine::preferences(world()); }
};

TEST_F(GameDataTest, FreshStoreReadsOneAndStoresTheDefault) {
  // Pairs a preference key with the getter that reads it, held as a pointer to a member function
  // so that one loop covers all three.
  struct Case {
    std::string_view key;
    int (game_data::*get)();
  };
  const Case cases[] = {{keys::kCharacterSel, &game_data::get_ist_character_no},
                        {keys::kWeaponSel, &game_data::get_ist_weapon_no},
                        {keys::kLevelsUnlocked, &game_data::get_level_no}};
  game_data& data = game_data::Instance(world());
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key));
    // The key has to be missing first; otherwise the 1 read below could be an old value and not
    // the default.
    ASSERT_FALSE(prefs().has_key(c.key));
    EXPECT_EQ((data.*c.get)(), 1);
    // Reading has a side effect: the getter writes the default, so the key exists afterwards.
    EXPECT_TRUE(prefs().has_key(c.key));
    EXPECT_EQ(prefs().get_int(c.key), 1);
  }
}

TEST_F(GameDataTest, GettersReturnWhatTheSettersStoredUnderTheirOwnKeys) {
  game_data& data = game_data::Instance(world());
  // Three different values, so a getter that read a neighbour's key would return the wrong number.
  data.set_ist_character_no(4);
  data.set_ist_weapon_no(3);
  data.set_level_no(7);
  EXPECT_EQ(data.get_ist_character_no(), 4);
  EXPECT_EQ(data.get_ist_weapon_no(), 3);
  EXPECT_EQ(data.get_level_no(), 7);
  EXPECT_EQ(prefs().get_int("character_sel_1"), 4);
  EXPECT_EQ(prefs().get_int("weapon_sel_1"), 3);
  EXPECT_EQ(prefs().get_int("levels_unlocked"), 7);
  // The unlocked level is not the level chosen for play.
  EXPECT_EQ(data.level_no, 1);
}

// The second call must return the very object made by the first, and a search of the world
// confirms that no further one was left behind.
TEST_F(GameDataTest, FirstUseCreatesOneSurvivingObjectNamedAfterTheType) {
  game_data& a = game_data::Instance(world());
  game_data& b = game_data::Instance(world());
  EXPECT_EQ(&a, &b);
  EXPECT_EQ(a.object().name(), "game_data");
  EXPECT_TRUE(a.object().survives_scene_load());
  EXPECT_EQ(world().find_objects_of_type<game_data>().size(), 1u);
}

TEST_F(GameDataTest, TheOneInstanceInTheSceneIsAdoptedAndRenamed) {
  engine::SceneObject& holder = world().create_object("Menu Data");
  game_data& placed = holder.add_component<game_data>();
  // Any value other than the default 1 would do; it shows below that the placed component was
  // adopted with its data and not replaced.
  placed.level_no = 6;
  game_data& found = game_data::Instance(world());
  EXPECT_EQ(&found, &placed);
  EXPECT_EQ(holder.name(), "game_data");
  EXPECT_EQ(found.level_no, 6);
}

// With two candidates neither is preferred: the values 5 and 9 are both dropped and a new instance
// starts at the default level 1.
TEST_F(GameDataTest, TwoCarriersAreBothDestroyedAndAFreshOneServes) {
  engine::SceneObject& first = world().create_object("First");
  first.add_component<game_data>().level_no = 5;
  engine::SceneObject& second = world().create_object("Second");
  second.add_component<game_data>().level_no = 9;
  // Taken before the call to Instance, because the plain references must not be used once their
  // objects are destroyed, while these can still be asked.
  const engine::ObjectRef first_ref = first.ref();
  const engine::ObjectRef second_ref = second.ref();

  game_data& fresh = game_data::Instance(world());
  // Lets a frame pass, so that removals put off to its end are done before the checks.
  step();
  EXPECT_FALSE(first_ref);
  EXPECT_FALSE(second_ref);
  EXPECT_EQ(fresh.level_no, 1);
  EXPECT_EQ(&game_data::Instance(world()), &fresh);
  EXPECT_EQ(world().find_objects_of_type<game_data>().size(), 1u);
}

// Here the duplicates are found by a component during its own update. The reader's pointer has to
// remain valid after the frame's end, when the two old carriers are gone.
TEST_F(GameDataTest, DuplicatesMetInsideAFrameGoAtItsEndAndTheFreshOneStays) {
  world().create_object("First").add_component<game_data>().level_no = 5;
  world().create_object("Second").add_component<game_data>().level_no = 9;
  Reader& reader = world().create_object("Menu").add_component<Reader>();
  step();
  ASSERT_NE(reader.read, nullptr);
  EXPECT_EQ(world().find("First"), nullptr);
  EXPECT_EQ(world().find("Second"), nullptr);
  const std::vector<game_data*> left = world().find_objects_of_type<game_data>();
  ASSERT_EQ(left.size(), 1u);
  // The survivor must be the instance the reader was given; a different one would leave it with a
  // dangling pointer.
  EXPECT_EQ(left[0], reader.read);
  EXPECT_EQ(reader.read->level_no, 1);
  EXPECT_EQ(&game_data::Instance(world()), reader.read);
}

TEST_F(GameDataTest, SetCachesOnlyAGameData) {
  engine::SceneObject& holder = world().create_object("Holder");
  game_data& placed = holder.add_component<game_data>();
  // Sets the cached instance directly, so the next read returns it.
  game_data::set_mInstance(world(), &placed);
  EXPECT_EQ(&game_data::Instance(world()), &placed);

  // Not a game_data: nothing is cached, so the next read looks again and adopts `placed`.
  game_data::set_mInstance(
      world(), &world().create_object("Other").add_component<testing_support::Probe>("x"));
  // A wrongly cached Probe would show up here as another address or as a second game_data.
  EXPECT_EQ(&game_data::Instance(world()), &placed);
  EXPECT_EQ(world().find_objects_of_type<game_data>().size(), 1u);
}

TEST_F(GameDataTest, InstanceAndChosenLevelSurviveASceneChange) {
  testing_support::TempAssets assets;
  assets.write("scenes/menu.json", R"({"objects": [{"name": "Menu"}]})");
  assets.write("scenes/1.json", R"({"objects": [{"name": "Street"}]})");
  // Replaces the engine, so the instance is requested only afterwards, from the new world. The
  // scene files are written before it.
  make_engine(assets.root());
  ASSERT_TRUE(world().load_scene("menu"));
  game_data& data = game_data::Instance(world());
  // Different from the default 1, so a new instance made after the scene change could not pass for
  // the old one.
  data.level_no = 8;

  ASSERT_TRUE(world().load_scene("1"));
  step();
  // Proves that the old scene was really unloaded; otherwise the instance would have had nothing
  // to survive.
  EXPECT_EQ(world().find("Menu"), nullptr);
  EXPECT_NE(world().find("Street"), nullptr);
  EXPECT_EQ(&game_data::Instance(world()), &data);
  EXPECT_EQ(game_data::Instance(world()).level_no, 8);
}

// The first engine writes level 5 and character 2, a second one opened on the same folder reads
// them back. The weapon is left unset to show that stored values and fresh defaults mix.
TEST_F(GameDataTest, StoredValueIsReadBackAfterReopeningTheStore) {
  std::random_device rd;
  // A random number in the name keeps runs on the same machine from meeting in one folder.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("sb_progress_" + std::to_string(rd()));
  {
    make_engine({});
    engine::PlatformOptions options;
    options.data_dir = dir;
    engine::install_platform(world(), std::move(options));
    // A store kept in memory alone would make the rest of the test meaningless, so it stops here.
    ASSERT_TRUE(prefs().persistent());
    game_data::Instance(world()).set_level_no(5);
    game_data::Instance(world()).set_ist_character_no(2);
  }
  // Ends the first engine, so what is read below must come from the folder and not from memory.
  make_engine({});
  engine::PlatformOptions options;
  options.data_dir = dir;
  engine::install_platform(world(), std::move(options));
  EXPECT_EQ(game_data::Instance(world()).get_level_no(), 5);
  EXPECT_EQ(game_data::Instance(world()).get_ist_character_no(), 2);
  // The weapon was never chosen: its default is created now.
  EXPECT_EQ(game_data::Instance(world()).get_ist_weapon_no(), 1);
  make_engine({});  // closes the store before its folder goes
  std::error_code ec;
  // The overload with an error code does not throw, so a folder that cannot be removed does not
  // fail the test.
  std::filesystem::remove_all(dir, ec);
}

// These strings are the names under which values are stored, so a change in their form would make
// saved progress unreachable. The two-digit 12 shows that numbers are neither padded nor cut.
TEST(PrefKeys, NumberedKeysAreBuiltFromPlainDecimals) {
  EXPECT_EQ(keys::characters_unlocked(3), "characters_unlocked_3");
  EXPECT_EQ(keys::weapons_unlocked(12), "weapons_unlocked_12");
  EXPECT_EQ(keys::weapon_stat(2, "clipsize"), "weapon_2_clipsize");
  EXPECT_EQ(keys::level_fail_count(5), "level_no_5_fail_count");
}

}  // namespace
