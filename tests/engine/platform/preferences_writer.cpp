// A helper for the crash test: writes preferences as fast as it can and reports each write on
// standard output once the set has returned, until it is killed.
//
//   preferences_writer FILE

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/preferences.h"

int main(int argc, char** argv) {
  // An option is never a file name: "--help" once left a store named "--help" behind.
  const bool help = argc == 2 && std::strcmp(argv[1], "--help") == 0;
  if (argc != 2 || argv[1][0] == '-') {
    std::fprintf(help ? stdout : stderr, "usage: preferences_writer FILE\n");
    return help ? 0 : 2;
  }
  engine::Logger log;
  auto prefs = engine::Preferences::open(argv[1], log);
  if (!prefs->persistent()) return 1;
  for (int i = 0;; ++i) {
    const std::string n = std::to_string(i);
    // One key of each type per round, and one key rewritten every round.
    const bool ok = prefs->set_int("int_" + n, i) && prefs->set_float("float_" + n, i * 0.5f) &&
                    prefs->set_string("string_" + n, "value " + n) && prefs->set_int("latest", i);
    if (!ok) return 1;
    const std::string line = n + "\n";
    // write(2) straight to the pipe: nothing sits in a stdio buffer when the kill comes.
    if (write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
      return 1;
    }
  }
}
