#include "engine/platform/arabic_shaper.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// UTF-8 of a list of code points, so that expectations read as Unicode values.
std::string utf8(const std::vector<char32_t>& code_points) {
  std::string out;
  for (char32_t c : code_points) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// "RATE US": qaf yeh meem noon alef. Qaf starts the word (initial), yeh, meem and noon join on
// both sides (medial), alef joins only to the letter before it (final). Shown left to right,
// the last letter comes first.
TEST(PlatformArabicShaper, RateUsWordJoinsAndRunsRightToLeft) {
  const std::string logical = utf8({0x0642, 0x064A, 0x0645, 0x0646, 0x0627});
  ASSERT_EQ(logical, "قيمنا");
  const std::vector<char32_t> display = {
      0xFE8E,  // alef, final
      0xFEE8,  // noon, medial
      0xFEE4,  // meem, medial
      0xFEF4,  // yeh, medial
      0xFED7,  // qaf, initial
  };
  EXPECT_EQ(engine::shape_arabic(logical), utf8(display));
}

// "100 coins are added to your total coins". Each word in display form, right-to-left words
// shown from the last to the first, the number in Arabic-Indic digits still read left to right.
TEST(PlatformArabicShaper, CoinsAddedSentenceWithArabicIndicDigits) {
  const std::string logical = "تتم إضافة 100 قطعة نقدية إلى مجموع العملات المعدنية";
  const std::vector<char32_t> display = {
      // المعدنية: alef isolated, lam initial, meem and ain medial, dal final (it never joins to
      // the left), noon initial after dal, yeh medial, teh marbuta final.
      0xFE94,
      0xFEF4,
      0xFEE7,
      0xFEAA,
      0xFECC,
      0xFEE4,
      0xFEDF,
      0xFE8D,
      0x20,
      // العملات: alef isolated, lam initial, ain and meem medial, then lam + alef as the final
      // lam-alef ligature, and teh alone after the alef.
      0xFE95,
      0xFEFC,
      0xFEE4,
      0xFECC,
      0xFEDF,
      0xFE8D,
      0x20,
      // مجموع: meem initial, jeem and meem medial, waw final, ain isolated after waw.
      0xFEC9,
      0xFEEE,
      0xFEE4,
      0xFEA0,
      0xFEE3,
      0x20,
      // إلى: alef with hamza below isolated, lam initial, alef maksura final (no ligature).
      0xFEF0,
      0xFEDF,
      0xFE87,
      0x20,
      // نقدية: noon initial, qaf medial, dal final, yeh initial, teh marbuta final.
      0xFE94,
      0xFEF3,
      0xFEAA,
      0xFED8,
      0xFEE7,
      0x20,
      // قطعة: qaf initial, tah and ain medial, teh marbuta final.
      0xFE94,
      0xFECC,
      0xFEC4,
      0xFED7,
      0x20,
      // 100 in Arabic-Indic digits, most significant first.
      0x0661,
      0x0660,
      0x0660,
      0x20,
      // إضافة: alef with hamza below isolated, dad initial, alef final, feh initial after the
      // alef, teh marbuta final.
      0xFE94,
      0xFED3,
      0xFE8E,
      0xFEBF,
      0xFE87,
      0x20,
      // تتم: teh initial, teh medial, meem final.
      0xFEE2,
      0xFE98,
      0xFE97,
  };
  EXPECT_EQ(engine::shape_arabic(logical), utf8(display));
}

TEST(PlatformArabicShaper, DiacriticsAreDroppedWithoutBreakingTheJoins) {
  // قِيمُنَا: the same word with kasra, damma and fatha, plus a shadda and a sukun.
  const std::string marked =
      utf8({0x0642, 0x0650, 0x064A, 0x0651, 0x0645, 0x064F, 0x0646, 0x064E, 0x0652, 0x0627});
  EXPECT_EQ(engine::shape_arabic(marked), engine::shape_arabic("قيمنا"));
  EXPECT_EQ(engine::shape_arabic(marked), utf8({0xFE8E, 0xFEE8, 0xFEE4, 0xFEF4, 0xFED7}));
}

TEST(PlatformArabicShaper, TextWithoutArabicKeepsItsOrderButDigitsChange) {
  struct Case {
    std::string in;
    std::string out;
  };
  const Case cases[] = {
      {"", ""},
      {"RATE US", "RATE US"},
      {"100", utf8({0x0661, 0x0660, 0x0660})},
      {"LEVEL 12", utf8({'L', 'E', 'V', 'E', 'L', ' ', 0x0661, 0x0662})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(engine::shape_arabic(c.in), c.out);
  }
}

TEST(PlatformArabicShaper, EachLineIsLaidOutOnItsOwn) {
  // Two lines: "RATE US" and a lone lam + alef, which becomes the isolated ligature.
  const std::string logical = "قيمنا\n" + utf8({0x0644, 0x0627});
  EXPECT_EQ(engine::shape_arabic(logical),
            utf8({0xFE8E, 0xFEE8, 0xFEE4, 0xFEF4, 0xFED7, '\n', 0xFEFB}));
}

TEST(PlatformArabicShaper, MalformedUtf8BecomesReplacementCharacters) {
  const std::string bad = std::string("A") + '\xC3' + "B" + '\xFF' + "\xE2\x82";
  const std::string replacement = utf8({0xFFFD});
  EXPECT_EQ(engine::shape_arabic(bad),
            "A" + replacement + "B" + replacement + replacement + replacement);
}

}  // namespace
