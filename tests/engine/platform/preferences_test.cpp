/*
 * Exercises the preference store through real files in a temporary folder, then the choice of data
 * directory and the service a world hands out. Several tests write through one store, let it go
 * out of scope and open the same file again, so that what they read back has come from disk. The
 * tests about damaged, locked or empty files first prepare the file with raw bytes or a plain
 * sqlite3 connection, then check both persistent() and the text captured from the logger. A store
 * that cannot use its file must still work, in memory, and persistent() is what tells the two
 * cases apart.
 */
#include "engine/platform/preferences.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <functional>
#include <limits>

#include "engine/platform/data_directory.h"
#include "engine/platform/platform.h"
#include "support/case_names.h"
#include "support/world_fixture.h"

namespace {

using engine::Preferences;
using testing_support::TempAssets;

// The order of the members matters: capture_ is built from logger_, so logger_ has to be declared
// first. Stores opened in a test body are locals and are gone before any of these members is
// destroyed, including the folder that holds their file.
class PreferencesTest : public ::testing::Test {
 protected:
  PreferencesTest() { logger_.set_stderr(false); }

  std::unique_ptr<Preferences> open() { return Preferences::open(file(), logger_); }
  // The fixture's own code never creates the "data" folder. A test that opens a store first relies
  // on open() to make it, while the helpers that plant a file create it themselves.
  std::filesystem::path file() const { return folder_.root() / "data" / Preferences::kFileName; }
  // Joins the captured lines into one string, so a test can search it for a phrase and also print
  // the whole log when a check fails.
  std::string log_text() const {
    std::string all;
    for (const auto& line : capture_.lines())
      all += line.text + "\n";
    return all;
  }

  TempAssets folder_;
  engine::Logger logger_;
  engine::LogCapture capture_{logger_};
};

TEST_F(PreferencesTest, MissingKeysReadAsZeroEmptyOrTheFallback) {
  auto prefs = open();
  EXPECT_FALSE(prefs->has_key("total_coins"));
  EXPECT_EQ(prefs->get_int("total_coins"), 0);
  EXPECT_EQ(prefs->get_float("percentage"), 0.0f);
  EXPECT_EQ(prefs->get_string("Music"), "");
  EXPECT_EQ(prefs->get_int("total_coins", 10), 10);
  EXPECT_EQ(prefs->get_float("percentage", 0.25f), 0.25f);
  EXPECT_EQ(prefs->get_string("Music", "no"), "no");
  // Reading does not create the key.
  EXPECT_FALSE(prefs->has_key("total_coins"));
}

TEST_F(PreferencesTest, ValuesSurviveReopeningExactly) {
  struct Case {
    const char* key;
    int i;
    float f;
    std::string s;
  };
  // The values sit at the edges of each type: both int limits, a tiny float, an empty string and
  // text full of SQL quoting. "a\0b" is given with its length of 3 because the constructor without
  // a length would stop at the zero byte and keep just "a".
  const Case cases[] = {
      {"levels_unlocked", 7, 0.25f, "yes"},
      {"rank_value", std::numeric_limits<int>::max(), 1e-30f, ""},
      {"weapon_3_damage", std::numeric_limits<int>::min(), -3.5f, std::string("a\0b", 3)},
      {"", -1, 0.1f, "قيمنا"},  // an empty key is a key like any other
      {"it's \"quoted\"; DROP TABLE preferences; --", 42, 6.0f, "'); DELETE FROM preferences; --"},
  };
  {
    auto prefs = open();
    // A key holds one value of one type, so each case uses three keys. Without the suffixes the
    // float would replace the int, and the string would replace the float.
    for (const Case& c : cases) {
      ASSERT_TRUE(prefs->set_int(std::string(c.key) + "#i", c.i));
      ASSERT_TRUE(prefs->set_float(std::string(c.key) + "#f", c.f));
      ASSERT_TRUE(prefs->set_string(std::string(c.key) + "#s", c.s));
    }
  }
  // The writing store was destroyed at the end of the block above, so these reads come from the
  // file through a new store.
  auto prefs = open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(prefs->get_int(std::string(c.key) + "#i"), c.i);
    EXPECT_EQ(prefs->get_float(std::string(c.key) + "#f"), c.f);  // bit for bit
    EXPECT_EQ(prefs->get_string(std::string(c.key) + "#s"), c.s);
  }
  EXPECT_TRUE(prefs->persistent());
  EXPECT_EQ(prefs->file(), file());
}

