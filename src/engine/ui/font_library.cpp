/*
 * Opens font files with FreeType, groups them into named fallback chains and turns code points
 * into glyph ids, measurements and alpha bitmaps. Text goes through it in steps: chain() turns a
 * name into an index, resolve() picks the face and glyph for a code point, then metrics() and
 * rasterize() take that glyph with a pixel size. Chains share faces by their index in one list
 * that only grows, so glyph ids and cache keys stay valid as fonts are added. Measurements are
 * cached here; bitmaps are rendered anew on each call.
 */
#include "engine/ui/font_library.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <unordered_map>

#include "engine/data/asset_library.h"
#include "engine/data/json.h"

namespace engine {

namespace {

// "F041" or "U+F041": one code point in hex, within Unicode.
std::optional<char32_t> parse_code_point(std::string text) {
  if (text.rfind("U+", 0) == 0 || text.rfind("u+", 0) == 0) text.erase(0, 2);
  // At most six digits are accepted, so the sum below cannot overflow. "U+F041" loses its prefix
  // and becomes 0xF041, which is 61505.
  if (text.empty() || text.size() > 6) return std::nullopt;
  char32_t cp = 0;
  for (char c : text) {
    const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                      : (c >= 'a' && c <= 'f')                    ? c - 'a' + 10
                      : (c >= 'A' && c <= 'F')                    ? c - 'A' + 10
                                                                  : -1;
    if (digit < 0) return std::nullopt;
    cp = cp * 16 + static_cast<char32_t>(digit);
  }
  // Six digits can still reach FFFFFF, beyond the last Unicode code point, hence the upper limit.
  if (cp == 0 || cp > 0x10FFFF) return std::nullopt;
  return cp;
}

// The config's icon table: names content uses, mapped to the code points of the icon font.
void read_icons(const Json& icons, const std::string& where, Logger& log,
                std::map<std::string, char32_t, std::less<>>& out) {
  if (!icons.is_object()) {
    log.error("fonts: " + where + ": 'icons' is not a table of names and code points");
    return;
  }
  for (const auto& [name, value] : icons.items()) {
    const std::optional<char32_t> cp =
        value.is_string() ? parse_code_point(value.get<std::string>()) : std::nullopt;
    if (!cp) {
      log.error("fonts: " + where + ": icon '" + name +
                "' is not a code point written in hex (\"F041\"); skipped");
      continue;
    }
    // A name that is already known gets the new code point, so the config loaded last wins.
    out[name] = *cp;
  }
}
constexpr int kMinPixelSize = 1;
constexpr int kMaxPixelSize = 512;

// Measuring and rasterizing both clamp through here, so they agree on the size: 0 becomes 1 and
// 600 becomes 512.
int clamp_size(int px) {
  return std::clamp(px, kMinPixelSize, kMaxPixelSize);
}

// Packs the face from bit 48 up, the size into bits 32 to 47 and the glyph index below. Face 2 at
// 24 px with glyph 5 gives 0x0002001800000005. The size must be clamped first, because only its
// low 16 bits are kept.
uint64_t metrics_key(GlyphId g, int px) {
  return (static_cast<uint64_t>(g.face) << 48) | (static_cast<uint64_t>(px & 0xFFFF) << 32) |
         g.index;
}

// FreeType measures in 64ths of a pixel: 96 is 1.5 pixels.
float from_26_6(FT_Pos v) {
  return static_cast<float>(v) / 64.0f;
}
}  // namespace

struct FontLibrary::Impl {
  struct Face {
    std::string path;
    FT_Face face = nullptr;
    // The pixel size the face is set to now; 0 until set_size() first succeeds.
    int current_size = 0;
  };
  struct Chain {
    std::string name;
    // Indices into Impl::faces in fallback order. The first one also supplies the line metrics and
    // the missing-character glyph.
    std::vector<uint16_t> faces;
  };
  std::map<std::string, char32_t, std::less<>> icons;

