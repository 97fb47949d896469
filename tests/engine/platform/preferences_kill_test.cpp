// A process killed with SIGKILL in the middle of a burst of writes loses none of the writes
// that had returned.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "engine/platform/preferences.h"
#include "support/world_fixture.h"

namespace {

// Runs the writer with its standard output on a pipe; returns its pid and the pipe's read end.
std::pair<pid_t, int> start_writer(const std::string& file) {
  int fds[2];
  if (pipe(fds) != 0) return {-1, -1};
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    close(fds[0]);
    close(fds[1]);
    execl(SB_PREFERENCES_WRITER, SB_PREFERENCES_WRITER, file.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  return {pid, fds[0]};
}

// Reads whole lines from `fd` into `reported` until `wanted` lines have arrived or it closes.
void read_reports(int fd, std::string& pending, std::vector<int>& reported, size_t wanted) {
  char buffer[4096];
  while (reported.size() < wanted) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    pending.append(buffer, static_cast<size_t>(n));
    for (size_t end; (end = pending.find('\n')) != std::string::npos;) {
      reported.push_back(std::stoi(pending.substr(0, end)));
      pending.erase(0, end + 1);
    }
  }
}

TEST(PlatformPreferencesCrash, KillNineLosesNoWriteThatReturned) {
  testing_support::TempAssets folder;
  const std::string file = (folder.root() / "preferences.db").string();
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const auto [pid, fd] = start_writer(file);
    ASSERT_GT(pid, 0);
    std::string pending;
    std::vector<int> reported;
    // Let it get well into its burst, then kill it without warning.
    read_reports(fd, pending, reported, 150 + 100 * static_cast<size_t>(round));
    ASSERT_FALSE(reported.empty()) << "the writer reported nothing";
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer ended by itself with status " << status;
    // Reports that were in the pipe when it died count too.
    read_reports(fd, pending, reported, std::numeric_limits<size_t>::max());
    close(fd);

    engine::Logger log;
    log.set_stderr(false);
    engine::LogCapture capture(log);
    auto prefs = engine::Preferences::open(file, log);
    ASSERT_TRUE(prefs->persistent());
    EXPECT_FALSE(capture.contains("damaged"));
    for (int i : reported) {
      const std::string n = std::to_string(i);
      ASSERT_EQ(prefs->get_int("int_" + n, -1), i) << n;
      ASSERT_EQ(prefs->get_float("float_" + n, -1.0f), i * 0.5f) << n;
      ASSERT_EQ(prefs->get_string("string_" + n), "value " + n) << n;
    }
    // The last reported round is there; a round cut short by the kill may be there too.
    EXPECT_GE(prefs->get_int("latest", -1), reported.back());
    // Each round starts the numbering again on the same file.
    ASSERT_TRUE(prefs->delete_all());
  }
}

// A second copy of the game on the same data directory: it starts on a copy of the stored
// values, says once that it keeps its changes in memory, and never writes to the first copy's
// file.
TEST(PlatformPreferencesCrash, ASecondCopyOfTheGameKeepsItsChangesInMemory) {
  testing_support::TempAssets folder;
  const std::string file = (folder.root() / "preferences.db").string();
  const auto [pid, fd] = start_writer(file);
  ASSERT_GT(pid, 0);
  std::string pending;
  std::vector<int> reported;
  read_reports(fd, pending, reported, 5);
  ASSERT_FALSE(reported.empty()) << "the first copy reported nothing";
  {
    engine::Logger log;
    log.set_stderr(false);
    engine::LogCapture capture(log);
    auto second = engine::Preferences::open(file, log);
    EXPECT_FALSE(second->persistent());
    EXPECT_EQ(capture.count("is in use by another copy of the game; this run keeps its changes "
                            "in memory"),
              1);
    EXPECT_EQ(second->get_int("int_0", -1), 0) << "it starts from the stored values";
    EXPECT_TRUE(second->set_int("second_copy", 1));
    EXPECT_EQ(second->get_int("second_copy"), 1);
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  close(fd);
  engine::Logger log;
  log.set_stderr(false);
  auto after = engine::Preferences::open(file, log);
  EXPECT_TRUE(after->persistent()) << "the file is free again once the first copy is gone";
  EXPECT_FALSE(after->has_key("second_copy"));
  EXPECT_GE(after->get_int("latest", -1), reported.back());
}

}  // namespace
