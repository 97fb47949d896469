/*
 * Turns fixed tables of body parts into a tree of child objects with coloured meshes.
 * build_bones() makes the bones first, then the hair, then the outfit pieces, and each stage finds
 * its parents by name among the objects made so far. Table sizes are for one reference figure and
 * are scaled to the component's height and build as the objects are made.
 */
#include "engine/render/mannequin_builder.h"

#include <span>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/mesh_renderer.h"

namespace engine {

namespace {

// The colour group of a bone. build_bones() turns it into a colour, with exceptions for sleeves,
// jacket and gloves.
enum class Part { kSkin, kShirt, kPants, kShoe };

// One row of the skeleton table. Joints add up down the chain: a foot's joint is at 0.98 - 0.06 -
// 0.42 - 0.43 = 0.07, and its box, centred 0.035 lower and 0.07 tall, ends at 0, so the figure
// stands on its origin. Changing one leg joint means rebalancing the others. Names must match
// kBoneNames in the header.
struct BoneSpec {
  std::string_view name;
  std::string_view parent;  // empty: under the mannequin's object
  Vec3 joint;               // from the parent's joint, for a 1.8 tall mannequin
  MeshKind mesh;
  Vec3 center;  // mesh centre from the joint
  Vec3 size;    // mesh scale
  Part part;
};

// Proportions of a 1.8 unit tall figure; x sizes are widened by `build`.
constexpr BoneSpec kBones[] = {
    {"hips", "", {0, 0.98f, 0}, MeshKind::kBox, {0, 0, 0}, {0.34f, 0.2f, 0.2f}, Part::kPants},
    {"spine",
     "hips",
     {0, 0.1f, 0},
     MeshKind::kBox,
     {0, 0.11f, 0},
     {0.31f, 0.22f, 0.18f},
     Part::kShirt},
    {"chest",
     "spine",
     {0, 0.22f, 0},
     MeshKind::kBox,
     {0, 0.15f, 0},
     {0.42f, 0.3f, 0.22f},
     Part::kShirt},
    {"neck",
     "chest",
     {0, 0.3f, 0},
     MeshKind::kCylinder,
     {0, 0.04f, 0},
     {0.1f, 0.05f, 0.1f},
     Part::kSkin},
    {"head",
     "neck",
     {0, 0.08f, 0},
     MeshKind::kSphere,
     {0, 0.12f, 0.01f},
     {0.21f, 0.25f, 0.23f},
     Part::kSkin},
    {"upper_arm_l",
     "chest",
     {-0.26f, 0.26f, 0},
     MeshKind::kCapsule,
     {0, -0.14f, 0},
     {0.11f, 0.16f, 0.11f},
     Part::kShirt},
    {"lower_arm_l",
     "upper_arm_l",
     {0, -0.29f, 0},
     MeshKind::kCapsule,
     {0, -0.13f, 0},
     {0.09f, 0.14f, 0.09f},
     Part::kSkin},
    {"hand_l",
     "lower_arm_l",
     {0, -0.27f, 0},
     MeshKind::kSphere,
     {0, -0.05f, 0},
     {0.09f, 0.11f, 0.07f},
     Part::kSkin},
    {"upper_arm_r",
     "chest",
     {0.26f, 0.26f, 0},
     MeshKind::kCapsule,
     {0, -0.14f, 0},
     {0.11f, 0.16f, 0.11f},
     Part::kShirt},
    {"lower_arm_r",
     "upper_arm_r",
     {0, -0.29f, 0},
     MeshKind::kCapsule,
     {0, -0.13f, 0},
     {0.09f, 0.14f, 0.09f},
     Part::kSkin},
    {"hand_r",
     "lower_arm_r",
     {0, -0.27f, 0},
     MeshKind::kSphere,
     {0, -0.05f, 0},
     {0.09f, 0.11f, 0.07f},
     Part::kSkin},
    {"upper_leg_l",
     "hips",
     {-0.1f, -0.06f, 0},
     MeshKind::kCapsule,
     {0, -0.21f, 0},
     {0.15f, 0.23f, 0.15f},
     Part::kPants},
    {"lower_leg_l",
     "upper_leg_l",
     {0, -0.42f, 0},
     MeshKind::kCapsule,
     {0, -0.2f, 0},
     {0.12f, 0.22f, 0.12f},
     Part::kPants},
    {"foot_l",
     "lower_leg_l",
     {0, -0.43f, 0},
     MeshKind::kBox,
     {0, -0.035f, 0.05f},
     {0.11f, 0.07f, 0.25f},
     Part::kShoe},
    {"upper_leg_r",
     "hips",
     {0.1f, -0.06f, 0},
     MeshKind::kCapsule,
     {0, -0.21f, 0},
     {0.15f, 0.23f, 0.15f},
     Part::kPants},
    {"lower_leg_r",
     "upper_leg_r",
     {0, -0.42f, 0},
     MeshKind::kCapsule,
     {0, -0.2f, 0},
     {0.12f, 0.22f, 0.12f},
     Part::kPants},
    {"foot_r",
     "lower_leg_r",
     {0, -0.43f, 0},
     MeshKind::kBox,
     {0, -0.035f, 0.05f},
     {0.11f, 0.07f, 0.25f},
     Part::kShoe},
};

// The height the tables are measured for; changing it without the tables would resize every
// figure.
constexpr float kReferenceHeight = 1.8f;

// Like a bone row, but without a colour group, as hair takes a single colour. A piece has its own
// joint, so it can be turned about that point.
struct HairPiece {
  std::string_view name;
  std::string_view parent;  // "head" or an earlier piece
  MeshKind mesh;
  Vec3 joint;
  Vec3 center;
  Vec3 size;
};

// The hair of each style, sized like the head above (which sits 0.12 above its joint).
constexpr HairPiece kShortHair[] = {
    {"hair", "head", MeshKind::kSphere, {0, 0, 0}, {0, 0.165f, -0.012f}, {0.225f, 0.2f, 0.245f}}};
// A narrow ridge centred at 0.235 and 0.09 tall: it runs from 0.19, inside the head, to 0.28, just
// above the crown at 0.245.
constexpr HairPiece kMohawk[] = {
    {"hair", "head", MeshKind::kBox, {0, 0, 0}, {0, 0.235f, -0.02f}, {0.045f, 0.09f, 0.22f}}};
// The same cap of hair as the short style, plus a tail jointed at its back. The cap must come
// first because the tail names it as parent.
constexpr HairPiece kPonytail[] = {
    {"hair", "head", MeshKind::kSphere, {0, 0, 0}, {0, 0.165f, -0.012f}, {0.225f, 0.2f, 0.245f}},
    {"ponytail",
     "hair",
     MeshKind::kCapsule,
     {0, 0.16f, -0.12f},
     {0, -0.1f, -0.02f},
     {0.07f, 0.13f, 0.07f}}};

// Deduces the array length so that styles with different piece counts share one return type. The
// span only views the array, which is fine for these tables since they last as long as the
// program.
template <size_t N>
std::span<const HairPiece> Pieces(const HairPiece (&pieces)[N]) {
  return pieces;
}

// No hair gives an empty span, so the caller's loop simply does nothing.
std::span<const HairPiece> HairOf(MannequinHair hair) {
  switch (hair) {
    case MannequinHair::kShort:
      return Pieces(kShortHair);
    case MannequinHair::kMohawk:
      return Pieces(kMohawk);
    case MannequinHair::kPonytail:
      return Pieces(kPonytail);
    case MannequinHair::kNone:
      break;
  }
  return {};
}

}  // namespace

void MannequinBuilder::bind(TypeBuilder<MannequinBuilder>& type) {
  type.field("height", &MannequinBuilder::height, "standing height, world units")
      .field("build", &MannequinBuilder::build, "body width relative to average")
      .field("skin_color", &MannequinBuilder::skin_color)
      .field("shirt_color", &MannequinBuilder::shirt_color)
      .field("pants_color", &MannequinBuilder::pants_color)
      .field("shoe_color", &MannequinBuilder::shoe_color)
      .field("hair", &MannequinBuilder::hair, "None, Short, Mohawk or Ponytail")
      .field("hair_color", &MannequinBuilder::hair_color)
      .field("long_sleeves", &MannequinBuilder::long_sleeves, "forearms in the sleeves' colour")
      .field("headwear", &MannequinBuilder::headwear, "None, Cap, Beanie or Bandana")
      .field("headwear_color", &MannequinBuilder::headwear_color)
      .field("jacket_color", &MannequinBuilder::jacket_color,
             "an open jacket over the shirt; alpha 0 none")
      .field("beard", &MannequinBuilder::beard, "in the hair colour")
      .field("glasses", &MannequinBuilder::glasses, "dark glasses")
      .field("glove_color", &MannequinBuilder::glove_color, "alpha 0: bare hands")
      .operation("BuildBones", &MannequinBuilder::build_bones);
}

void MannequinBuilder::build_bones() {
  // Building twice would double every part. It also means that changing height or colours after
  // the build has no effect on the existing figure.
  if (object().find_child("hips")) return;
  const float k = height / kReferenceHeight;
  // Build affects depth as well as width, but not height. Height 0.9 and build 1.2 give k = 0.5
  // and a scale of {0.6, 0.5, 0.6}, which puts a shoulder joint at x 0.156 instead of 0.26.
  const Vec3 scale{k * build, k, k * build};
  const MannequinOutfit dress = outfit();
  const Color sleeves = dress.wears_jacket() ? dress.jacket_color : shirt_color;
  Engine& e = engine();
  // Name to object, for finding parents. The pointers are used after more objects are created, so
  // this relies on objects staying at their addresses.
  std::vector<std::pair<std::string_view, SceneObject*>> built;
  for (const BoneSpec& bone_def : kBones) {
    // Parents come earlier in the table.
    SceneObject* parent = bone_def.parent.empty() ? &object() : nullptr;
    for (const auto& [name, bone_object] : built) {
      if (name == bone_def.parent) parent = bone_object;
    }
    // A bone whose parent was not found is skipped, and so is everything below it: losing "spine"
    // would also lose the chest, neck, head and arms.
    if (!parent) continue;
    SceneObject& bone = e.create_object(std::string(bone_def.name), parent);
    // Scale goes into the joint offsets and mesh sizes, not into the object's own scale, which
    // children would inherit and apply a second time.
    bone.set_local_position(Vec3::scale(bone_def.joint, scale));
    built.emplace_back(bone_def.name, &bone);
    auto& renderer = bone.add_component<MeshRenderer>();
    renderer.mesh = bone_def.mesh;
    renderer.center = Vec3::scale(bone_def.center, scale);
    renderer.size = Vec3::scale(bone_def.size, scale);
    switch (bone_def.part) {
      case Part::kSkin:
        renderer.material.color = skin_color;
        // Matches both forearms. A jacket without long_sleeves leaves them bare; with it they take
        // the jacket's colour. The neck and head are skin too and match neither name test.
        if (long_sleeves && bone_def.name.starts_with("lower_arm"))
          renderer.material.color = sleeves;
        if (dress.wears_gloves() && bone_def.name.starts_with("hand"))
          renderer.material.color = dress.glove_color;
        break;
      case Part::kShirt:
        // Under a jacket only the shirt's front shows (an outfit piece); the sleeves are the
        // jacket's.
        renderer.material.color = dress.wears_jacket() ? dress.jacket_color : shirt_color;
        break;
      case Part::kPants:
        renderer.material.color = pants_color;
        break;
      case Part::kShoe:
        renderer.material.color = shoe_color;
        break;
    }
  }
  // Hair needs the finished "head" bone.
  for (const HairPiece& piece : HairOf(hair)) {
    SceneObject* parent = nullptr;
    for (const auto& [name, bone_object] : built) {
      if (name == piece.parent) parent = bone_object;
    }
    if (!parent) continue;
    SceneObject& o = e.create_object(std::string(piece.name), parent);
    o.set_local_position(Vec3::scale(piece.joint, scale));
    // Registered like a bone so that the ponytail can find "hair".
    built.emplace_back(piece.name, &o);
    auto& renderer = o.add_component<MeshRenderer>();
    renderer.mesh = piece.mesh;
    renderer.center = Vec3::scale(piece.center, scale);
    renderer.size = Vec3::scale(piece.size, scale);
    renderer.material.color = hair_color;
  }
  // Outfit pieces get no joint offset, only a mesh centre measured from the bone's joint. They are
  // not added to `built`, so one piece cannot be the parent of another.
  for (const OutfitPiece& piece : outfit_pieces(dress, shirt_color, hair_color)) {
    SceneObject* parent = nullptr;
    for (const auto& [name, bone_object] : built) {
      if (name == piece.bone) parent = bone_object;
    }
    if (!parent) continue;
    SceneObject& o = e.create_object(std::string(piece.name), parent);
    auto& renderer = o.add_component<MeshRenderer>();
    renderer.mesh = piece.mesh;
    renderer.center = Vec3::scale(piece.center, scale);
    renderer.size = Vec3::scale(piece.size, scale);
    renderer.material.color = piece.color;
  }
}

}  // namespace engine
