#pragma once
// A soft round shadow on the ground under a unit: a dark disc at `ground_height` below the
// object, fading towards its rim and as the object rises (a jump lightens its shadow).

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace engine {

class BlobShadow : public Component {
 public:
  static constexpr std::string_view kTypeName = "BlobShadow";
  static void bind(TypeBuilder<BlobShadow>& type);

  float radius = 0.5f;
  float opacity = 0.6f;
  float ground_height = 0;
  // Height above the ground at which the shadow has faded out.
  float fade_height = 3;

  // Where the disc lies and how dark it is right now.
  Vec3 ground_point() const;
  float current_opacity() const;

  void on_enable() override;
  void on_disable() override;
};

}  // namespace engine
