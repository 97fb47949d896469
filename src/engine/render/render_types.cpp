/*
 * Fills a type registry with the rendering types that content files can name. Enums go in with a
 * table of text names, while structs and components are passed only as template arguments. Nothing
 * is kept here: the result lives in the registry, so this has to run before content that uses
 * these names is read.
 */
#include "engine/render/render_types.h"

#include "engine/core/type_registry.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mannequin_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sky.h"

namespace engine {

void register_render_types(TypeRegistry& registry) {
  // The strings are separate from the C++ enumerators. Renaming kBox changes nothing for content,
  // but changing "Box" changes the name content has to use. An enumerator left out of its table
  // has no text name here.
  registry.add_enum<MeshKind>("MeshKind", {{"Box", MeshKind::kBox},
                                           {"Plane", MeshKind::kPlane},
                                           {"Quad", MeshKind::kQuad},
                                           {"Sphere", MeshKind::kSphere},
                                           {"Capsule", MeshKind::kCapsule},
                                           {"Cylinder", MeshKind::kCylinder}});
  registry.add_enum<ClearMode>("ClearMode", {{"Sky", ClearMode::kSky},
                                             {"SolidColor", ClearMode::kSolidColor},
                                             {"DepthOnly", ClearMode::kDepthOnly}});
  registry.add_enum<ParticlePreset>("ParticlePreset", {{"Custom", ParticlePreset::kCustom},
                                                       {"Hit", ParticlePreset::kHit},
                                                       {"Dust", ParticlePreset::kDust},
                                                       {"Fire", ParticlePreset::kFire},
                                                       {"Sparks", ParticlePreset::kSparks}});
  registry.add_enum<MannequinHeadwear>("MannequinHeadwear",
                                       {{"None", MannequinHeadwear::kNone},
                                        {"Cap", MannequinHeadwear::kCap},
                                        {"Beanie", MannequinHeadwear::kBeanie},
                                        {"Bandana", MannequinHeadwear::kBandana}});
  registry.add_enum<MannequinHair>("MannequinHair", {{"None", MannequinHair::kNone},
                                                     {"Short", MannequinHair::kShort},
                                                     {"Mohawk", MannequinHair::kMohawk},
                                                     {"Ponytail", MannequinHair::kPonytail}});
  registry.add_struct<MaterialFloat>();
  registry.add_struct<Material>();
  registry.add_struct<ViewRect>();
  // No name or field list is passed for a component, so these come from the class itself: Sky, for
  // one, carries kTypeName and a bind() that lists its fields. A new component needs a line here
  // besides those.
  registry.add<Camera>();
  registry.add<MeshRenderer>();
  registry.add<Light>();
  registry.add<Sky>();
  registry.add<BlobShadow>();
  registry.add<ParticleSystem>();
  registry.add<LineRenderer>();
  registry.add<MannequinBuilder>();
}

}  // namespace engine