TEST_F(PreferencesTest, ReadingAnotherTypeGivesTheFallback) {
  auto prefs = open();
  prefs->set_string("Music", "yes");
  prefs->set_int("tut", 4);
  prefs->set_float("music_value", 0.5f);
  prefs->set_string("digits", "100");
  // These fallbacks differ from the stored values and from zero, so a silent conversion would
  // show. Reading "tut" as a float, for example, must give -1.0f and not 4.0f.
  EXPECT_EQ(prefs->get_int("Music", -1), -1);
  EXPECT_EQ(prefs->get_float("tut", -1.0f), -1.0f);
  EXPECT_EQ(prefs->get_string("music_value", "none"), "none");
  EXPECT_EQ(prefs->get_int("digits"), 0);  // text that looks like a number stays text
  EXPECT_EQ(prefs->get_string("digits"), "100");
  EXPECT_TRUE(prefs->has_key("Music"));
}

TEST_F(PreferencesTest, SettingAKeyAgainReplacesValueAndType) {
  auto prefs = open();
  prefs->set_int("yes_no_rate_us", -1);
  prefs->set_int("yes_no_rate_us", 1);
  EXPECT_EQ(prefs->get_int("yes_no_rate_us"), 1);
  prefs->set_string("yes_no_rate_us", "later");
  // The fallback 9 is neither the old value 1 nor the default 0, so getting it back proves that
  // the int went away when the string was stored.
  EXPECT_EQ(prefs->get_int("yes_no_rate_us", 9), 9);
  EXPECT_EQ(prefs->get_string("yes_no_rate_us"), "later");
}

TEST_F(PreferencesTest, DeleteKeyAndDeleteAllAreCommitted) {
  {
    auto prefs = open();
    prefs->set_int("a", 1);
    prefs->set_int("b", 2);
    prefs->set_int("c", 3);
    EXPECT_TRUE(prefs->delete_key("b"));
    // Deleting a key that was never stored counts as success; the result reports whether the
    // operation worked, not whether a key was there.
    EXPECT_TRUE(prefs->delete_key("never stored"));
  }
  {
    auto prefs = open();
    EXPECT_TRUE(prefs->has_key("a"));
    EXPECT_FALSE(prefs->has_key("b"));
    EXPECT_EQ(prefs->get_int("c"), 3);
    EXPECT_TRUE(prefs->delete_all());
  }
  // A third store on the same file shows that delete_all() reached the disk and did not just empty
  // the object that ran it.
  auto prefs = open();
  EXPECT_FALSE(prefs->has_key("a"));
  EXPECT_FALSE(prefs->has_key("c"));
  prefs->set_int("a", 5);  // still usable afterwards
  EXPECT_EQ(prefs->get_int("a"), 5);
}

TEST_F(PreferencesTest, EverySetAndDeleteMovesTheStampAndReadsLeaveIt) {
  auto prefs = open();
  // The list includes changes that leave the stored data as it was, such as setting the same value
  // again or deleting an absent key. The stamp has to move for those too, so it tells that a
  // change was requested, not that the content differs.
  const std::function<void(Preferences&)> changes[] = {
      [](Preferences& p) { p.set_int("a", 1); },
      [](Preferences& p) { p.set_int("a", 1); },  // the same value again still counts
      [](Preferences& p) { p.set_float("b", 0.5f); },
      [](Preferences& p) { p.set_string("c", "yes"); },
      [](Preferences& p) { p.delete_key("a"); },
      [](Preferences& p) { p.delete_key("never stored"); },
      [](Preferences& p) { p.delete_all(); },
  };
  for (size_t i = 0; i < std::size(changes); ++i) {
    // The checks ask just for a different stamp, so they rely on neither its direction nor the
    // size of its step.
    const uint64_t before = prefs->stamp();
    changes[i](*prefs);
    EXPECT_NE(prefs->stamp(), before) << "change " << i;
    const uint64_t after = prefs->stamp();
    prefs->get_int("a");
    prefs->has_key("b");
    EXPECT_EQ(prefs->stamp(), after) << "reads after change " << i;
  }
  auto other = Preferences::in_memory(logger_);
  EXPECT_NE(other->stamp(), prefs->stamp()) << "no two stores share a stamp";
}