  explicit Impl(Logger& l) : log(l) {
    if (FT_Init_FreeType(&library) != 0) {
      log.error("fonts: FreeType could not start; text will not be drawn");
      // With a null library face_for_path() turns down every file, so chains get no faces and the
      // lookups return their fallbacks.
      library = nullptr;
    }
  }
  ~Impl() {
    // Faces go before the library, since closing the library frees whatever faces it still owns.
    for (Face& f : faces) {
      if (f.face) FT_Done_Face(f.face);
    }
    if (library) FT_Done_FreeType(library);
  }

  // Returns the index of an already open face or opens the file; -1 on failure. Paths are compared
  // as spelled, so two spellings of one file open two faces. Failures are not remembered, and
  // asking again tries the file again.
  int face_for_path(const std::filesystem::path& file) {
    const std::string path = file.string();
    for (size_t i = 0; i < faces.size(); ++i) {
      if (faces[i].path == path) return static_cast<int>(i);
    }
    if (!library) return -1;
    // With an error code, a path that cannot be examined counts as missing instead of throwing.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
      log.warning("fonts: no font file at " + path + "; skipped");
      return -1;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
      log.warning("fonts: " + path + " is not a font FreeType can read; skipped");
      return -1;
    }
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) {
      log.warning("fonts: " + path + " has no Unicode character map; skipped");
      // The face is not in the list yet, so the destructor would not close it.
      FT_Done_Face(face);
      return -1;
    }
    faces.push_back({path, face, 0});
    return static_cast<int>(faces.size() - 1);
  }

  // A FreeType face has one active size, shared by all chains that use it, so this must succeed
  // before each glyph load. On failure current_size stays as it was.
  bool set_size(Face& f, int px) {
    if (f.current_size == px) return true;
    if (FT_Set_Pixel_Sizes(f.face, 0, static_cast<FT_UInt>(px)) != 0) {
      log.once(LogLevel::kWarning,
               "fonts: " + f.path + " cannot be scaled to " + std::to_string(px) + " px");
      return false;
    }
    f.current_size = px;
    return true;
  }

  // Held by reference, so the logger must outlive the font library.
  Logger& log;
  FT_Library library = nullptr;
  std::vector<Face> faces;
  std::vector<Chain> chains;
  std::unordered_map<uint64_t, GlyphMetrics> metrics;
  std::unordered_map<uint64_t, LineMetrics> lines;
};

FontLibrary::FontLibrary(Logger& log) : impl_(std::make_unique<Impl>(log)) {}
FontLibrary::~FontLibrary() = default;

bool FontLibrary::load_config_text(std::string_view json_text, std::string_view label) {
  const std::string where(label);
  // The last argument turns exceptions off: malformed text comes back as a discarded value, tested
  // first below.
  Json doc = Json::parse(json_text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("fonts") ||
      !doc["fonts"].is_object()) {
    impl_->log.error("fonts: " + where + " is not a font config ({\"fonts\": {NAME: [paths]}})");
    return false;
  }
  for (const auto& [name, paths] : doc["fonts"].items()) {
    if (!paths.is_array()) {
      impl_->log.error("fonts: " + where + ": chain '" + name + "' is not a list of paths");
      continue;
    }
    for (const Json& p : paths) {
      if (!p.is_string()) {
        impl_->log.error("fonts: " + where + ": chain '" + name + "' holds a non-string entry");
        continue;
      }
      // The result is ignored on purpose: a file that cannot be used is already logged, and the
      // rest of the chain still loads. A chain name seen in an earlier config is extended, not
      // replaced.
      add_font(name, p.get<std::string>());
    }
  }
  // Icons are optional, and errors in them are logged without failing the load.
  if (doc.contains("icons")) read_icons(doc["icons"], where, impl_->log, impl_->icons);
  return true;
}

std::optional<char32_t> FontLibrary::icon(std::string_view name) const {
  const auto it = impl_->icons.find(name);
  if (it == impl_->icons.end()) return std::nullopt;
  return it->second;
}

std::vector<std::string> FontLibrary::icon_names() const {
  std::vector<std::string> out;
  for (const auto& entry : impl_->icons)
    out.push_back(entry.first);
  return out;
}

bool FontLibrary::load_config_file(const std::filesystem::path& file) {
  const auto text = read_file_text(file, FileKind::kConfig);
  if (!text) {
    impl_->log.error("fonts: cannot read the font config " + file.string());
    return false;
  }
  // The file's name serves only as a label in messages; relative font paths inside are not taken
  // relative to the config's folder.
  return load_config_text(*text, file.string());
}

