// Sharing on the desktop: the message goes to the clipboard, and the outcome is kept and
// announced for the UI's confirmation.

#include "engine/platform/clipboard_share.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace {

using engine::ClipboardShare;
using engine::ShareOutcome;
using engine::ShareRequest;

const ShareRequest kRequest{"Streetbrawl", "A real street fight", "Try this game: https://x.test/"};

TEST(ShareTest, WithoutVideoTheShareFailsAndSaysWhy) {
  ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  engine::LogCapture log;
  ClipboardShare share;
  std::vector<ShareOutcome> heard;
  share.on_shared.subscribe([&](const ShareOutcome& o) { heard.push_back(o); });
  EXPECT_FALSE(share.share(kRequest));
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_FALSE(share.last_share().ok);
  EXPECT_EQ(share.last_share().request.message, kRequest.message);
  EXPECT_TRUE(share.last_share().confirmation.empty());
  EXPECT_TRUE(log.contains("not shared: no clipboard"));
}

TEST(ShareTest, CopiesTheMessageToTheClipboard) {
  // SDL's dummy video driver keeps a clipboard of its own: enough to see what was copied.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  ClipboardShare share;
  int heard = 0;
  share.on_shared.subscribe([&](const ShareOutcome& o) {
    ++heard;
    EXPECT_TRUE(o.ok);
  });
  EXPECT_TRUE(share.share(kRequest));
  char* text = SDL_GetClipboardText();
  EXPECT_STREQ(text, kRequest.message.c_str());
  SDL_free(text);
  EXPECT_EQ(share.last_share().confirmation, ClipboardShare::kConfirmation);
  EXPECT_EQ(heard, 1);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_Quit();
}

}  // namespace
