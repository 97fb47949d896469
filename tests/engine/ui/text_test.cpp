// Fonts from the config, with a fallback chain that covers every text of the nine languages,
// and text layout: wrapping, alignment, best fit.

#include <gmock/gmock.h>

#include <fstream>

#include "engine/ui/font_library.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/utf8.h"
#include "support/world_fixture.h"

namespace {

using engine::Rect2D;
using testing_support::TempAssets;
using testing_support::WorldTest;

// One line of the data file: a language and one text shown in it.
struct LanguageText {
  std::string language;
  std::string text;
};

// Reads lines of the form language, tab, text. Blank lines, lines starting with '#' and lines
// without a tab are skipped. A file that cannot be opened gives an empty list, which the caller
// has to catch.
std::vector<LanguageText> language_texts() {
  std::ifstream in(std::string(SB_UI_TEST_DATA) + "/language_texts.txt");
  std::vector<LanguageText> out;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    // Only the first tab splits: "de", tab, "Hallo" has its tab at 2, giving substr(0, 2) and
    // substr(3). Later tabs stay in the text.
    out.push_back({line.substr(0, tab), line.substr(tab + 1)});
  }
  return out;
}

// Pads to at least four digits, as code points are usually written: 0x41 gives "U+0041" and
// 0xF0001 gives "U+F0001". The longest result, eight digits, still fits the buffer.
std::string hex(char32_t cp) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(cp));
  return buf;
}

// Loads the game's own font config, so the tests below judge the shipped chains and icons and not
// a made-up set.
class FontTest : public WorldTest {
 protected:
  FontTest() : fonts_(world().log()) {
    // EXPECT and not ASSERT, since ASSERT returns from the function and a constructor cannot do
    // that. After a failure here the test body still runs.
    EXPECT_TRUE(fonts_.load_config_file(game_assets() / "config" / "fonts.json"));
  }
  engine::FontLibrary fonts_;
};

TEST_F(FontTest, EveryTextOfTheNineLanguagesHasAllItsGlyphs) {
  const auto texts = language_texts();
  // Guards the loops below: with the data file missing or cut short they would have nothing to
  // check and would pass.
  ASSERT_GE(texts.size(), 96u + 18u);
  std::set<std::string> languages;
  for (const auto& t : texts)
    languages.insert(t.language);
  EXPECT_EQ(languages.size(), 9u);

  // One atlas takes the glyphs of all chains and languages together, so the overflow check at the
  // end covers the whole load at once.
  engine::GlyphAtlas atlas;
  for (const std::string& chain : fonts_.chain_names()) {
    const int c = fonts_.chain(chain);
    for (const LanguageText& t : texts) {
      const std::u32string cps = engine::utf8_to_codepoints(t.text);
      // Gathers the gaps of one text into a single string, so one failure names them all, for
      // example "U+7ED9 U+5E01 ".
      std::string missing;
      for (char32_t cp : fonts_.missing(c, cps))
        missing += hex(cp) + " ";
      EXPECT_EQ(missing, "") << chain << " / " << t.language << ": " << t.text;
      // Drawing them: each visible character lands in the atlas with pixels.
      engine::TextStyle style;
      style.chain = c;
      style.pixel_size = 18;
      const auto layout = engine::layout_text(fonts_, cps, style, Rect2D({0, 0}, {4000, 100}));
      for (const engine::PlacedGlyph& g : layout.glyphs) {
        // Index 0 means the font has no glyph for the character, the same answer resolve() gives
        // for an unknown one.
        EXPECT_NE(g.glyph.index, 0u) << t.text;
        EXPECT_NE(atlas.glyph(fonts_, g.glyph, style.pixel_size), nullptr)
            << chain << " / " << t.language << ": a glyph without pixels in " << t.text;
      }
    }
  }
  EXPECT_FALSE(atlas.overflowed());
}

