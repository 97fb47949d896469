/*
 * Derives view and projection matrices from the object's transform and the camera's settings, and
 * converts points between world, viewport and screen space. Screen conversions go through the
 * viewport ones, which depend on pixel_rect() and aspect() and thus on the current Screen size.
 * Nothing is cached, so a moved object or resized screen shows in the next call. Enabled cameras
 * sit in RenderWorld's list, which main() searches.
 */
#include "engine/render/camera.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/render/render_world.h"
#include "engine/render/screen.h"

namespace engine {

void ViewRect::bind(TypeBuilder<ViewRect>& type) {
  type.field("x", &ViewRect::x)
      .field("y", &ViewRect::y)
      .field("width", &ViewRect::width)
      .field("height", &ViewRect::height);
}

void Camera::bind(TypeBuilder<Camera>& type) {
  type.field("field_of_view", &Camera::field_of_view, "vertical, degrees")
      .field("near_clip", &Camera::near_clip)
      .field("far_clip", &Camera::far_clip)
      .field("orthographic", &Camera::orthographic)
      .field("orthographic_size", &Camera::orthographic_size, "half the visible height")
      .field("clear_mode", &Camera::clear_mode, "Sky, SolidColor or DepthOnly")
      .field("clear_color", &Camera::clear_color)
      .field("viewport", &Camera::viewport, "x, y, width, height in 0..1 of the screen")
      .field("depth", &Camera::depth, "cameras draw in rising depth")
      .field("culling_mask", &Camera::culling_mask, "layers this camera sees")
      .field("main", &Camera::main_camera, "the main camera (or tag it MainCamera)");
}

Camera* Camera::main(Engine& engine) {
  for (Camera* c : RenderWorld::of(engine).cameras.items()) {
    // When several cameras qualify, the list's order decides.
    if (c->is_main()) return c;
  }
  return nullptr;
}

bool Camera::is_main() const {
  return main_camera || object().compare_tag("MainCamera");
}

void Camera::on_enable() {
  RenderWorld::of(engine()).cameras.add(this);
}
void Camera::on_disable() {
  RenderWorld::of(engine()).cameras.remove(this);
}

ViewRect Camera::pixel_rect() const {
  const Screen& screen = Screen::of(engine());
  const float w = static_cast<float>(screen.width()), h = static_cast<float>(screen.height());
  // Scales fractions to pixels: a viewport x of 0.5 on a screen 1920 wide starts at pixel 960.
  return {viewport.x * w, viewport.y * h, viewport.width * w, viewport.height * h};
}

float Camera::aspect() const {
  const ViewRect r = pixel_rect();
  // A rectangle without height reports 1, so the projection never divides by zero here.
  return r.height > 0 ? r.width / r.height : 1.0f;
}

Mat4 Camera::view_matrix() const {
  // GL eye space looks down -z; ours looks along +z, so the forward row is negated.
  const Quat q = object().rotation();
  const Vec3 eye = object().position();
  const Vec3 r = q * Vec3::right(), u = q * Vec3::up(), f = q * Vec3::forward();
  Mat4 m;
  // The last column holds the eye's negated offset along each axis, which moves the eye to the
  // origin. A point 5 units ahead ends up at z = -5.
  m.at(0, 0) = r.x, m.at(0, 1) = r.y, m.at(0, 2) = r.z, m.at(0, 3) = -Vec3::dot(r, eye);
  m.at(1, 0) = u.x, m.at(1, 1) = u.y, m.at(1, 2) = u.z, m.at(1, 3) = -Vec3::dot(u, eye);
  m.at(2, 0) = -f.x, m.at(2, 1) = -f.y, m.at(2, 2) = -f.z, m.at(2, 3) = Vec3::dot(f, eye);
  return m;
}

Mat4 Camera::projection_matrix() const {
  if (orthographic) {
    // Size 5 with aspect 2 shows 20 by 10 world units.
    const float h = orthographic_size, w = orthographic_size * aspect();
    return Mat4::orthographic(-w, w, -h, h, near_clip, far_clip);
  }
  return Mat4::perspective(field_of_view, aspect(), near_clip, far_clip);
}

Vec3 Camera::world_to_viewport_point(Vec3 world) const {
  const Vec3 ndc = view_projection().project_point(world);
  const Vec3 f = object().rotation() * Vec3::forward();
  // Maps -1..1 to 0..1, so the centre becomes 0.5. The z is the distance along forward, not the
  // projected depth, because viewport_to_world_point needs it to go back; it is negative behind
  // the camera.
  return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, Vec3::dot(world - object().position(), f)};
}

Vec3 Camera::viewport_to_world_point(Vec3 viewport_point) const {
  // Undoes the 0..1 mapping: 0 becomes -1 and 1 becomes 1.
  const float nx = viewport_point.x * 2 - 1, ny = viewport_point.y * 2 - 1;
  const float d = viewport_point.z;
  float half_h = orthographic_size;
  // A perspective view widens with distance: at 60 degrees and d = 10 the half height is tan(30°)
  // * 10, about 5.77. An orthographic one keeps its size at every distance.
  if (!orthographic) half_h = std::tan(field_of_view * kDegToRad * 0.5f) * d;
  const float half_w = half_h * aspect();
  const Quat q = object().rotation();
  // The offset is built in the camera's own axes (right, up, forward), then rotated into the
  // world.
  return object().position() + q * Vec3{nx * half_w, ny * half_h, d};
}

Vec3 Camera::screen_to_viewport_point(Vec3 screen) const {
  const ViewRect r = pixel_rect();
  // An empty rectangle yields 0 instead of dividing by zero. The z passes through unchanged, which
  // lets the world conversions chain through here.
  return {r.width > 0 ? (screen.x - r.x) / r.width : 0,
          r.height > 0 ? (screen.y - r.y) / r.height : 0, screen.z};
}

Vec3 Camera::viewport_to_screen_point(Vec3 v) const {
  const ViewRect r = pixel_rect();
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vec3 Camera::world_to_screen_point(Vec3 world) const {
  return viewport_to_screen_point(world_to_viewport_point(world));
}

Vec3 Camera::screen_to_world_point(Vec3 screen) const {
  return viewport_to_world_point(screen_to_viewport_point(screen));
}

Ray Camera::viewport_point_to_ray(Vec2 v) const {
  // The ray starts on the near plane, not at the eye, so distances along it are measured from
  // there.
  const Vec3 near_point = viewport_to_world_point({v.x, v.y, near_clip});
  if (orthographic) return {near_point, object().rotation() * Vec3::forward()};
  // A second point one unit deeper at the same viewport position lies on the same line of sight,
  // so the difference gives the direction. Orthographic rays are parallel and need only forward.
  const Vec3 far_point = viewport_to_world_point({v.x, v.y, near_clip + 1});
  return {near_point, (far_point - near_point).normalized()};
}

Ray Camera::screen_point_to_ray(Vec2 screen) const {
  // The z of 0 has no effect, since viewport_point_to_ray picks its own depths.
  const Vec3 v = screen_to_viewport_point({screen.x, screen.y, 0});
  return viewport_point_to_ray({v.x, v.y});
}

}  // namespace engine
