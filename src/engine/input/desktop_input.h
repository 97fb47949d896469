#pragma once
// The desktop side of input: SDL2 keyboard, mouse, touch and game-controller events turned into
// InputEvents. Controllers are opened as they are plugged in and closed as they are pulled out;
// assets/config/gamecontrollerdb.txt, when present, adds mappings to SDL's own database.

#include <filesystem>
#include <map>

namespace engine {

class Input;
class Logger;

class DesktopInput {
 public:
  DesktopInput() = default;
  ~DesktopInput();
  DesktopInput(const DesktopInput&) = delete;
  DesktopInput& operator=(const DesktopInput&) = delete;

  // False (and a log line) when SDL's event and controller systems cannot start.
  bool start(const std::filesystem::path& assets_root, Logger& log);
  // Empties SDL's event queue into `input`.
  void poll(Input& input);

 private:
  bool started_ = false;
  std::map<int, void*> controllers_;  // joystick instance id -> SDL_GameController
  std::map<long long, int> fingers_;  // SDL finger id -> our finger number
  int next_finger_ = 1;               // 0 is the mouse's touch
};

}  // namespace engine