TEST_F(FontTest, UnknownCharactersAreReportedAsMissing) {
  const int c = fonts_.chain("default");
  // A private-use code point no font draws, between covered ones.
  const auto missing = fonts_.missing(c, U"a\U000F0001b c\n");
  // The \U escape takes exactly eight hex digits, so the 'b' after it is a letter of its own. The
  // space and the line break are not reported, which leaves one entry.
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_EQ(missing[0], U'\U000F0001');
  EXPECT_EQ(fonts_.resolve(c, U'\U000F0001').index, 0u);
}

// The chain lists a path that does not exist, a file that is not a font, and a real font. The
// first two must cost a log line each and no more; the last needs DejaVu Sans installed at that
// path.
TEST(FontConfig, MissingFontFilesAreLoggedAndSkipped) {
  engine::Logger logger;
  logger.set_stderr(false);
  // Attached before the library is made and loaded, so the capture sees the messages of the whole
  // load even with stderr off.
  engine::LogCapture capture(logger);
  engine::FontLibrary fonts(logger);
  TempAssets dir;
  // This file exists, so loading gets past the "no font file" check and fails in FreeType instead,
  // which is the second message.
  dir.write("not_a_font.ttf", "this is text");
  const std::string config = R"({"fonts": {"default": [
      "/nowhere/NoSuchFont.ttf", ")" +
                             (dir.root() / "not_a_font.ttf").string() +
                             R"(", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"]}})";
  EXPECT_TRUE(fonts.load_config_text(config, "test fonts"));
  EXPECT_TRUE(capture.contains("no font file at /nowhere/NoSuchFont.ttf; skipped"));
  EXPECT_TRUE(capture.contains("not_a_font.ttf is not a font FreeType can read; skipped"));
  EXPECT_FALSE(fonts.empty());
  EXPECT_TRUE(fonts.covers(fonts.chain("default"), U'A'));
}

TEST_F(FontTest, EveryNamedIconIsDrawnByTheIconFontInEveryChain) {
  const std::vector<std::string> names = fonts_.icon_names();
  // Without a least number of names, an empty icon table would let the loops pass unseen.
  ASSERT_GE(names.size(), 16u);
  engine::GlyphAtlas atlas;
  for (const std::string& chain : fonts_.chain_names()) {
    const int c = fonts_.chain(chain);
    for (const std::string& name : names) {
      // Dereferenced without a check because the names come from the same library's icon table.
      const char32_t cp = *fonts_.icon(name);
      EXPECT_GE(cp, 0xE000u) << name << ": icons live in the private-use area, clear of letters";
      const engine::GlyphId glyph = fonts_.resolve(c, cp);
      EXPECT_NE(glyph.index, 0u) << chain << " / " << name << " " << hex(cp);
      EXPECT_NE(atlas.glyph(fonts_, glyph, 32), nullptr) << chain << " / " << name;
    }
  }
  EXPECT_FALSE(fonts_.icon("no such icon").has_value());
}

TEST(FontConfig, BadIconEntriesAreReportedAndSkipped) {
  engine::Logger logger;
  logger.set_stderr(false);
  engine::LogCapture capture(logger);
  engine::FontLibrary fonts(logger);
  // Code points are hex, with or without "U+". The bad entries each fail in their own way: G is no
  // hex digit, 110000 lies one past the last code point 10FFFF, zero is refused, 57409 is a JSON
  // number and not a string, and the last is empty. The load as a whole still succeeds.
  EXPECT_TRUE(fonts.load_config_text(
      R"({"fonts": {}, "icons": {"coin": "F041", "star": "U+E838", "bad": "G1", "big": "110000",
          "zero": "0", "number": 57409, "empty": ""}})",
      "icons"));
  EXPECT_EQ(fonts.icon("coin"), U'\uF041');
  EXPECT_EQ(fonts.icon("star"), U'\uE838');
  for (const char* name : {"bad", "big", "zero", "number", "empty"}) {
    EXPECT_FALSE(fonts.icon(name).has_value()) << name;
    EXPECT_TRUE(capture.contains(std::string("icon '") + name + "' is not a code point")) << name;
  }
  EXPECT_TRUE(fonts.load_config_text(R"({"fonts": {}, "icons": ["coin"]})", "list"));
  EXPECT_TRUE(capture.contains("fonts: list: 'icons' is not a table of names and code points"));
}

