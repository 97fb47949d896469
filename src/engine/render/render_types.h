#pragma once
// Registration of the render components, enums and structs for content files.

namespace engine {

class TypeRegistry;

// Camera, MeshRenderer, Light, Sky, BlobShadow, ParticleSystem, LineRenderer, MannequinBuilder,
// and the Material, MaterialFloat and ViewRect structs with the MeshKind, ClearMode and
// ParticlePreset enums.
void register_render_types(TypeRegistry& registry);

}  // namespace engine