bool FontLibrary::add_font(std::string_view chain_name, const std::filesystem::path& file) {
  auto it = std::find_if(impl_->chains.begin(), impl_->chains.end(),
                         [&](const Impl::Chain& c) { return c.name == chain_name; });
  if (it == impl_->chains.end()) {
    // The chain is created before its file is opened, so a name whose files all fail still exists,
    // and chain() finds it instead of falling back to the first chain.
    impl_->chains.push_back({std::string(chain_name), {}});
    it = impl_->chains.end() - 1;
  }
  const int face = impl_->face_for_path(file);
  if (face < 0) return false;
  it->faces.push_back(static_cast<uint16_t>(face));
  return true;
}

bool FontLibrary::empty() const {
  // Chains without a usable face do not count.
  for (const auto& c : impl_->chains) {
    if (!c.faces.empty()) return false;
  }
  return true;
}

std::vector<std::string> FontLibrary::chain_names() const {
  std::vector<std::string> out;
  for (const auto& c : impl_->chains)
    out.push_back(c.name);
  return out;
}

// Returns 0 for an empty or unknown name, even when no chain exists; the methods that take an
// index check its range themselves.
int FontLibrary::chain(std::string_view name) const {
  if (name.empty()) return 0;
  for (size_t i = 0; i < impl_->chains.size(); ++i) {
    if (impl_->chains[i].name == name) return static_cast<int>(i);
  }
  impl_->log.once(LogLevel::kWarning,
                  "fonts: no font chain named '" + std::string(name) + "'; using the first chain");
  return 0;
}

// The first face in the chain that has the character wins. With faces {3, 5} and a character only
// face 5 has, the result names face 5; if neither has it, the result is {3, 0}, the main font's
// missing-character glyph.
GlyphId FontLibrary::resolve(int chain_index, char32_t cp) const {
  if (chain_index < 0 || chain_index >= static_cast<int>(impl_->chains.size())) return {};
  const auto& faces = impl_->chains[static_cast<size_t>(chain_index)].faces;
  for (uint16_t f : faces) {
    const FT_UInt index = FT_Get_Char_Index(impl_->faces[f].face, cp);
    if (index != 0) return {f, index};
  }
  return faces.empty() ? GlyphId{} : GlyphId{faces.front(), 0};
}

bool FontLibrary::covers(int chain_index, char32_t cp) const {
  if (chain_index < 0 || chain_index >= static_cast<int>(impl_->chains.size())) return false;
  // Index 0 is the missing-character glyph, so the fallback from resolve() counts as not covered.
  return resolve(chain_index, cp).index != 0;
}

// Line breaks, tabs, zero-width characters, direction marks and the byte order mark: a font
// without them is not lacking anything to draw, so missing() skips them.
bool FontLibrary::is_invisible(char32_t cp) {
  return cp == '\n' || cp == '\r' || cp == '\t' || (cp >= 0x200B && cp <= 0x200F) || cp == 0xFEFF ||
         (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069);
}

std::vector<char32_t> FontLibrary::missing(int chain_index, std::u32string_view text) const {
  std::vector<char32_t> out;
  for (char32_t cp : text) {
    if (cp == ' ' || is_invisible(cp)) continue;
    // Each character is reported once, in order of first appearance.
    if (!covers(chain_index, cp) && std::find(out.begin(), out.end(), cp) == out.end())
      out.push_back(cp);
  }
  return out;
}