TEST(FontConfig, BrokenConfigsAreReportedAndLeaveNoFonts) {
  engine::Logger logger;
  logger.set_stderr(false);
  engine::LogCapture capture(logger);
  engine::FontLibrary fonts(logger);
  for (const char* text : {"{not json", R"({"fonts": 3})", R"([1, 2])"})
    EXPECT_FALSE(fonts.load_config_text(text, "broken")) << text;
  // The outer shape is right here, so the load succeeds although both chains are unusable. Only a
  // text that is no config at all makes it return false.
  EXPECT_TRUE(fonts.load_config_text(R"({"fonts": {"default": "one.ttf", "x": [4]}})", "odd"));
  EXPECT_TRUE(fonts.empty());
  // One message for each of the three broken texts, found by the source name passed as the second
  // argument.
  EXPECT_EQ(capture.count("fonts: broken is not a font config"), 3);
  EXPECT_TRUE(capture.contains("chain 'default' is not a list of paths"));
  EXPECT_TRUE(capture.contains("chain 'x' holds a non-string entry"));
  // With no fonts, lookups answer "missing" instead of failing.
  EXPECT_EQ(fonts.missing(0, U"ab").size(), 2u);
}

TEST(Utf8, MalformedBytesBecomeReplacementCharacters) {
  struct Case {
    std::string in;
    std::u32string out;
  };
  // "d\xC4\x9F" and "er" are separate literals because a hex escape takes all hex digits that
  // follow, and 'e' is one. A bad sequence gives one U+FFFD per byte: the overlong pair two, the
  // three-byte surrogate three.
  const Case cases[] = {
      {"abc", U"abc"},
      {"d\xC4\x9F"
       "er",
       U"d\u011Fer"},
      {"\xE7\xBB\x99", U"\u7ED9"},
      {"\xF0\x9F\x98\x80", U"\U0001F600"},
      {"a\xFFz", U"a\uFFFDz"},
      {"\xC3", U"\uFFFD"},                      // cut short
      {"\xC0\xAF", U"\uFFFD\uFFFD"},            // overlong
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // a surrogate
  };
  for (const Case& c : cases)
    EXPECT_EQ(engine::utf8_to_codepoints(c.in), c.out) << c.in;
  // One character for each encoded length, from one byte to four, has to survive the way there and
  // back.
  for (char32_t cp : {U'a', U'\u00E9', U'\u7ED9', U'\U0001F600'})
    EXPECT_EQ(engine::utf8_to_codepoints(engine::codepoint_to_utf8(cp)), std::u32string(1, cp));
}

class LayoutTextTest : public FontTest {
 protected:
  engine::TextLayoutResult lay(const std::u32string& text, engine::TextStyle style, Rect2D box) {
    return engine::layout_text(fonts_, text, style, box);
  }
  // The right edge of the last glyph's advance, per line baseline.
  std::map<float, float> line_right_edges(const engine::TextLayoutResult& r, int px) {
    // Glyphs belong to one line when their pen.y is exactly equal. A new entry starts at 0, so
    // this suits boxes whose left edge is at x = 0 or further right.
    std::map<float, float> out;
    for (const auto& g : r.glyphs) {
      const float right = g.pen.x + fonts_.metrics(g.glyph, px).advance;
      out[g.pen.y] = std::max(out[g.pen.y], right);
    }
    return out;
  }
};

