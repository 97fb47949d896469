/*
 * Translates SDL's event queue into the engine's InputEvents and applies them to Input in the
 * order they arrived. start() brings up the SDL subsystems and loads extra controller mappings;
 * poll() then drains the queue, opening and closing controllers as they come and go. Two maps last
 * between polls: open controllers by SDL instance id, and touching fingers by SDL finger id.
 * Positions go through to_screen, so mouse and touch share one pixel space.
 */
#include "engine/input/desktop_input.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/log.h"
#include "engine/input/input.h"

namespace engine {

namespace {

std::string key_name(SDL_Keycode key) {
  std::string name = SDL_GetKeyName(key);
  // Names come out as "left shift" or "a". The unsigned char parameter matters: tolower is
  // undefined for negative values, which bytes of non-ASCII key names can be.
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name;
}

// SDL window points (or 0..1 of the window for touches), origin top left, to screen pixels
// from the bottom left: the drawable's pixels, which the renderer and the UI use, so that a
// high-density display (more pixels than points) still hits what is drawn under the pointer.
Vec2 to_screen(Uint32 window_id, float x, float y, bool normalized) {
  SDL_Window* window = SDL_GetWindowFromID(window_id);
  // An event may name no existing window; the one under the mouse is the next best guess.
  if (!window) window = SDL_GetMouseFocus();
  int w = 0, h = 0, pixels_w = 0, pixels_h = 0;
  if (window) {
    SDL_GetWindowSize(window, &w, &h);
    SDL_GL_GetDrawableSize(window, &pixels_w, &pixels_h);
  }
  // Without a drawable size, points count as pixels and the scale becomes 1.
  if (pixels_w <= 0 || pixels_h <= 0) pixels_w = w, pixels_h = h;
  // For an 800x600 window with a 1600x1200 drawable, the mouse at (100, 50) is scaled by 2 and
  // flipped to (200, 1100). A touch at (0.5, 0.25) is scaled by the full pixel size instead and
  // gives (800, 900).
  const float sx = normalized ? static_cast<float>(pixels_w)
                              : (w > 0 ? static_cast<float>(pixels_w) / static_cast<float>(w) : 1);
  const float sy = normalized ? static_cast<float>(pixels_h)
                              : (h > 0 ? static_cast<float>(pixels_h) / static_cast<float>(h) : 1);
  return {x * sx, static_cast<float>(pixels_h) - y * sy};
}

// SDL counts left, middle, right; here right is 1 and middle is 2. Other buttons give -1, which
// poll() drops.
int mouse_button(Uint8 sdl_button) {
  switch (sdl_button) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

}  // namespace

DesktopInput::~DesktopInput() {
  // Controllers are closed while their subsystem is still running. The subsystem is quit only if
  // start() got it, since SDL counts the starts.
  for (auto& [id, pad] : controllers_)
    SDL_GameControllerClose(static_cast<SDL_GameController*>(pad));
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
}

bool DesktopInput::start(const std::filesystem::path& assets_root, Logger& log) {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
    log.error(std::string("input: cannot start SDL events and controllers: ") + SDL_GetError());
    return false;
  }
  started_ = true;
  const auto mappings = assets_root / "config" / "gamecontrollerdb.txt";
  std::error_code ec;
  // The mappings file is optional, and the error_code form of exists() keeps a file system error
  // from throwing. A file that fails to load costs only a warning.
  if (!assets_root.empty() && std::filesystem::exists(mappings, ec)) {
    if (SDL_GameControllerAddMappingsFromFile(mappings.string().c_str()) < 0) {
      log.warning("input: " + mappings.string() + ": " + SDL_GetError());
    }
  }
  // Controllers already plugged in arrive as "added" events on the first poll.
  return true;
}

void DesktopInput::poll(Input& input) {
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    InputEvent e;
    switch (ev.type) {
      case SDL_WINDOWEVENT:
        if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          e.type = InputEventType::kWindowFocusLost;
          input.apply(e);
        } else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
          e.type = InputEventType::kWindowFocusGained;
          input.apply(e);
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // Repeats of a held key are dropped, so Input sees one key-down per press.
        if (ev.key.repeat) break;
        e.type = ev.type == SDL_KEYDOWN ? InputEventType::kKeyDown : InputEventType::kKeyUp;
        e.key = key_name(ev.key.keysym.sym);
        input.apply(e);
        break;
      case SDL_MOUSEMOTION:
        if (ev.motion.which == SDL_TOUCH_MOUSEID) break;  // touches arrive as touches
        e.type = InputEventType::kMouseMove;
        e.position = to_screen(ev.motion.windowID, static_cast<float>(ev.motion.x),
                               static_cast<float>(ev.motion.y), false);
        input.apply(e);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // SDL also reports touches as mouse buttons; letting these through would count a tap
        // twice.
        if (ev.button.which == SDL_TOUCH_MOUSEID) break;
        e.type =
            ev.type == SDL_MOUSEBUTTONDOWN ? InputEventType::kMouseDown : InputEventType::kMouseUp;
        e.button = mouse_button(ev.button.button);
        e.position = to_screen(ev.button.windowID, static_cast<float>(ev.button.x),
                               static_cast<float>(ev.button.y), false);
        if (e.button >= 0) input.apply(e);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        const auto id = static_cast<long long>(ev.tfinger.fingerId);
        // SDL's finger ids can be any number, so fingers are renumbered in order of touching.
        // After 1 and 2 go down and 1 lifts, the next finger is 3, not 1; numbering restarts at 1
        // once no finger is left.
        if (ev.type == SDL_FINGERDOWN) fingers_[id] = next_finger_++;
        auto it = fingers_.find(id);
        // A move or lift of a finger whose touch-down was not seen has no number and is ignored.
        if (it == fingers_.end()) break;
        e.type = ev.type == SDL_FINGERDOWN     ? InputEventType::kTouchDown
                 : ev.type == SDL_FINGERMOTION ? InputEventType::kTouchMove
                                               : InputEventType::kTouchUp;
        e.finger = it->second;
        e.position = to_screen(ev.tfinger.windowID, ev.tfinger.x, ev.tfinger.y, true);
        input.apply(e);
        // Erased only after the event is applied, so the touch-up still carries the finger's
        // number.
        if (ev.type == SDL_FINGERUP) fingers_.erase(it);
        if (fingers_.empty()) next_finger_ = 1;
        break;
      }
      case SDL_CONTROLLERDEVICEADDED: {
        // For an "added" event `which` is a device index, while the "removed" event carries an
        // instance id. The map is keyed by instance id so that removal can find the pad.
        SDL_GameController* pad = SDL_GameControllerOpen(ev.cdevice.which);
        if (!pad) break;
        const int instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
        // Opening an already open pad returns the same one with its use count raised; closing it
        // here gives back only that extra use.
        if (controllers_.count(instance)) {
          SDL_GameControllerClose(pad);
          break;
        }
        controllers_[instance] = pad;
        Logger::current().info(std::string("input: gamepad connected: ") +
                               SDL_GameControllerName(pad));
        // The event does not say which pad it concerns, and neither do the axis and button events
        // below.
        e.type = InputEventType::kGamepadConnected;
        input.apply(e);
        break;
      }
      case SDL_CONTROLLERDEVICEREMOVED: {
        auto it = controllers_.find(ev.cdevice.which);
        if (it == controllers_.end()) break;
        SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second));
        controllers_.erase(it);
        Logger::current().info("input: gamepad disconnected");
        e.type = InputEventType::kGamepadDisconnected;
        input.apply(e);
        break;
      }
      case SDL_CONTROLLERAXISMOTION: {
        const auto axis = static_cast<SDL_GameControllerAxis>(ev.caxis.axis);
        const char* name = SDL_GameControllerGetStringForAxis(axis);
        if (!name) break;
        // Full deflection, 32767, becomes 1, and 16384 about 0.5. A left stick pushed fully down
        // therefore ends as -1 after the flip.
        float v = static_cast<float>(ev.caxis.value) / 32767.0f;
        // SDL's sticks point down for positive y; ours point up.
        if (axis == SDL_CONTROLLER_AXIS_LEFTY || axis == SDL_CONTROLLER_AXIS_RIGHTY) v = -v;
        e.type = InputEventType::kGamepadAxis;
        e.control = name;
        e.value = v;
        input.apply(e);
        break;
      }
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP: {
        // Controls are passed on by SDL's mapping names, such as "a" or "dpup"; a button without a
        // name is ignored.
        const char* name = SDL_GameControllerGetStringForButton(
            static_cast<SDL_GameControllerButton>(ev.cbutton.button));
        if (!name) break;
        e.type = ev.type == SDL_CONTROLLERBUTTONDOWN ? InputEventType::kGamepadButtonDown
                                                     : InputEventType::kGamepadButtonUp;
        e.control = name;
        input.apply(e);
        break;
      }
      default:
        break;
    }
  }
}

}  // namespace engine
