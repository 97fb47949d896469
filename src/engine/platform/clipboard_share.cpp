#include "engine/platform/clipboard_share.h"

#include <SDL.h>

namespace engine {

ShareOutcome ClipboardShare::deliver(const ShareRequest& request) {
  ShareOutcome out;
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
    out.error = "no clipboard: the video subsystem is not running";
    return out;
  }
  if (SDL_SetClipboardText(request.message.c_str()) != 0) {
    out.error = std::string("the clipboard refused the text: ") + SDL_GetError();
    return out;
  }
  out.ok = true;
  out.confirmation = kConfirmation;
  return out;
}

}  // namespace engine