TEST_F(PreferencesTest, EverySetIsVisibleToAnotherConnectionAtOnce) {
  // Nothing waits in a cache: a second reader of the file sees each value as soon as the set
  // returned.
  auto writer = open();
  // Both stores stay open on the same file throughout the loop, so the reader cannot gain anything
  // from the writer closing.
  auto reader = open();
  for (int i = 0; i < 20; ++i) {
    writer->set_int("counter", i);
    // The fallback -1 lies outside the range 0 to 19, so a key the reader cannot see yet is not
    // mistaken for the first value, 0.
    ASSERT_EQ(reader->get_int("counter", -1), i);
  }
}

// Writes a file that is not a sound preferences database.
using Damage = void (*)(const std::filesystem::path& file);

// Stream-buffer iterators copy every byte, white space included, which the byte-for-byte
// comparison needs. A file that cannot be opened gives an empty string.
std::string read_bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Creates the parent folder first, since an output stream does not. Empty text still leaves a file
// behind, with a length of zero.
void write_text(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

void garbage(const std::filesystem::path& file) {
  write_text(file, std::string(4096, 'x') + "not a database at all");
}

// An SQLite file starts with a 16-byte signature that ends in a zero byte. This writes the 15
// visible characters and stops there.
void truncated_header(const std::filesystem::path& file) {
  write_text(file, "SQLite format 3");
}

// The result is a well-formed SQLite file that already has a table called preferences, but with
// the columns name and amount. It stands for a file that is wrong by its schema and not by its
// bytes.
void foreign_database(const std::filesystem::path& file) {
  std::filesystem::create_directories(file.parent_path());
  sqlite3* db = nullptr;
  sqlite3_open(file.string().c_str(), &db);
  sqlite3_exec(db, "CREATE TABLE preferences (name TEXT, amount INTEGER)", nullptr, nullptr,
               nullptr);
  sqlite3_close(db);
}

// Stores 400 values of 200 characters, 80,000 in all, so that the file extends well beyond the
// part overwritten below. The inner block closes the store before the bytes change, and the
// separate logger keeps this preparation out of the log the test examines.
void damaged_pages(const std::filesystem::path& file) {
  {
    engine::Logger quiet;
    quiet.set_stderr(false);
    auto prefs = Preferences::open(file, quiet);
    for (int i = 0; i < 400; ++i) {
      prefs->set_string("key_" + std::to_string(i),
                        std::string(200, static_cast<char>('a' + i % 26)));
    }
  }
  // Scribble over everything past the first page: the header still says SQLite.
  std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
  // Opening for both input and output keeps the existing content, where output alone would empty
  // the file. The noise covers offsets 4096 to 24095.
  f.seekp(4096);
  const std::string noise(20000, '\x5a');
  f.write(noise.data(), static_cast<std::streamsize>(noise.size()));
}

struct DamageCase {
  const char* name;
  Damage damage;
};

class DamagedStoreTest : public PreferencesTest,
                         public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedStoreTest, IsMovedAsideAndAFreshStoreTakesItsPlace) {
  GetParam().damage(file());
  // The bytes have to be read before the store is opened, because opening moves the file away and
  // puts a new one in its place.
  const std::string original = read_bytes(file());
  {
    auto prefs = open();
    ASSERT_TRUE(prefs->persistent()) << log_text();
    EXPECT_FALSE(prefs->has_key("total_coins"));
    EXPECT_TRUE(prefs->set_int("total_coins", 10));
  }
  EXPECT_NE(log_text().find("is damaged"), std::string::npos) << log_text();
  EXPECT_NE(log_text().find("moved it to"), std::string::npos) << log_text();

  // The damaged file is kept, byte for byte, next to the new one.
  std::vector<std::filesystem::path> aside;
  for (const auto& entry : std::filesystem::directory_iterator(file().parent_path())) {
    const std::string name = entry.path().filename().string();
    // SQLite may keep "-wal" and "-shm" files beside a database. They are skipped so that just the
    // moved database itself is counted.
    if (name.find(".damaged-") != std::string::npos && !name.ends_with("-wal") &&
        !name.ends_with("-shm")) {
      aside.push_back(entry.path());
    }
  }
  ASSERT_EQ(aside.size(), 1u);
  // Comparing inside EXPECT_TRUE keeps a failure from printing both files in full, as EXPECT_EQ
  // would.
  EXPECT_TRUE(read_bytes(aside[0]) == original) << "the damaged file was changed";

  // The fresh store keeps what was written to it.
  auto prefs = open();
  EXPECT_EQ(prefs->get_int("total_coins"), 10);
}

