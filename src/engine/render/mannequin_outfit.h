#pragma once
// What a mannequin wears besides its shirt, trousers and shoes, so that each kind of fighter
// reads at a glance: headwear (a cap with its peak forward, a beanie with a bobble, a bandana
// tied at the back), a beard, dark glasses, and the shirt's front showing under an open jacket.
// Each piece is a mesh on a bone, sized for a 1.8 tall figure like the bones themselves.

#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/primitive_mesh.h"

namespace engine {

enum class MannequinHeadwear { kNone, kCap, kBeanie, kBandana };

struct MannequinOutfit {
  MannequinHeadwear headwear = MannequinHeadwear::kNone;
  Color headwear_color{0.1f, 0.1f, 0.12f, 1};
  Color jacket_color = Color::clear();  // alpha 0: no jacket
  bool beard = false;                   // in the hair colour
  bool glasses = false;
  Color glove_color = Color::clear();  // alpha 0: bare hands

  bool wears_jacket() const { return jacket_color.a > 0; }
  bool wears_gloves() const { return glove_color.a > 0; }
};

struct OutfitPiece {
  std::string_view name;
  std::string_view bone;  // the bone it sits on
  MeshKind mesh;
  Vec3 center;  // from the bone's joint
  Vec3 size;
  Color color;
};

// The pieces to add for an outfit over a shirt and hair of these colours.
std::vector<OutfitPiece> outfit_pieces(const MannequinOutfit& outfit, Color shirt, Color hair);

}  // namespace engine
