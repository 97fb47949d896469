#include "app/command_line.h"

#include <charconv>

namespace app {

namespace {
template <class T>
bool parse_number(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}
}  // namespace

std::string usage_text() {
  return "Usage: streetbrawl [options]\n"
         "  --headless         run without a window (tests, bots, servers)\n"
         "  --frames N         stop after N frames\n"
         "  --seconds S        stop after S seconds of game clock\n"
         "  --scene NAME       start in scene NAME instead of the start-up scene\n"
         "  --seed N           seed of the random stream (default 1)\n"
         "  --data-dir DIR     where preferences and logs are kept\n"
         "  --assets DIR       the content folder (default: the one the build was made from)\n"
         "  --screenshot FILE  windowed runs: save the last frame as a PNG\n"
         "  --input FILE       replay the timed input events of a JSON script\n"
         "  --dev              development build: debug log lines and checks\n"
         "  --help             this text\n"
         "  --version          the version\n";
}

ParseResult parse_command_line(const std::vector<std::string>& args) {
  ParseResult result;
  CommandLine& o = result.options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        result.error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--dev") {
      o.development = true;
    } else if (a == "--frames") {
      int n = 0;
      if (!value(v)) break;
      if (!parse_number(v, n) || n < 0) {
        result.error = "--frames needs a whole number of frames, not '" + v + "'";
        break;
      }
      o.frames = n;
    } else if (a == "--seconds") {
      double s = 0;
      if (!value(v)) break;
      if (!parse_number(v, s) || s < 0) {
        result.error = "--seconds needs a number of seconds, not '" + v + "'";
        break;
      }
      o.seconds = s;
    } else if (a == "--seed") {
      uint64_t s = 0;
      if (!value(v)) break;
      if (!parse_number(v, s)) {
        result.error = "--seed needs a whole number, not '" + v + "'";
        break;
      }
      o.seed = s;
    } else if (a == "--scene") {
      if (!value(v)) break;
      o.scene = v;
    } else if (a == "--data-dir") {
      if (!value(v)) break;
      o.data_dir = v;
    } else if (a == "--assets") {
      if (!value(v)) break;
      o.assets_dir = v;
    } else if (a == "--screenshot") {
      if (!value(v)) break;
      o.screenshot = v;
    } else if (a == "--input") {
      if (!value(v)) break;
      o.input_script = v;
    } else {
      result.error = "unknown option '" + a + "'";
      break;
    }
  }
  if (result.error.empty() && o.frames && o.seconds) {
    result.error = "--frames and --seconds cannot be used together";
  }
  return result;
}

}  // namespace app
