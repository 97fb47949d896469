/*
 * Turns the argument list into a filled set of options or one error message. Two tables drive the
 * parsing: one maps switches to the flags they set, the other maps options with a value to a
 * reader that checks and stores it. A reader answers with an empty string on success and with the
 * message otherwise, and the first message ends the loop. Rules that need the finished options,
 * such as two that exclude each other, are checked after the loop.
 */
#include "app/command_line.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <type_traits>

#include "progress/game_data.h"

namespace app {

namespace {
template <class T>
bool parse_number(const std::string& text, T& out) {
  // from_chars skips no leading spaces and stops at the first character that does not fit, so the
  // whole text counts as a number only if it stopped at the end: "12" passes, "12x" and "" do not.
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // "nan" and "inf" read as doubles, but a run that is meant to end cannot wait for them.
  if constexpr (std::is_floating_point_v<T>) {
    if (!std::isfinite(out)) return false;
  }
  return ec == std::errc() && ptr == end;
}

// The levels that exist: one button each on the level grids.
constexpr int kLastLevel = game::game_data::kLevelCount;
// The level reader keeps a bare pointer into this string, so it has to outlive the parse; at
// namespace scope it does.
const std::string kLevelRange =
    "--level needs a level number from 1 to " + std::to_string(kLastLevel);
// Smaller than a watch face, or larger than any display, is a typing slip.
constexpr int kMinWindowSide = 200;
constexpr int kMaxWindowSide = 16384;
}  // namespace

std::string usage_text() {
  return "Usage: streetbrawl [options]\n"
         "  --headless         run without a window (tests, bots, servers)\n"
         "  --frames N         stop after N frames\n"
         "  --seconds S        stop after S seconds of game clock\n"
         "  --scene NAME       start in scene NAME instead of the start-up scene\n"
         "  --level N          the level a level scene plays (1 to " +
         std::to_string(kLastLevel) +
         "; default 1), e.g.\n"
         "                     --scene 1 --level 5\n"
         "  --seed N           seed of the random stream (default 1)\n"
         "  --data-dir DIR     where preferences and logs are kept\n"
         "  --assets DIR       the content folder (default: the one the build was made from)\n"
         "  --screenshot FILE  windowed runs: save the last frame as a PNG\n"
         "  --window WxH       windowed runs: the window's size in pixels, e.g. 720x1280\n"
         "  --input FILE       replay the timed input events of a JSON script (a recording\n"
         "                     runs as many frames as the run it was recorded from)\n"
         "  --record FILE      write every input event of the run to FILE as such a script\n"
         "  --bot              a bot plays the level scene through the input events, from\n"
         "                     its tap to start until a second after the level ends\n"
         "  --report FILE      when the run stops, write its result to FILE as JSON\n"
         "  --fixed-steps      windowed runs: the game clock steps a fixed frame time, as\n"
         "                     headless, so a seeded run (a bot, a replay) plays the same\n"
         "                     and --seconds with --screenshot shows the same moment\n"
         "  --dev              development build: debug log lines and checks\n"
         "  --help             this text\n"
         "  --version          the version\n";
}

ParseResult parse_command_line(const std::vector<std::string>& args) {
  ParseResult result;
  // The tables below hold pointers and references into this object, so they are usable only while
  // result lives.
  CommandLine& o = result.options;
  const std::map<std::string, bool*> switches = {
      {"--headless", &o.headless},      {"--help", &o.help},       {"-h", &o.help},
      {"--version", &o.version},        {"--dev", &o.development}, {"--bot", &o.bot},
      {"--fixed-steps", &o.fixed_steps}};
  // Each option with a value: how to store it, or what it needs when the value does not fit.
  using Reader = std::function<std::string(const std::string&)>;
  auto text = [](std::optional<std::string>& into) -> Reader {
    return [&into](const std::string& v) {
      into = v;
      return std::string();
    };
  };
  // The number type comes from the optional being filled, so one reader serves int, double and
  // uint64_t. The sign check covers the signed types; for the unsigned seed, from_chars already
  // refuses a minus sign. Zero passes here.
  auto number = [](auto& into, const char* needs) -> Reader {
    return [&into, needs](const std::string& v) {
      typename std::remove_reference_t<decltype(into)>::value_type n{};
      if (!parse_number(v, n) || n < 0) return std::string(needs) + ", not '" + v + "'";
      into = n;
      return std::string();
    };
  };
  // Splits at the first x: "720x1280" gives 720 and 1280, while "720x1280x2" fails because
  // "1280x2" is not a whole number. Width and height are stored together, after both have passed,
  // so neither is ever set alone.
  auto size = [&o](const std::string& v) {
    const size_t x = v.find('x');
    int w = 0, h = 0;
    if (x == std::string::npos || !parse_number(v.substr(0, x), w) ||
        !parse_number(v.substr(x + 1), h) || w < kMinWindowSide || h < kMinWindowSide ||
        w > kMaxWindowSide || h > kMaxWindowSide) {
      return "--window needs a size WIDTHxHEIGHT from " + std::to_string(kMinWindowSide) + " to " +
             std::to_string(kMaxWindowSide) + " pixels a side, not '" + v + "'";
    }
    o.window_width = w;
    o.window_height = h;
    return std::string();
  };
  const std::map<std::string, Reader> values = {
      {"--frames", number(o.frames, "--frames needs a whole number of frames")},
      {"--seconds", number(o.seconds, "--seconds needs a finite number of seconds")},
      {"--seed", number(o.seed, "--seed needs a whole number")},
      {"--level", number(o.level, kLevelRange.c_str())},
      {"--scene", text(o.scene)},
      {"--data-dir", text(o.data_dir)},
      {"--assets", text(o.assets_dir)},
      {"--screenshot", text(o.screenshot)},
      {"--window", size},
      {"--input", text(o.input_script)},
      {"--record", text(o.record)},
      {"--report", text(o.report)}};

  // Options are taken from left to right, and a repeated one overwrites its earlier value.
  for (size_t i = 0; i < args.size() && result.error.empty(); ++i) {
    const std::string& a = args[i];
    if (auto sw = switches.find(a); sw != switches.end()) {
      *sw->second = true;
    } else if (auto opt = values.find(a); opt != values.end()) {
      if (i + 1 >= args.size()) {
        result.error = a + " needs a value";
      } else {
        // The next argument is consumed whatever it looks like: "--scene --bot" asks for a scene
        // named "--bot" and does not switch the bot on.
        result.error = opt->second(args[++i]);
      }
    } else {
      result.error = "unknown option '" + a + "'";
    }
  }
  // The reader lets 0 and numbers that are too large through, so the range is checked here, on the
  // last value given: "--level 0 --level 5" is accepted as 5.
  if (result.error.empty() && o.level && (*o.level < 1 || *o.level > kLastLevel)) {
    result.error = kLevelRange + ", not '" + std::to_string(*o.level) + "'";
  }
  if (result.error.empty() && o.frames && o.seconds) {
    result.error = "--frames and --seconds cannot be used together";
  }
  return result;
}

}  // namespace app
