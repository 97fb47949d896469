#pragma once
// Text standing in the world (damage numbers, signs): glyph quads in the object's local x/y
// plane (x right, y up, facing -z), anchored at the object's origin, in world units, drawn by
// the renderer with the UI atlas. character_size is the world height of one font_size em.

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"
#include "engine/ui/text_layout.h"

namespace engine {

class FontLibrary;
class GlyphAtlas;
struct UiWorldText;

class TextMesh3D : public Component {
 public:
  static constexpr std::string_view kTypeName = "TextMesh3D";
  static void bind(TypeBuilder<TextMesh3D>& type);

  // Appends the glyph quads; texture coordinates in atlas pixels (finished with the list).
  void build(FontLibrary& fonts, GlyphAtlas& atlas, UiWorldText& out) const;

  void on_enable() override;
  void on_disable() override;

  std::string text;
  std::string font;
  int font_size = 32;  // pixels the glyphs are rasterised at
  float character_size = 0.25f;
  TextAnchor anchor = TextAnchor::kMiddleCenter;
  Color color = Color::white();
  float line_spacing = 1.0f;
};

}  // namespace engine
