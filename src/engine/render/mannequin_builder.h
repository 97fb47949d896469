#pragma once
// Builds a jointed mannequin under its object on awake: one child object per bone, placed at
// the joint, each with a MeshRenderer whose mesh hangs off the joint, so that turning a bone's
// local rotation swings the limb and everything below it. The animation system drives the
// bones by name:
//
//   hips ─┬─ spine ── chest ─┬─ neck ── head
//         │                  ├─ upper_arm_l ── lower_arm_l ── hand_l
//         │                  └─ upper_arm_r ── lower_arm_r ── hand_r
//         ├─ upper_leg_l ── lower_leg_l ── foot_l
//         └─ upper_leg_r ── lower_leg_r ── foot_r
//
// The mannequin stands on its object's origin and faces its forward (+z); its left side is -x.
// A template authors a fighter as an object with this component and its proportions, colours,
// hair and sleeves, and its outfit (mannequin_outfit.h: headwear, beard, glasses, an open
// jacket, gloves); an object that already has a "hips" child (a copy of a built mannequin) is
// left as it is. Hair is a "hair" object under the head (and a "ponytail" below it); each outfit
// piece an object of its name under its bone.

#include <array>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"
#include "engine/render/mannequin_outfit.h"

namespace engine {

enum class MannequinHair { kNone, kShort, kMohawk, kPonytail };

class MannequinBuilder : public Component {
 public:
  static constexpr std::string_view kTypeName = "MannequinBuilder";
  static void bind(TypeBuilder<MannequinBuilder>& type);

  static constexpr std::array<std::string_view, 17> kBoneNames = {
      "hips",        "spine",  "chest",       "neck",        "head",   "upper_arm_l",
      "lower_arm_l", "hand_l", "upper_arm_r", "lower_arm_r", "hand_r", "upper_leg_l",
      "lower_leg_l", "foot_l", "upper_leg_r", "lower_leg_r", "foot_r"};

  float height = 1.8f;  // standing height, world units
  float build = 1;      // width of the body relative to an average build
  Color skin_color{0.87f, 0.67f, 0.52f, 1};
  Color shirt_color{0.8f, 0.16f, 0.14f, 1};
  Color pants_color{0.18f, 0.22f, 0.36f, 1};
  Color shoe_color{0.12f, 0.1f, 0.09f, 1};
  MannequinHair hair = MannequinHair::kNone;
  Color hair_color{0.1f, 0.07f, 0.05f, 1};
  bool long_sleeves = false;  // the forearms wear the shirt's colour instead of skin
  // The outfit (mannequin_outfit.h).
  MannequinHeadwear headwear = MannequinHeadwear::kNone;
  Color headwear_color{0.1f, 0.1f, 0.12f, 1};
  Color jacket_color = Color::clear();  // alpha 0: no jacket
  bool beard = false;
  bool glasses = false;
  Color glove_color = Color::clear();  // alpha 0: bare hands

  MannequinOutfit outfit() const {
    return {headwear, headwear_color, jacket_color, beard, glasses, glove_color};
  }

  // Builds the bones now unless they exist; awake calls it.
  void build_bones();

  void awake() override { build_bones(); }
};

}  // namespace engine