const GlyphMetrics& FontLibrary::metrics(GlyphId glyph, int pixel_size) {
  const int px = clamp_size(pixel_size);
  const uint64_t key = metrics_key(glyph, px);
  if (auto it = impl_->metrics.find(key); it != impl_->metrics.end()) return it->second;
  GlyphMetrics m;
  if (glyph.face < impl_->faces.size()) {
    Impl::Face& f = impl_->faces[glyph.face];
    if (impl_->set_size(f, px) && FT_Load_Glyph(f.face, glyph.index, FT_LOAD_DEFAULT) == 0) {
      const FT_GlyphSlot slot = f.face->glyph;
      // The advance is rounded to whole pixels, while the left bearing rounds down and the top
      // bearing up. In 64ths, an advance of 598 (9.34) gives 9, a left bearing of -20 (-0.31)
      // gives -1 and a top bearing of 650 (10.16) gives 11.
      m.advance = std::round(from_26_6(slot->advance.x));
      m.bearing_x = static_cast<int>(std::floor(from_26_6(slot->metrics.horiBearingX)));
      m.bearing_y = static_cast<int>(std::ceil(from_26_6(slot->metrics.horiBearingY)));
      m.width = static_cast<int>(std::ceil(from_26_6(slot->metrics.width)));
      m.height = static_cast<int>(std::ceil(from_26_6(slot->metrics.height)));
    }
  }
  // Failed loads are cached too, with default metrics, so they are not retried. Adding entries to
  // an unordered_map does not move existing ones, so references returned earlier stay valid.
  return impl_->metrics.emplace(key, m).first->second;
}

LineMetrics FontLibrary::line_metrics(int chain_index, int pixel_size) {
  const int px = clamp_size(pixel_size);
  // An estimate for when no face can be measured: at 20 px it is 16 up, 4 down and 24 between
  // lines.
  LineMetrics out{static_cast<float>(px) * 0.8f, static_cast<float>(px) * -0.2f,
                  static_cast<float>(px) * 1.2f};
  if (chain_index < 0 || chain_index >= static_cast<int>(impl_->chains.size())) return out;
  const auto& faces = impl_->chains[static_cast<size_t>(chain_index)].faces;
  if (faces.empty()) return out;
  // Line metrics belong to a face and size, so the glyph index is only a filler. Chains with the
  // same first face share the entry, and fallback faces never change the line height.
  const uint64_t key = metrics_key({faces.front(), 0xFFFFFFFFu}, px);
  if (auto it = impl_->lines.find(key); it != impl_->lines.end()) return it->second;
  Impl::Face& f = impl_->faces[faces.front()];
  if (impl_->set_size(f, px)) {
    const FT_Size_Metrics& sm = f.face->size->metrics;
    out.ascender = std::round(from_26_6(sm.ascender));
    out.descender = std::round(from_26_6(sm.descender));
    out.line_height = std::round(from_26_6(sm.height));
  }
  // If the size could not be set, the estimate is what gets cached.
  impl_->lines.emplace(key, out);
  return out;
}

bool FontLibrary::rasterize(GlyphId glyph, int pixel_size, GlyphBitmap& out) {
  // Cleared first, so a false result leaves no pixels from an earlier glyph.
  out = {};
  if (glyph.face >= impl_->faces.size()) return false;
  Impl::Face& f = impl_->faces[glyph.face];
  if (!impl_->set_size(f, clamp_size(pixel_size))) return false;
  if (FT_Load_Glyph(f.face, glyph.index, FT_LOAD_RENDER) != 0) return false;
  const FT_Bitmap& bm = f.face->glyph->bitmap;
  // A glyph without pixels, such as a space, also returns false, so false does not always mean an
  // error. Other pixel formats are refused because the copy below takes one byte per pixel.
  if (bm.width == 0 || bm.rows == 0 || bm.pixel_mode != FT_PIXEL_MODE_GRAY) return false;
  // These come from the rendered bitmap, not from metrics(), so they match the copied pixels.
  out.bearing_x = f.face->glyph->bitmap_left;
  out.bearing_y = f.face->glyph->bitmap_top;
  out.width = static_cast<int>(bm.width);
  out.height = static_cast<int>(bm.rows);
  out.alpha.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
  for (int row = 0; row < out.height; ++row) {
    // The pitch is the byte distance between source rows and can exceed the width, while the
    // output is packed. With pitch 16 and width 13, row 2 is read from byte 32 and written at 26.
    const unsigned char* src = bm.buffer + static_cast<ptrdiff_t>(row) * bm.pitch;
    std::copy(src, src + out.width, out.alpha.begin() + static_cast<ptrdiff_t>(row) * out.width);
  }
  return true;
}

}  // namespace engine
