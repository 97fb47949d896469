#include "engine/platform/arabic_shaper.h"

#include <fribidi.h>

#include <cstdint>
#include <vector>

namespace engine {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
// What fribidi leaves in the place of the second letter of a ligature.
constexpr char32_t kLigatureFill = 0xFEFF;

// Decodes UTF-8; a malformed or overlong sequence or a surrogate becomes U+FFFD, one per byte
// that could not start a character.
std::vector<char32_t> decode_utf8(std::string_view text) {
  static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  std::vector<char32_t> out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t extra = 0;
    char32_t c = lead;
    if (lead >= 0x80) {
      if ((lead & 0xE0) == 0xC0) {
        extra = 1, c = lead & 0x1F;
      } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, c = lead & 0x0F;
      } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, c = lead & 0x07;
      }
    }
    bool ok = lead < 0x80 || (extra > 0 && i + extra < text.size());
    for (size_t k = 1; ok && k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      ok = (next & 0xC0) == 0x80;
      c = (c << 6) | (next & 0x3F);
    }
    ok = ok && c >= kSmallest[extra] && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
    out.push_back(ok ? c : kReplacement);
    i += ok ? extra + 1 : 1;
  }
  return out;
}

void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The Arabic combining marks: harakat, tanwin, shadda, sukun, the small high and low signs of
// Quranic text and the superscript alef.
bool is_arabic_diacritic(char32_t c) {
  return (c >= 0x0610 && c <= 0x061A) || (c >= 0x064B && c <= 0x065F) || c == 0x0670 ||
         (c >= 0x06D6 && c <= 0x06DC) || (c >= 0x06DF && c <= 0x06E4) ||
         (c >= 0x06E7 && c <= 0x06E8) || (c >= 0x06EA && c <= 0x06ED) ||
         (c >= 0x08D3 && c <= 0x08FF && c != 0x08E2);
}

// Drops the marks and turns 0-9 into U+0660-U+0669.
std::vector<FriBidiChar> prepare(const std::vector<char32_t>& line) {
  std::vector<FriBidiChar> out;
  out.reserve(line.size());
  for (char32_t c : line) {
    if (is_arabic_diacritic(c)) continue;
    out.push_back(c >= U'0' && c <= U'9' ? 0x0660 + (c - U'0') : c);
  }
  return out;
}

// Joins, shapes and reorders one line; returns it unchanged if fribidi cannot.
std::vector<FriBidiChar> lay_out(std::vector<FriBidiChar> text) {
  const auto length = static_cast<FriBidiStrIndex>(text.size());
  if (length == 0) return text;
  std::vector<FriBidiCharType> types(text.size());
  std::vector<FriBidiBracketType> brackets(text.size());
  std::vector<FriBidiLevel> levels(text.size());
  std::vector<FriBidiArabicProp> joining(text.size());
  fribidi_get_bidi_types(text.data(), length, types.data());
  fribidi_get_bracket_types(text.data(), length, types.data(), brackets.data());
  // Right to left unless the line's first strong letter says otherwise.
  FriBidiParType direction = FRIBIDI_PAR_WRTL;
  if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction,
                                           levels.data())) {
    return text;
  }
  fribidi_get_joining_types(text.data(), length, joining.data());
  fribidi_join_arabic(types.data(), length, levels.data(), joining.data());
  const FriBidiFlags flags = FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC;
  fribidi_shape(flags, levels.data(), length, joining.data(), text.data());
  if (!fribidi_reorder_line(flags, types.data(), length, 0, direction, levels.data(), text.data(),
                            nullptr)) {
    return text;
  }
  std::erase(text, kLigatureFill);
  return text;
}

}  // namespace

std::string shape_arabic(std::string_view logical_text) {
  const std::vector<char32_t> all = decode_utf8(logical_text);
  std::string out;
  out.reserve(logical_text.size());
  std::vector<char32_t> line;
  auto flush = [&] {
    for (FriBidiChar c : lay_out(prepare(line)))
      append_utf8(out, c);
    line.clear();
  };
  for (char32_t c : all) {
    if (c == U'\n') {
      flush();
      out += '\n';
    } else {
      line.push_back(c);
    }
  }
  flush();
  return out;
}

}  // namespace engine
