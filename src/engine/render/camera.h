#pragma once
// A camera: looks along its object's forward (+z) with its up (+y). Several cameras may draw
// into one screen, in order of `depth`, each into its viewport rectangle. The main camera is the
// first enabled one marked `main` or tagged "MainCamera".
//
// Points: screen points are pixels with the origin at the bottom left of the screen; viewport
// points are 0..1 across the camera's rectangle, origin bottom left; in both, z is the distance
// in world units in front of the camera.

#include "engine/core/component.h"
#include "engine/core/layers.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"

namespace engine {

class Engine;

// A part of the screen in 0..1 units, origin bottom left.
struct ViewRect {
  static constexpr std::string_view kTypeName = "ViewRect";
  static void bind(TypeBuilder<ViewRect>& type);

  float x = 0, y = 0, width = 1, height = 1;
};

enum class ClearMode { kSky, kSolidColor, kDepthOnly };

struct Ray {
  Vec3 origin;
  Vec3 direction;  // unit length
  Vec3 point_at(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
 public:
  static constexpr std::string_view kTypeName = "Camera";
  static void bind(TypeBuilder<Camera>& type);

  // The main camera of `engine`, or nullptr.
  static Camera* main(Engine& engine);

  float field_of_view = 60;  // vertical, degrees
  float near_clip = 0.3f;
  float far_clip = 1000;
  bool orthographic = false;
  float orthographic_size = 5;  // half the height seen, in world units
  ClearMode clear_mode = ClearMode::kSky;
  Color clear_color{0.19f, 0.3f, 0.47f, 1};
  ViewRect viewport;
  float depth = 0;  // drawing order: lower first
  LayerMask culling_mask = LayerMask::everything();
  bool main_camera = false;

  bool is_main() const;
  // The camera's rectangle in screen pixels: x, y, width, height.
  ViewRect pixel_rect() const;
  float aspect() const;

  Mat4 view_matrix() const;
  Mat4 projection_matrix() const;
  Mat4 view_projection() const { return projection_matrix() * view_matrix(); }

  Vec3 world_to_viewport_point(Vec3 world) const;
  Vec3 viewport_to_world_point(Vec3 viewport) const;
  Vec3 world_to_screen_point(Vec3 world) const;
  Vec3 screen_to_world_point(Vec3 screen) const;
  Vec3 screen_to_viewport_point(Vec3 screen) const;
  Vec3 viewport_to_screen_point(Vec3 viewport) const;
  Ray viewport_point_to_ray(Vec2 viewport) const;
  Ray screen_point_to_ray(Vec2 screen) const;

  void on_enable() override;
  void on_disable() override;
};

}  // namespace engine
