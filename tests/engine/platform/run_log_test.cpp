/*
 * Checks that a run's log lines also go to a file of their own in the data folder, that old log
 * files are cleared out, and that a run goes on when no file can be made. The tests install the
 * platform into a test world, fetch the RunLog as one of its systems and read the file back
 * through a separate stream. A null system is how they recognise a run without a log file.
 */
#include "engine/platform/run_log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "engine/platform/platform.h"
#include "engine/platform/preferences.h"
#include "support/world_fixture.h"

namespace {

namespace fs = std::filesystem;
using engine::RunLog;
using testing_support::TempAssets;

class RunLogTest : public testing_support::WorldTest {
 protected:
  // Preferences are kept in memory so that the log file is what these tests put in the data
  // folder. Files meant to look like earlier runs must be written before this call, because
  // installing is what clears out old ones.
  void install(bool log_to_file = true) {
    engine::PlatformOptions options;
    options.data_dir = data_dir();
    options.preferences_in_memory = true;
    options.log_to_file = log_to_file;
    engine::install_platform(world(), std::move(options));
  }
  fs::path data_dir() const { return folder_.root() / "data"; }
  fs::path logs() const { return data_dir() / RunLog::kFolderName; }
  // Returns a set because directory iteration has no fixed order, and the tests compare whole
  // listings.
  std::set<std::string> files_in_logs() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(logs()))
      names.insert(entry.path().filename().string());
    return names;
  }
  void write_file(const std::string& name) {
    fs::create_directories(logs());
    std::ofstream(logs() / name) << "an earlier run\n";
  }
  // Opens the file anew, so it sees just what has already been handed to the file system. Text
  // still held in the logger's own stream would be missing.
  static std::string read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  TempAssets folder_;
};

TEST_F(RunLogTest, WhatTheRunLogsGoesToANewFileInTheDataFolderWhosePathIsLoggedFirst) {
  install();
  const RunLog* run_log = world().system<RunLog>();
  ASSERT_NE(run_log, nullptr);
  EXPECT_EQ(run_log->path().parent_path(), logs());
  EXPECT_TRUE(log().contains("log file: " + run_log->path().string()));

  world().log().warning("a crate has no sound");
  world().log().info("running scene 'sandbox'");
  // Each line is on disk at once: a run that crashes next still leaves it.
  const std::string text = read(run_log->path());
  EXPECT_NE(text.find("[info] log file: " + run_log->path().string() + "\n"), std::string::npos);
  // Both lines are searched for as one string, which also proves their order and that nothing came
  // between them.
  EXPECT_NE(text.find("[warning] a crate has no sound\n[info] running scene 'sandbox'\n"),
            std::string::npos)
      << text;
}

TEST_F(RunLogTest, OnlyTheNewestRunsAreKeptAndOtherFilesInTheFolderStay) {
  // These six and the new run make seven logs. Five are kept, the new one and numbers 13 to 16, so
  // numbers 11 and 12 must go.
  const char* earlier[] = {
      "streetbrawl-20261201T080000Z-11.log", "streetbrawl-20261202T080000Z-12.log",
      "streetbrawl-20261203T080000Z-13.log", "streetbrawl-20261204T080000Z-14.log",
      "streetbrawl-20261205T080000Z-15.log", "streetbrawl-20261206T080000Z-16.log"};
  for (const char* name : earlier)
    write_file(name);
  // Neither name fits the pattern of a run's log, although the second shares its first word, so
  // the clean-up has to leave both alone.
  write_file("notes.txt");
  write_file("streetbrawl.cfg");

  install();
  const RunLog* run_log = world().system<RunLog>();
  ASSERT_NE(run_log, nullptr);
  const std::set<std::string> expected = {"streetbrawl-20261203T080000Z-13.log",
                                          "streetbrawl-20261204T080000Z-14.log",
                                          "streetbrawl-20261205T080000Z-15.log",
                                          "streetbrawl-20261206T080000Z-16.log",
                                          run_log->path().filename().string(),
                                          "notes.txt",
                                          "streetbrawl.cfg"};
  EXPECT_EQ(files_in_logs(), expected);
  EXPECT_EQ(RunLog::kKeptFiles, 5) << "this run and the four before it";
}

TEST_F(RunLogTest, ASecondRunStartedInTheSameSecondWritesItsOwnFile) {
  install();
  const RunLog* first = world().system<RunLog>();
  ASSERT_NE(first, nullptr);
  world().log().info("the first run's line");
  // The second run gets a logger of its own. With a shared one, each line could reach both files
  // and the checks below would not tell them apart.
  engine::Logger other;
  other.set_stderr(false);
  const std::unique_ptr<RunLog> second = RunLog::open(other, data_dir());
  ASSERT_NE(second, nullptr);
  other.info("the second run's line");
  EXPECT_NE(second->path(), first->path());
  EXPECT_NE(read(first->path()).find("the first run's line"), std::string::npos);
  EXPECT_EQ(read(first->path()).find("the second run's line"), std::string::npos);
  EXPECT_NE(read(second->path()).find("the second run's line"), std::string::npos);
}

TEST_F(RunLogTest, AFolderThatCannotBeMadeIsReportedAndTheRunGoesOnWithoutAFile) {
  fs::create_directories(data_dir());
  // A plain file at the folder's path makes creating the folder fail, even for a user who may
  // write anywhere.
  std::ofstream(logs()) << "a file where the folder should be\n";
  install();
  EXPECT_EQ(world().system<RunLog>(), nullptr);
  EXPECT_TRUE(log().contains("log file: cannot write " + logs().string()));
  EXPECT_TRUE(log().contains("goes to standard error only"));
  EXPECT_NE(world().system<engine::Preferences>(), nullptr) << "the other services still run";
}

TEST_F(RunLogTest, NoFileIsWrittenUnlessAsked) {
  install(/*log_to_file=*/false);
  EXPECT_EQ(world().system<RunLog>(), nullptr);
  EXPECT_FALSE(fs::exists(logs()));
}

}  // namespace
