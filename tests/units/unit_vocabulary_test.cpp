// The shared unit vocabulary: attack record defaults, states authored by name, settings asset.

#include <gmock/gmock.h>

#include "support/world_fixture.h"
#include "units/damage_object.h"
#include "units/game_settings.h"
#include "units/unit_state.h"

namespace {

using testing_support::TempAssets;
using testing_support::WorldTest;

// Checks the plain data that units share: the defaults of a fresh attack record, unit states read
// from scene JSON, and the settings asset. The settings tests write a small JSON file into a
// temporary folder, build an engine on that folder and call GameSettings::Load, then compare both
// the values and the log. A bad field costs only that field, a file that cannot be parsed yields
// defaults, and a file that is absent yields no settings at all.
TEST(DamageObjectTest, NewRecordHasTheDocumentedDefaultsAndTheConstructorArguments) {
  const game::DamageObject d(7, engine::ObjectRef{});
  EXPECT_EQ(d.animTrigger, "");
  EXPECT_EQ(d.damage, 7);
  EXPECT_FLOAT_EQ(d.duration, 1);
  EXPECT_FLOAT_EQ(d.comboResetTime, 0.5f);
  EXPECT_FLOAT_EQ(d.animationSpeed, 1);
  for (float v :
       {d.forwardForce, d.knockBackForce, d.CollSize, d.collDistance, d.collHeight, d.hitTime}) {
    EXPECT_EQ(v, 0);
  }
  for (bool b : {d.knockDown, d.slowMotionEffect, d.DefenceOverride, d.Zoom, d.isGroundAttack}) {
    EXPECT_FALSE(b);
  }
}

class UnitContentTest : public WorldTest {};

TEST_F(UnitContentTest, StatesAreAuthoredByNameAndTheTwoGrabStatesStayApart) {
  ASSERT_TRUE(world().add_scene_from_json(R"({"objects": [
      {"name": "a", "components": [{"type": "UnitState", "fields": {"currentState": "GrabCombo"}}]},
      {"name": "b", "components": [{"type": "UnitState", "fields": {"currentState": "GRABCOMBO"}}]},
      {"name": "c", "components": [{"type": "UnitState", "fields": {"currentState": 29}}]}]})"));
  // The two names differ only in case yet stand for 22 and 23, so a lookup that ignored case would
  // merge two states.
  EXPECT_EQ(world().find("a")->get_component<game::UnitState>()->currentState, 22);
  EXPECT_EQ(world().find("b")->get_component<game::UnitState>()->currentState, 23);
  // A state may also be written as its number: 29 gives NewKick2.
  EXPECT_EQ(world().find("c")->get_component<game::UnitState>()->currentState, game::NewKick2);
  // The enumerator is cast because the message carries a plain int.
  EXPECT_EQ(world().find("a")->send_message("SetState", static_cast<int>(game::RUN)), 1);
  EXPECT_EQ(world().find("a")->get_component<game::UnitState>()->currentState, game::RUN);
}

TEST_F(UnitContentTest, SettingsAssetLoadsByNameAndABrokenFieldKeepsItsDefault) {
  TempAssets assets;
  // Three kinds of field in one file: valid ones (timeScale, MusicVolume), one of the wrong type
  // (framerate) and one left out (SFXVolume). The last two keep their defaults, 60 and 0.9, but
  // only the wrong type is checked for in the log.
  assets.write("data/GameSettings.json",
               R"({"timeScale": 0.5, "framerate": "fast", "MusicVolume": 0.25})");
  make_engine(assets.root());
  const auto settings = game::GameSettings::Load(world());
  ASSERT_TRUE(settings);
  EXPECT_FLOAT_EQ(settings->timeScale, 0.5f);
  EXPECT_EQ(settings->framerate, 60);
  EXPECT_FLOAT_EQ(settings->MusicVolume, 0.25f);
  EXPECT_FLOAT_EQ(settings->SFXVolume, 0.9f);
  EXPECT_TRUE(log().contains("data/GameSettings.json:/framerate: expected an integer"));
}

// Values the game cannot run on are replaced and said once, not used as they are.
TEST_F(UnitContentTest, UnusableSettingsAreReplacedAndLoggedOnce) {
  // A row spoils one field and lists all four results, so a repair that spilled over to a
  // neighbour would show. A bad timeScale or framerate goes back to its default, while a volume is
  // clamped to the nearer end: MusicVolume 3 becomes 1, not the default 0.7, and SFXVolume -0.5
  // becomes 0, not 0.9.
  const struct {
    const char* json;
    float time_scale;
    int framerate;
    float music;
    float sfx;
    const char* says;
  } cases[] = {
      {R"({"timeScale": 0})", 1, 60, 0.7f, 0.9f, "timeScale 0.000000 cannot be used; using 1"},
      {R"({"timeScale": -2})", 1, 60, 0.7f, 0.9f, "timeScale -2"},
      {R"({"timeScale": 1e9})", 1, 60, 0.7f, 0.9f, "timeScale 1000000000"},
      {R"({"framerate": 0})", 1, 60, 0.7f, 0.9f, "framerate 0 cannot be used; using 60"},
      {R"({"framerate": -30})", 1, 60, 0.7f, 0.9f, "framerate -30"},
      {R"({"MusicVolume": 3})", 1, 60, 1, 0.9f, "MusicVolume 3.000000 cannot be used; using 1"},
      {R"({"SFXVolume": -0.5})", 1, 60, 0.7f, 0, "SFXVolume -0.500000 cannot be used; using 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    TempAssets assets;
    assets.write("data/GameSettings.json", c.json);
    // A new engine for the row, reading the row's own folder.
    make_engine(assets.root());
    const auto settings = game::GameSettings::Load(world());
    ASSERT_TRUE(settings);
    EXPECT_FLOAT_EQ(settings->timeScale, c.time_scale);
    EXPECT_EQ(settings->framerate, c.framerate);
    EXPECT_FLOAT_EQ(settings->MusicVolume, c.music);
    EXPECT_FLOAT_EQ(settings->SFXVolume, c.sfx);
    EXPECT_EQ(log().count(c.says), 1) << c.says;
    // The second load in the same engine meets the same bad value again, and the count must stay
    // at one.
    game::GameSettings::Load(world());
    EXPECT_EQ(log().count(c.says), 1) << "said once a run";
  }
}

TEST_F(UnitContentTest, MissingOrMalformedSettingsAssetDoesNotStopTheGame) {
  TempAssets assets;
  make_engine(assets.root());
  // No file gives an empty result, which a caller has to test before use.
  EXPECT_FALSE(game::GameSettings::Load(world()));
  // Written after the engine was made and after a failed load, so Load has to look at the folder
  // again and not remember the miss.
  assets.write("data/GameSettings.json", "{ not json");
  const auto settings = game::GameSettings::Load(world());
  // Unlike the absent file, a broken one still gives a settings object, filled with defaults.
  ASSERT_TRUE(settings);
  EXPECT_FLOAT_EQ(settings->timeScale, 1);
  EXPECT_TRUE(log().contains("data/GameSettings.json:/: invalid JSON"));
}

TEST_F(UnitContentTest, ShippedSettingsMatchTheDefaults) {
  make_engine(game_assets());
  const auto settings = game::GameSettings::Load(world());
  ASSERT_TRUE(settings);
  EXPECT_FLOAT_EQ(settings->timeScale, 1);
  EXPECT_EQ(settings->framerate, 60);
  // An empty log shows that no shipped value had to be replaced or was of the wrong type.
  EXPECT_TRUE(log().lines().empty());
}

}  // namespace
