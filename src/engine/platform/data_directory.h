#pragma once
// Where the game keeps what it writes (preferences, logs).

#include <filesystem>

namespace engine {

// `chosen` when given (the --data-dir of the command line); else $XDG_DATA_HOME/streetbrawl when
// that variable holds an absolute path; else ~/.local/share/streetbrawl. Empty when there is no
// home folder either.
std::filesystem::path data_directory(const std::filesystem::path& chosen = {});

}  // namespace engine