INSTANTIATE_TEST_SUITE_P(Platform, DamagedStoreTest,
                         ::testing::Values(DamageCase{"garbage", garbage},
                                           DamageCase{"truncated_header", truncated_header},
                                           DamageCase{"foreign_database", foreign_database},
                                           DamageCase{"damaged_pages", damaged_pages}),
                         testing_support::NameCase());

TEST_F(PreferencesTest, AStoreLockedByAnotherProcessIsLeftAloneNotMovedAside) {
  // The temporary store is destroyed at the end of this statement, so its own connection is closed
  // before the other one asks for the lock.
  open()->set_int("total_coins", 77);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file().string().c_str(), &other), SQLITE_OK);
  // BEGIN EXCLUSIVE takes the lock at once; a plain BEGIN would wait for the first statement that
  // needs it.
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  {
    auto prefs = open();  // gives up after its busy timeout
    EXPECT_FALSE(prefs->persistent());
    EXPECT_NE(log_text().find("cannot keep preferences in"), std::string::npos) << log_text();
    EXPECT_EQ(log_text().find("damaged"), std::string::npos) << log_text();
  }
  // In exclusive locking mode a connection keeps its lock after COMMIT, so it must also be closed
  // before the file can be opened again.
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_EQ(open()->get_int("total_coins"), 77);
}

TEST_F(PreferencesTest, AFileAnotherProgramWritesToIsCopiedIntoMemoryAtOnce) {
  {
    auto first = open();
    first->set_int("total_coins", 77);
  }
  // A program in the middle of a long write: readers may go on, writers would wait.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file().string().c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE reserves the right to write but still lets others read, which is how the store
  // can copy the stored 77 into memory.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  {
    auto prefs = open();
    EXPECT_FALSE(prefs->persistent()) << "a store that every write would wait on is not kept";
    EXPECT_EQ(capture_.count("keeps its changes in memory"), 1) << log_text();
    EXPECT_TRUE(capture_.contains("another program that is writing to it")) << log_text();
    EXPECT_EQ(prefs->get_int("total_coins"), 77) << "the run starts from the stored values";
    EXPECT_TRUE(prefs->set_int("total_coins", 5));
    EXPECT_EQ(prefs->get_int("total_coins"), 5);
    EXPECT_FALSE(capture_.contains("could not store")) << log_text();
  }
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_EQ(open()->get_int("total_coins"), 77) << "the file kept its own value";
}

TEST_F(PreferencesTest, AnEmptyFileIsAFreshStartAndSaysSo) {
  write_text(file(), "");
  auto prefs = open();
  // SQLite treats a file of zero length as a new, empty database, so the store can keep using it
  // and nothing is moved aside.
  EXPECT_TRUE(prefs->persistent());
  EXPECT_TRUE(capture_.contains("was an empty file; starting with fresh preferences"))
      << log_text();
  EXPECT_TRUE(prefs->set_int("total_coins", 3));
  EXPECT_EQ(open()->get_int("total_coins"), 3);
}

TEST_F(PreferencesTest, AFolderThatCannotBeWrittenKeepsPreferencesInMemory) {
  // Root may write anywhere on a normal file system, so use places nobody can write: below a
  // plain file, and inside /proc.
  write_text(folder_.root() / "plain_file", "x");
  const std::filesystem::path unwritable[] = {folder_.root() / "plain_file" / "data" / "prefs.db",
                                              "/proc/streetbrawl_prefs.db"};
  for (const auto& target : unwritable) {
    SCOPED_TRACE(target.string());
    // Without this the checks for the second path could be met by messages left over from the
    // first.
    capture_.clear();
    auto prefs = Preferences::open(target, logger_);
    ASSERT_NE(prefs, nullptr);
    EXPECT_FALSE(prefs->persistent());
    EXPECT_NE(log_text().find("cannot keep preferences in " + target.string()), std::string::npos)
        << log_text();
    EXPECT_NE(log_text().find("in memory"), std::string::npos);
    // The game goes on with a working store.
    EXPECT_TRUE(prefs->set_int("total_coins", 10));
    EXPECT_EQ(prefs->get_int("total_coins"), 10);
    EXPECT_TRUE(prefs->has_key("total_coins"));
  }
}

