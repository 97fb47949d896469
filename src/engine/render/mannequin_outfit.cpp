/*
 * Lists the extra meshes an outfit needs, without creating objects. Sizes and centres are in the
 * reference figure's units, measured from the named bone's joint; MannequinBuilder scales them and
 * attaches them to its bones.
 */
#include "engine/render/mannequin_outfit.h"

namespace engine {

namespace {

// The head's sphere sits 0.12 above its joint, 0.21 wide and 0.23 deep: its crown is at 0.245,
// its face at z 0.125.
constexpr Color kLens{0.04f, 0.04f, 0.05f, 1};

// Each kind except none appends two pieces. The main ones are slightly wider than the 0.225 hair
// sphere, so they cover it. The cap's peak spans z 0.085 to 0.195: it starts inside the cap and
// ends 0.07 beyond the face.
void headwear(const MannequinOutfit& o, std::vector<OutfitPiece>& out) {
  const Color c = o.headwear_color;
  switch (o.headwear) {
    case MannequinHeadwear::kCap:
      out.push_back(
          {"cap", "head", MeshKind::kSphere, {0, 0.175f, -0.008f}, {0.228f, 0.17f, 0.25f}, c});
      out.push_back(
          {"cap_peak", "head", MeshKind::kBox, {0, 0.19f, 0.14f}, {0.19f, 0.02f, 0.11f}, c});
      break;
    case MannequinHeadwear::kBeanie:
      out.push_back(
          {"beanie", "head", MeshKind::kSphere, {0, 0.185f, -0.01f}, {0.232f, 0.2f, 0.252f}, c});
      out.push_back(
          {"bobble", "head", MeshKind::kSphere, {0, 0.3f, -0.02f}, {0.07f, 0.07f, 0.07f}, c});
      break;
    case MannequinHeadwear::kBandana:
      out.push_back(
          {"bandana", "head", MeshKind::kCylinder, {0, 0.17f, 0.005f}, {0.226f, 0.025f, 0.25f}, c});
      out.push_back(
          {"bandana_knot", "head", MeshKind::kBox, {0, 0.15f, -0.13f}, {0.05f, 0.08f, 0.04f}, c});
      break;
    case MannequinHeadwear::kNone:
      break;
  }
}

}  // namespace

std::vector<OutfitPiece> outfit_pieces(const MannequinOutfit& outfit, Color shirt, Color hair) {
  std::vector<OutfitPiece> out;
  headwear(outfit, out);
  if (outfit.beard) {
    out.push_back(
        {"beard", "head", MeshKind::kBox, {0, 0.045f, 0.07f}, {0.17f, 0.09f, 0.1f}, hair});
  }
  if (outfit.glasses) {
    // The front reaches z 0.1305, just proud of the face at 0.125; moved back much, the lenses
    // would sink into the head.
    out.push_back(
        {"glasses", "head", MeshKind::kBox, {0, 0.14f, 0.118f}, {0.19f, 0.045f, 0.025f}, kLens});
  }
  // The builder paints chest and spine in the jacket's colour, so these strips bring the shirt
  // back. Each stands 0.008 proud of its box, as in 0.108 + 0.01 against the chest's 0.11.
  if (outfit.wears_jacket()) {
    // The jacket stands open: the shirt shows down the front of chest and belly.
    out.push_back(
        {"shirt_front", "chest", MeshKind::kBox, {0, 0.14f, 0.108f}, {0.13f, 0.29f, 0.02f}, shirt});
    out.push_back({"shirt_front_lower",
                   "spine",
                   MeshKind::kBox,
                   {0, 0.11f, 0.088f},
                   {0.11f, 0.22f, 0.02f},
                   shirt});
  }
  return out;
}

}  // namespace engine