TEST_F(LayoutTextTest, WrapsAtSpacesAndBetweenCjkCharacters) {
  engine::TextStyle style;
  style.pixel_size = 20;
  style.wrap = true;
  const Rect2D box({0, 0}, {150, 400});
  struct Case {
    std::u32string text;
    int min_lines;
  };
  // The English text can break at spaces. The Chinese and Japanese ones have none: thirteen
  // characters about 20 wide need some 260 units, so in a box of 150 they must break between
  // characters.
  for (const Case& c : {Case{U"100 COINS ARE ADDED TO YOUR TOTAL COINS", 3},
                        Case{U"100枚硬币将添加到您的总硬币中", 2},
                        Case{U"100コインがあなたの総コインに追加されます", 2}}) {
    const auto r = lay(c.text, style, box);
    EXPECT_GE(r.line_count, c.min_lines);
    for (const auto& [baseline, right] : line_right_edges(r, style.pixel_size))
      EXPECT_LE(right, box.max.x + 0.5f) << "line at " << baseline;
    // Spaces give no glyph. The English text has 39 characters, 7 of them spaces, so 32 glyphs
    // must come out however the lines break.
    EXPECT_EQ(r.glyphs.size(),
              c.text.size() - static_cast<size_t>(std::count(c.text.begin(), c.text.end(), U' ')))
        << "no character lost in wrapping";
  }
  // With wrapping off the width no longer breaks lines, but line breaks in the text still do.
  style.wrap = false;
  EXPECT_EQ(lay(U"100 COINS ARE ADDED TO YOUR TOTAL COINS", style, box).line_count, 1);
  EXPECT_EQ(lay(U"one\ntwo\nthree", style, box).line_count, 3);
}

TEST_F(LayoutTextTest, AlignmentPlacesTheBlockInTheBox) {
  engine::TextStyle style;
  style.pixel_size = 24;
  const Rect2D box({100, 100}, {500, 300});
  struct Case {
    engine::TextAnchor anchor;
    float want_x;  // -1 left, 0 centre, 1 right
    float want_y;  // 1 top, 0 middle, -1 bottom
  };
  for (const Case& c :
       {Case{engine::TextAnchor::kUpperLeft, -1, 1}, Case{engine::TextAnchor::kMiddleCenter, 0, 0},
        Case{engine::TextAnchor::kLowerRight, 1, -1}}) {
    style.alignment = c.anchor;
    const auto r = lay(U"Bizi değerlendirin", style, box);
    // Measures the gap between the edge of the text block and the matching edge of the box, or
    // between their centres. For the lower right that is bounds.max.x against 500 and bounds.min.y
    // against 100.
    const float x = c.want_x < 0   ? r.bounds.min.x - box.min.x
                    : c.want_x > 0 ? r.bounds.max.x - box.max.x
                                   : r.bounds.center().x - box.center().x;
    const float y = c.want_y > 0   ? r.bounds.max.y - box.max.y
                    : c.want_y < 0 ? r.bounds.min.y - box.min.y
                                   : r.bounds.center().y - box.center().y;
    EXPECT_NEAR(x, 0, 1.0f) << static_cast<int>(c.anchor);
    EXPECT_NEAR(y, 0, 1.0f) << static_cast<int>(c.anchor);
    EXPECT_TRUE(r.fits);
  }
}

TEST_F(LayoutTextTest, BestFitPicksTheLargestSizeThatFits) {
  engine::TextStyle style;
  style.wrap = true;
  const std::u32string text = U"SHARE THIS GAME AND COMPETE WITH YOUR FRIENDS";
  const Rect2D small({0, 0}, {200, 60});
  const Rect2D large({0, 0}, {600, 200});
  const int in_small = engine::best_fit_size(fonts_, text, style, small, 6, 60);
  const int in_large = engine::best_fit_size(fonts_, text, style, large, 6, 60);
  EXPECT_LT(in_small, in_large);
  // Largest means that this size fits and one pixel more does not. The check needs in_small below
  // the limit of 60, which in_small < in_large ensures.
  style.pixel_size = in_small;
  EXPECT_TRUE(lay(text, style, small).fits);
  style.pixel_size = in_small + 1;
  EXPECT_FALSE(lay(text, style, small).fits);
  EXPECT_EQ(engine::best_fit_size(fonts_, text, style, Rect2D({0, 0}, {5, 5}), 6, 60), 6)
      << "nothing fits: the smallest size";
}

}  // namespace