TEST(PlatformDataDirectory, FollowsTheCommandLineThenXdgThenHome) {
  // Holds a variable's value from before the test. An empty optional means it was not set, so it
  // is later unset again and not set to an empty string.
  struct Env {
    const char* name;
    std::optional<std::string> saved;
  };
  Env vars[] = {{"XDG_DATA_HOME", {}}, {"HOME", {}}};
  for (Env& v : vars) {
    // The value is copied into a string because the pointer from getenv may stop being valid once
    // setenv changes the variable.
    if (const char* value = std::getenv(v.name)) v.saved = value;
  }
  struct Case {
    const char* chosen;
    const char* xdg;  // null: unset
    const char* home;
    const char* expected;
  };
  // The chosen folder is used as it is, while "streetbrawl" is appended to the XDG folder. An XDG
  // value that is unset, empty or relative is passed over in favour of HOME, and with neither the
  // result is an empty path.
  const Case cases[] = {
      {"/tmp/mine", "/xdg", "/home/u", "/tmp/mine"},
      {"", "/xdg", "/home/u", "/xdg/streetbrawl"},
      {"", "relative/xdg", "/home/u", "/home/u/.local/share/streetbrawl"},
      {"", "", "/home/u", "/home/u/.local/share/streetbrawl"},
      {"", nullptr, "/home/u", "/home/u/.local/share/streetbrawl"},
      {"", nullptr, nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.chosen) + " | " + (c.xdg ? c.xdg : "unset"));
    c.xdg ? setenv("XDG_DATA_HOME", c.xdg, 1) : unsetenv("XDG_DATA_HOME");
    c.home ? setenv("HOME", c.home, 1) : unsetenv("HOME");
    EXPECT_EQ(engine::data_directory(c.chosen), std::filesystem::path(c.expected));
  }
  // The environment belongs to the whole process, so later tests would see the changes if they
  // stayed. EXPECT_EQ does not leave the function on failure, so a failed case still reaches this
  // loop.
  for (const Env& v : vars)
    v.saved ? setenv(v.name, v.saved->c_str(), 1) : unsetenv(v.name);
}

class PlatformPreferencesService : public testing_support::WorldTest {};

TEST_F(PlatformPreferencesService, InstalledStoreLivesInTheDataDirectory) {
  TempAssets data;
  engine::PlatformOptions options;
  options.data_dir = data.root() / "streetbrawl";
  engine::install_platform(world(), options);
  engine::preferences(world()).set_int("levels_unlocked", 3);
  EXPECT_EQ(engine::preferences(world()).file(), options.data_dir / "preferences.db");
  EXPECT_EQ(&engine::preferences(world()), world().system<Preferences>());

  // The world's store is still open here, so a second one finding the 3 shows that the value was
  // in the file already.
  engine::Logger quiet;
  quiet.set_stderr(false);
  EXPECT_EQ(
      Preferences::open(options.data_dir / "preferences.db", quiet)->get_int("levels_unlocked"), 3);
}

TEST_F(PlatformPreferencesService, WithoutInstallAnInMemoryStoreIsAddedOnce) {
  engine::Preferences& prefs = engine::preferences(world());
  EXPECT_FALSE(prefs.persistent());
  // An empty string is a stored value, so has_key() must report it even though get_string() would
  // look the same for a missing key.
  prefs.set_string("which_country", "");
  EXPECT_TRUE(engine::preferences(world()).has_key("which_country"));
  EXPECT_EQ(&engine::preferences(world()), &prefs);
  // preferences() ran three times in this test, but the warning belongs to creating the store and
  // so appears once.
  EXPECT_EQ(log().count("no store was installed"), 1);
}

}  // namespace
