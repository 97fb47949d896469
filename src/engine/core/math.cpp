/*
 * Vector, quaternion and 4x4 matrix arithmetic, with a few scalar helpers. Public angles are in
 * degrees and become radians only inside. Quaternions are expected to have unit length when they
 * rotate or are compared, so results that blending or rounding could upset are normalized.
 * Matrices are stored column by column and multiply column vectors, so the right-hand factor acts
 * first.
 */
#include "engine/core/math.h"

#include <algorithm>
#include <iterator>

namespace engine {

Vec2 Vec2::normalized() const {
  const float len = length();
  return len > kEpsilon ? *this / len : Vec2{};
}

Vec3 Vec3::normalized() const {
  const float len = length();
  return len > kEpsilon ? *this / len : Vec3{};
}

Vec3 Vec3::move_towards(Vec3 current, Vec3 target, float max_delta) {
  const Vec3 to = target - current;
  const float dist = to.length();
  if (dist <= max_delta || dist < kEpsilon) return target;
  return current + to / dist * max_delta;
}

float Vec3::angle(Vec3 from, Vec3 to) {
  const float denom = std::sqrt(from.sqr_length() * to.sqr_length());
  if (denom < kEpsilon) return 0;
  // Rounding can push the cosine of parallel vectors just past 1, where acos() would return NaN.
  return std::acos(mathf::clamp(dot(from, to) / denom, -1.0f, 1.0f)) * kRadToDeg;
}

Quat Quat::angle_axis(float degrees, Vec3 axis) {
  const Vec3 n = axis.normalized();
  const float half = degrees * kDegToRad * 0.5f;
  const float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

// The rightmost factor acts first: z, then x, then y. euler_angles() undoes this same order, so
// the two must change together.
Quat Quat::euler(float x_deg, float y_deg, float z_deg) {
  return angle_axis(y_deg, Vec3::up()) * angle_axis(x_deg, Vec3::right()) *
         angle_axis(z_deg, Vec3::forward());
}

Quat Quat::look_rotation(Vec3 forward, Vec3 up) {
  Vec3 f = forward.normalized();
  if (f.sqr_length() < kEpsilon) return identity();
  Vec3 r = Vec3::cross(up, f);
  if (r.sqr_length() < kEpsilon) {
    // Looking straight along the up hint: any right axis works, pick a stable one.
    r = Vec3::cross(std::fabs(f.x) < 0.9f ? Vec3::right() : Vec3::forward(), f);
  }
  r = r.normalized();
  const Vec3 u = Vec3::cross(f, r);
  // Rotation matrix with columns r, u, f converted to a quaternion.
  const float m00 = r.x, m01 = u.x, m02 = f.x;
  const float m10 = r.y, m11 = u.y, m12 = f.y;
  const float m20 = r.z, m21 = u.z, m22 = f.z;
  const float trace = m00 + m11 + m22;
  Quat q;
  // s is four times the component taken from the square root, and the branches pick a large one so
  // that no division is by nearly zero. Facing (0, 0, -1) with up (0, 1, 0) has the diagonal -1,
  // 1, -1: the m11 branch gets s = 4 and gives (0, 1, 0, 0), a half turn about y.
  if (trace > 0) {
    const float s = std::sqrt(trace + 1.0f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

Quat Quat::from_to_rotation(Vec3 from, Vec3 to) {
  const Vec3 a = from.normalized(), b = to.normalized();
  const float d = Vec3::dot(a, b);
  if (d > 1.0f - kEpsilon) return identity();
  // Opposite vectors have a zero cross product, so any axis perpendicular to a will do for the
  // half turn. Right fails only when a lies along it, and then up serves.
  if (d < -1.0f + kEpsilon) {
    Vec3 axis = Vec3::cross(Vec3::right(), a);
    if (axis.sqr_length() < kEpsilon) axis = Vec3::cross(Vec3::up(), a);
    return angle_axis(180.0f, axis);
  }
  const Vec3 c = Vec3::cross(a, b);
  // For an angle A between them, c has length sin A and d is cos A; normalizing (sin A, 1 + cos A)
  // gives the sine and cosine of A / 2. At 90 degrees that is (1, 1), or 0.707 each.
  return Quat{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Quat Quat::slerp(Quat a, Quat b, float t) {
  return QuatArc(a, b).at(t);
}

QuatArc::QuatArc(Quat from, Quat to) : from_(from), to_(to) {
  float d = Quat::dot(from, to);
  // q and -q are the same rotation; negating one end makes the blend take the shorter way round.
  if (d < 0) {
    to_ = {-to.x, -to.y, -to.z, -to.w};
    d = -d;
  }
  // Above 0.9995 the rotations are less than about 3.6 degrees apart and the sine is close to
  // zero, so at() blends linearly and normalizes instead of dividing by it. This also keeps a dot
  // product rounded past 1 away from acos().
  nearly_straight_ = d > 0.9995f;
  if (nearly_straight_) return;
  theta_ = std::acos(d);
  sin_theta_ = std::sin(theta_);
}

Quat QuatArc::at(float t) const {
  t = mathf::clamp01(t);
  const Quat& a = from_;
  const Quat& b = to_;
  if (nearly_straight_) {
    return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                a.w + (b.w - a.w) * t}
        .normalized();
  }
  const float sa = std::sin((1 - t) * theta_) / sin_theta_;
  const float sb = std::sin(t * theta_) / sin_theta_;
  return {a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb};
}

float Quat::angle(Quat a, Quat b) {
  // The sign is dropped because q and -q rotate alike. acos() gives half the turn, so 0.7071
  // becomes 45 and then 90 degrees.
  const float d = std::min(std::fabs(dot(a, b)), 1.0f);
  return d > 1.0f - kEpsilon ? 0.0f : std::acos(d) * 2.0f * kRadToDeg;
}

Quat Quat::rotate_towards(Quat from, Quat to, float max_degrees) {
  const float total = angle(from, to);
  if (total < kEpsilon) return to;
  // Turns the step into a fraction of the arc: 10 degrees out of 40 gives t = 0.25. slerp() clamps
  // t, so a negative step stays at from.
  return slerp(from, to, std::min(1.0f, max_degrees / total));
}

// Expands q * v * conjugate(q) into two cross products, which holds only for a unit quaternion.
Vec3 Quat::operator*(Vec3 v) const {
  const Vec3 u{x, y, z};
  const Vec3 t = Vec3::cross(u, v) * 2.0f;
  return v + t * w + Vec3::cross(u, t);
}

Quat Quat::inverse() const {
  const float n = dot(*this, *this);
  if (n < kEpsilon) return identity();
  return {-x / n, -y / n, -z / n, w / n};
}

Quat Quat::normalized() const {
  const float n = std::sqrt(dot(*this, *this));
  if (n < kEpsilon) return identity();
  return {x / n, y / n, z / n, w / n};
}

namespace {
float wrap_degrees(float d) {
  // fmod() keeps the sign of its input, hence the shift that makes -90 into 270. Values within
  // 1e-4 of a full turn snap to 0, so rounding noise just below zero does not read as nearly 360.
  d = std::fmod(d, 360.0f);
  if (d < 0) d += 360.0f;
  if (d >= 360.0f - 1e-4f) d = 0;
  return d;
}
}  // namespace

Vec3 Quat::euler_angles() const {
  // Inverse of euler(): q = Ry * Rx * Rz.
  const float sinx = 2.0f * (w * x - y * z);
  float ex, ey, ez;
  // With x near 90 degrees up or down, the y and z turns share an axis and only their combination
  // can be recovered. It all goes to y, and z becomes 0.
  if (std::fabs(sinx) >= 0.9999f) {
    ex = std::copysign(kPi / 2, sinx);
    ey = 2.0f * std::atan2(y, w);
    ez = 0;
  } else {
    ex = std::asin(sinx);
    ey = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y));
    ez = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z));
  }
  return {wrap_degrees(ex * kRadToDeg), wrap_degrees(ey * kRadToDeg), wrap_degrees(ez * kRadToDeg)};
}

bool Quat::approx_equal(Quat o, float tolerance) const {
  return std::fabs(std::fabs(dot(*this, o)) - 1.0f) < tolerance;
}

Mat4 Mat4::trs(Vec3 t, Quat r, Vec3 s) {
  const Vec3 c0 = r * Vec3{s.x, 0, 0};
  const Vec3 c1 = r * Vec3{0, s.y, 0};
  const Vec3 c2 = r * Vec3{0, 0, s.z};
  Mat4 out;
  out.m[0] = c0.x, out.m[1] = c0.y, out.m[2] = c0.z, out.m[3] = 0;
  out.m[4] = c1.x, out.m[5] = c1.y, out.m[6] = c1.z, out.m[7] = 0;
  out.m[8] = c2.x, out.m[9] = c2.y, out.m[10] = c2.z, out.m[11] = 0;
  out.m[12] = t.x, out.m[13] = t.y, out.m[14] = t.z, out.m[15] = 1;
  return out;
}

Mat4 Mat4::perspective(float fov_y_deg, float aspect, float near_z, float far_z) {
  const float f = 1.0f / std::tan(fov_y_deg * kDegToRad * 0.5f);
  Mat4 out;
  std::fill(std::begin(out.m), std::end(out.m), 0.0f);
  out.at(0, 0) = f / aspect;
  out.at(1, 1) = f;
  // Maps z = -near_z to -1 and z = -far_z to 1 after the divide by w = -z. With near 1 and far 3
  // the two terms are -2 and -3, so z = -3 gives (6 - 3) / 3 = 1.
  out.at(2, 2) = (far_z + near_z) / (near_z - far_z);
  out.at(2, 3) = 2 * far_z * near_z / (near_z - far_z);
  out.at(3, 2) = -1;
  return out;
}

Mat4 Mat4::orthographic(float left, float right, float bottom, float top, float near_z,
                        float far_z) {
  // With left 0 and right 800 the x scale is 0.0025 and the offset -1, so x = 800 lands on 1. The
  // elements not set here keep what a default Mat4 holds.
  Mat4 out;
  out.at(0, 0) = 2 / (right - left);
  out.at(1, 1) = 2 / (top - bottom);
  out.at(2, 2) = -2 / (far_z - near_z);
  out.at(0, 3) = -(right + left) / (right - left);
  out.at(1, 3) = -(top + bottom) / (top - bottom);
  out.at(2, 3) = -(far_z + near_z) / (far_z - near_z);
  return out;
}

Mat4 Mat4::look_at(Vec3 eye, Vec3 target, Vec3 up) {
  // View matrix of a right-handed GL camera looking down its -z.
  const Vec3 f = (target - eye).normalized();
  const Vec3 s = Vec3::cross(f, up).normalized();
  const Vec3 u = Vec3::cross(s, f);
  Mat4 out;
  out.at(0, 0) = s.x, out.at(0, 1) = s.y, out.at(0, 2) = s.z;
  out.at(1, 0) = u.x, out.at(1, 1) = u.y, out.at(1, 2) = u.z;
  out.at(2, 0) = -f.x, out.at(2, 1) = -f.y, out.at(2, 2) = -f.z;
  // The dot products move the eye to the origin: an eye at (0, 0, 5) facing the origin sees it at
  // z = -5.
  out.at(0, 3) = -Vec3::dot(s, eye);
  out.at(1, 3) = -Vec3::dot(u, eye);
  out.at(2, 3) = Vec3::dot(f, eye);
  return out;
}

Mat4 Mat4::operator*(const Mat4& o) const {
  // Column by column, so that the four rows go through the vector unit together; each element
  // still sums its four products in the same order, so the result is the same to the bit.
  Mat4 out;
  for (int col = 0; col < 4; ++col) {
    float sum[4] = {0, 0, 0, 0};
    for (int k = 0; k < 4; ++k) {
      const float b = o.m[col * 4 + k];
      for (int row = 0; row < 4; ++row)
        sum[row] += m[k * 4 + row] * b;
    }
    for (int row = 0; row < 4; ++row)
      out.m[col * 4 + row] = sum[row];
  }
  return out;
}

Vec3 Mat4::transform_point(Vec3 p) const {
  return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
          at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
          at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}

Vec3 Mat4::transform_direction(Vec3 d) const {
  return {at(0, 0) * d.x + at(0, 1) * d.y + at(0, 2) * d.z,
          at(1, 0) * d.x + at(1, 1) * d.y + at(1, 2) * d.z,
          at(2, 0) * d.x + at(2, 1) * d.y + at(2, 2) * d.z};
}

Vec3 Mat4::project_point(Vec3 p) const {
  const Vec3 v = transform_point(p);
  const float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
  // A point in the camera's plane has w near 0 and no finite projection, so it comes back
  // undivided.
  if (std::fabs(w) < kEpsilon) return v;
  return v / w;
}

Mat4 Mat4::inverse() const {
  // Cofactor expansion; general enough for projection matrices too.
  const float* a = m;
  float inv[16];
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
           a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
            a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
           a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
           a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
           a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
           a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
            a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
            a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  // Expands along the first column with cofactors already computed. Below 1e-12 the matrix counts
  // as singular and a default Mat4 is returned; a uniform scale of 0.00001 falls there, with a
  // determinant of 1e-15.
  const float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  Mat4 out;
  if (std::fabs(det) < 1e-12f) return out;
  for (int i = 0; i < 16; ++i)
    out.m[i] = inv[i] / det;
  return out;
}

namespace mathf {
float move_towards(float current, float target, float max_delta) {
  if (std::fabs(target - current) <= max_delta) return target;
  return current + sign(target - current) * max_delta;
}

float repeat(float t, float length) {
  if (length <= 0) return 0;
  // floor() wraps negatives upward: repeat(-1, 3) is -1 + 3 = 2. The clamp catches rounding that
  // would step outside the range.
  return clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float ping_pong(float t, float length) {
  if (length <= 0) return 0;
  t = repeat(t, length * 2.0f);
  return length - std::fabs(t - length);
}

float smooth_step(float from, float to, float t) {
  t = clamp01(t);
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}

bool approximately(float a, float b) {
  // The tolerance is relative for magnitudes above 8 and a fixed 8e-6 below that, so values near
  // zero can still match.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f * 8);
}
}  // namespace mathf

}  // namespace engine
