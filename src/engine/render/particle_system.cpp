/*
 * Runs an emitter on the CPU: awake fills the fields from the preset, seeds the random source and
 * may start playing, then update passes the frame's time to simulate. Each step first ages and
 * moves the particles in flight and drops the expired ones, and only then emits, so a new particle
 * keeps its starting place and age 0 until the next step. Bursts, the steady rate and direct emit
 * calls all end in spawn_one, which holds the limit on the count. Size and colour are not stored
 * but worked out from a particle's age on request.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/engine.h"

namespace engine {

void ParticleSystem::bind(TypeBuilder<ParticleSystem>& type) {
  type.field("preset", &ParticleSystem::preset, "Custom, Hit, Dust, Fire or Sparks")
      .field("play_on_awake", &ParticleSystem::play_on_awake)
      .field("looping", &ParticleSystem::looping)
      .field("duration", &ParticleSystem::duration, "seconds of one emission cycle")
      .field("start_delay", &ParticleSystem::start_delay)
      .field("lifetime", &ParticleSystem::lifetime)
      .field("lifetime_variation", &ParticleSystem::lifetime_variation)
      .field("start_speed_min", &ParticleSystem::start_speed_min)
      .field("start_speed_max", &ParticleSystem::start_speed_max)
      .field("start_size", &ParticleSystem::start_size)
      .field("end_size", &ParticleSystem::end_size)
      .field("start_color", &ParticleSystem::start_color)
      .field("end_color", &ParticleSystem::end_color)
      .field("gravity", &ParticleSystem::gravity, "acceleration, world units/s^2")
      .field("drag", &ParticleSystem::drag)
      .field("emission_rate", &ParticleSystem::emission_rate, "particles per second")
      .field("burst_count", &ParticleSystem::burst_count, "particles at each cycle start")
      .field("spread_angle", &ParticleSystem::spread_angle, "cone half angle, degrees")
      .field("shape_radius", &ParticleSystem::shape_radius)
      .field("max_particles", &ParticleSystem::max_particles)
      .field("additive", &ParticleSystem::additive, "glowing blend")
      .field("random_seed", &ParticleSystem::random_seed)
      .operation("Play", &ParticleSystem::play)
      .operation("Stop", &ParticleSystem::stop)
      .operation("Clear", &ParticleSystem::clear)
      .operation("Emit", &ParticleSystem::emit);
}

// Overwrites the look and motion fields, so values authored in them survive only with kCustom. The
// playback fields, max_particles, lifetime_variation and random_seed are left alone.
void ParticleSystem::apply_preset(ParticlePreset kind) {
  preset = kind;
  switch (kind) {
    case ParticlePreset::kCustom:
      return;
    case ParticlePreset::kHit:
      lifetime = 0.35f, start_speed_min = 2.5f, start_speed_max = 5, start_size = 0.22f,
      end_size = 0.05f, start_color = {1, 0.95f, 0.7f, 1}, end_color = {1, 0.3f, 0.1f, 0},
      gravity = {0, -4, 0}, drag = 3, emission_rate = 0, burst_count = 18, spread_angle = 90,
      shape_radius = 0.05f, additive = true;
      return;
    case ParticlePreset::kDust:
      lifetime = 1.2f, start_speed_min = 0.3f, start_speed_max = 0.9f, start_size = 0.25f,
      end_size = 0.7f, start_color = {0.62f, 0.56f, 0.48f, 0.55f},
      end_color = {0.6f, 0.55f, 0.5f, 0}, gravity = {0, 0.15f, 0}, drag = 1.5f, emission_rate = 0,
      burst_count = 14, spread_angle = 80, shape_radius = 0.3f, additive = false;
      return;
    case ParticlePreset::kFire:
      lifetime = 0.9f, start_speed_min = 0.8f, start_speed_max = 1.6f, start_size = 0.45f,
      end_size = 0.1f, start_color = {1, 0.75f, 0.25f, 0.9f}, end_color = {0.9f, 0.15f, 0.05f, 0},
      gravity = {0, 1.2f, 0}, drag = 0.5f, emission_rate = 40, burst_count = 0, spread_angle = 12,
      shape_radius = 0.25f, additive = true;
      return;
    case ParticlePreset::kSparks:
      lifetime = 0.6f, start_speed_min = 3, start_speed_max = 6, start_size = 0.07f,
      end_size = 0.03f, start_color = {1, 0.9f, 0.5f, 1}, end_color = {1, 0.4f, 0.1f, 0},
      gravity = {0, -9.81f, 0}, drag = 0.3f, emission_rate = 25, burst_count = 10,
      spread_angle = 50, shape_radius = 0.02f, additive = true;
      return;
  }
}

// With k = 4 a Hit burst's start size goes from 0.22 to 0.88, its lowest speed from 2.5 to 5 and
// its count from 18 to 72. Call it after awake when a preset is set, since apply_preset assigns
// these fields afresh. Repeated calls multiply up.
void ParticleSystem::scale_effect(float k) {
  if (k <= 0) return;
  const float reach = std::sqrt(k);
  start_size *= k;
  end_size *= k;
  start_speed_min *= reach;
  start_speed_max *= reach;
  shape_radius *= reach;
  burst_count = std::max(1, static_cast<int>(std::lround(static_cast<float>(burst_count) * k)));
}

void ParticleSystem::awake() {
  if (preset != ParticlePreset::kCustom) apply_preset(preset);
  // With no seed given, emitters whose objects share a name start from the same seed.
  const uint64_t seed = random_seed != 0 ? static_cast<uint64_t>(random_seed)
                                         : std::hash<std::string>{}(object().name());
  random_.reseed(seed);
  if (play_on_awake) play();
}

// Restarts the delay and the cycle but keeps the particles in flight; clear() removes those.
void ParticleSystem::play() {
  emitting_ = true;
  delay_left_ = start_delay;
  cycle_time_ = 0;
  emit_debt_ = 0;
  cycle_started_ = false;
}

void ParticleSystem::stop() {
  emitting_ = false;
}

void ParticleSystem::emit(int count) {
  for (int i = 0; i < count; ++i)
    spawn_one();
}

void ParticleSystem::spawn_one() {
  // At the limit the request is dropped, not queued, so emit may add fewer particles than asked
  // for.
  if (static_cast<int>(particles_.size()) >= max_particles) return;
  // A direction in the cone around the object's up axis.
  const float cos_max = std::cos(mathf::clamp(spread_angle, 0.0f, 180.0f) * kDegToRad);
  // Drawing the cosine evenly, not the angle, spreads directions evenly over the cone's cap
  // instead of crowding them at the axis. A spread of 90 gives cos_max = 0 and so the upper half
  // sphere.
  const float cos_t = 1.0f - random_.value() * (1.0f - cos_max);
  const float sin_t = std::sqrt(std::max(0.0f, 1.0f - cos_t * cos_t));
  const float phi = random_.range(0, 2 * kPi);
  const Vec3 local_dir{sin_t * std::cos(phi), cos_t, sin_t * std::sin(phi)};
  const Vec3 dir = object().rotation() * local_dir;
  Vec3 offset;
  if (shape_radius > 0) {
    // Each axis is drawn separately, so the starting points fill a world-aligned cube, which does
    // not turn with the object.
    const Vec3 r{random_.range(-1, 1), random_.range(-1, 1), random_.range(-1, 1)};
    offset = r * shape_radius;
  }
  Particle p;
  p.position = object().position() + offset;
  // The inner max keeps the range in order when the authored maximum is below the minimum.
  p.velocity = dir * random_.range(start_speed_min, std::max(start_speed_min, start_speed_max));
  // A lifetime of 1.2 with variation 0.25 gives 0.9 to 1.5 seconds. The floor keeps the value
  // above zero when the variation is 1 or more.
  p.lifetime = std::max(0.01f, lifetime * (1 + random_.range(-1, 1) * lifetime_variation));
  p.size_factor = random_.range(0.8f, 1.2f);
  particles_.push_back(p);
}

void ParticleSystem::simulate(float seconds) {
  if (seconds <= 0) return;
  for (Particle& p : particles_) {
    p.age += seconds;
    p.velocity += gravity * seconds;
    // Drag acts after gravity and so damps this step's fall too. The floor at 0 stops a long step
    // from reversing the motion: drag 3 over 0.5 s would otherwise give a factor of -0.5.
    p.velocity *= std::max(0.0f, 1.0f - drag * seconds);
    p.position += p.velocity * seconds;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (!emitting_) return;
  if (delay_left_ > 0) {
    delay_left_ -= seconds;
    if (delay_left_ > 0) return;
    // Only the time past the delay counts towards emission: with 0.01 s left and a step of 0.016,
    // the cycle starts with 0.006.
    seconds = -delay_left_;
  }
  if (!cycle_started_) {
    cycle_started_ = true;
    emit(burst_count);
  }
  cycle_time_ += seconds;
  emit_debt_ += emission_rate * seconds;
  // The remainder carries over, so the rate holds at any frame length: 40 per second at 0.016 s
  // owes 0.64, then 1.28, which spawns one and leaves 0.28. The debt is paid even if spawn_one
  // refuses, so a full system does not save up a later burst.
  while (emit_debt_ >= 1) {
    spawn_one();
    emit_debt_ -= 1;
  }
  if (cycle_time_ >= duration) {
    if (looping) {
      // Subtracting the duration, not resetting to 0, keeps the overshoot, so cycles do not drift
      // with the frame length.
      cycle_time_ -= duration;
      emit(burst_count);
    } else {
      emitting_ = false;
    }
  }
}

void ParticleSystem::update() {
  simulate(static_cast<float>(engine().time().delta_time()));
}

float ParticleSystem::size_of(const Particle& p) const {
  return mathf::lerp(start_size, end_size, p.life_fraction()) * p.size_factor;
}

Color ParticleSystem::color_of(const Particle& p) const {
  return Color::lerp(start_color, end_color, mathf::clamp01(p.life_fraction()));
}

RenderBounds ParticleSystem::world_bounds() const {
  RenderBounds b;
  // 1.2 is the top of the size_factor range in spawn_one, so the padding allows for the largest
  // particle.
  const float pad = std::max(start_size, end_size) * 1.2f;
  const Vec3 e{pad, pad, pad};
  for (const Particle& p : particles_) {
    b.add(p.position - e);
    b.add(p.position + e);
  }
  if (b.empty) {
    // Nothing in flight: the emitter's own volume, so a waiting effect can still be seen.
    const float r = shape_radius + pad;
    b.add(object().position() - Vec3{r, r, r});
    b.add(object().position() + Vec3{r, r, r});
  }
  return b;
}

}  // namespace engine
