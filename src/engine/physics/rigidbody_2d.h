#pragma once
// A 2D body for UI and menu objects: a dynamic body falls under the 2D gravity (scaled by
// gravity_scale) and moves by its velocity each physics step; a kinematic one moves only by
// its velocity; a static one stays. It writes its object's world x and y.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace engine {

enum class BodyType2D { kDynamic = 0, kKinematic = 1, kStatic = 2 };

class Rigidbody2D : public Component {
 public:
  static constexpr std::string_view kTypeName = "Rigidbody2D";
  static void bind(TypeBuilder<Rigidbody2D>& type);

  Vec2 velocity() const { return velocity_; }
  void set_velocity(Vec2 velocity) { velocity_ = velocity; }
  float gravity_scale() const { return gravity_scale_; }
  void set_gravity_scale(float scale) { gravity_scale_ = scale; }
  BodyType2D body_type() const { return body_type_; }
  void set_body_type(BodyType2D type) { body_type_ = type; }

  // One step of `seconds` under `gravity`.
  void advance(Vec2 gravity, float seconds);

  void on_enable() override;
  void on_disable() override;

 private:
  Vec2 velocity_;
  float gravity_scale_ = 1.0f;
  BodyType2D body_type_ = BodyType2D::kDynamic;
};

}  // namespace engine
