#pragma once

#include <string>

namespace engine {

// One problem found in a content file: which file, where in it (a JSON pointer) and why.
struct ContentError {
  std::string file;
  std::string pointer;
  std::string reason;

  std::string to_string() const {
    return file + ":" + (pointer.empty() ? std::string("/") : pointer) + ": " + reason;
  }
};

}  // namespace engine
