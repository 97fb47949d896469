#pragma once
// Fonts by fallback chain. A chain is a list of font files tried in order for each code point,
// so one label can mix Latin, Cyrillic, Arabic presentation forms and CJK. The chains come from
// a config file (assets/config/fonts.json):
//
//   { "fonts": { "default": ["/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf", ...],
//                "bold":    [...] } }
//
// A font file that is missing or unreadable is logged and skipped. FreeType stays inside the
// source file.
//
// The config may also name icons: "icons": {"coin": "F041", ...} maps the names content uses to
// code points of the icon font in the chains, so a scene says "coin" and never a code point.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"

namespace engine {

// A glyph of one loaded font face.
struct GlyphId {
  uint16_t face = 0;
  uint32_t index = 0;  // 0 is the face's "missing glyph" box
  constexpr bool operator==(const GlyphId&) const = default;
};

// In whole pixels at one pixel size, y up from the baseline.
struct GlyphMetrics {
  float advance = 0;
  int bearing_x = 0;  // left edge of the bitmap from the pen
  int bearing_y = 0;  // top edge of the bitmap above the baseline
  int width = 0;
  int height = 0;
};

struct LineMetrics {
  float ascender = 0;   // above the baseline
  float descender = 0;  // below the baseline, negative
  float line_height = 0;
};

struct GlyphBitmap {
  int bearing_x = 0;  // as in GlyphMetrics, for the drawn bitmap
  int bearing_y = 0;
  int width = 0;
  int height = 0;
  std::vector<uint8_t> alpha;  // rows top to bottom
};

class FontLibrary {
 public:
  explicit FontLibrary(Logger& log);
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // Adds the chains of a config text; `label` names it in log lines. False when the text is not
  // a valid config (nothing is added then).
  bool load_config_text(std::string_view json_text, std::string_view label);
  bool load_config_file(const std::filesystem::path& file);
  // Appends a font file to a chain (made on first use); false (logged) when it cannot be opened.
  bool add_font(std::string_view chain, const std::filesystem::path& file);

  bool empty() const;
  // The code point of a named icon; nullopt for a name the config does not hold.
  std::optional<char32_t> icon(std::string_view name) const;
  std::vector<std::string> icon_names() const;
  std::vector<std::string> chain_names() const;
  // The chain's index; an unknown or empty name is the first chain ("default"), logged once.
  int chain(std::string_view name) const;

  // The first font of the chain that has the code point; the first font's missing-glyph box when
  // none has it.
  GlyphId resolve(int chain, char32_t cp) const;
  bool covers(int chain, char32_t cp) const;
  // Code points of `text` that no font of the chain has (spaces and line breaks excepted).
  std::vector<char32_t> missing(int chain, std::u32string_view text) const;

  const GlyphMetrics& metrics(GlyphId glyph, int pixel_size);
  // The chain's first font sets the line spacing, so mixed scripts share one baseline grid.
  LineMetrics line_metrics(int chain, int pixel_size);
  // False for an empty glyph (a space) or a glyph the font cannot draw.
  bool rasterize(GlyphId glyph, int pixel_size, GlyphBitmap& out);

  // Code points that take no room and need no glyph (joiners, direction marks, line breaks).
  static bool is_invisible(char32_t cp);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
