#pragma once
// A particle emitter: particles leave the object (within `shape_radius`) in a cone around its
// up axis, age on scaled game time (they freeze with the game), fall with `gravity`, and fade
// from the start to the end colour and size. Simulated in headless runs too, so counts,
// lifetimes and visibility are the same with and without a window.
//
// A preset other than Custom (Hit, Dust, Fire, Sparks) sets the look and motion fields on
// awake (speeds, sizes, colours, gravity, lifetime, rate, burst, blending); the playback fields
// (play_on_awake, looping, duration, start_delay) stay as authored.

#include <vector>

#include "engine/core/random.h"
#include "engine/core/type_registry.h"
#include "engine/render/renderer.h"

namespace engine {

enum class ParticlePreset { kCustom, kHit, kDust, kFire, kSparks };

struct Particle {
  Vec3 position;
  Vec3 velocity;
  float age = 0;
  float lifetime = 1;
  float size_factor = 1;

  float life_fraction() const { return lifetime > 0 ? age / lifetime : 1; }
};

class ParticleSystem : public Renderer {
 public:
  static constexpr std::string_view kTypeName = "ParticleSystem";
  static void bind(TypeBuilder<ParticleSystem>& type);

  ParticlePreset preset = ParticlePreset::kCustom;
  bool play_on_awake = true;
  bool looping = true;
  float duration = 1;     // seconds of one emission cycle
  float start_delay = 0;  // seconds between play() and the first particle
  float lifetime = 1;
  float lifetime_variation = 0.25f;  // fraction of the lifetime, either way
  float start_speed_min = 1;
  float start_speed_max = 2;
  float start_size = 0.2f;
  float end_size = 0.1f;
  Color start_color = Color::white();
  Color end_color{1, 1, 1, 0};
  Vec3 gravity{0, 0, 0};
  float drag = 0;            // fraction of speed lost per second
  float emission_rate = 10;  // particles per second while emitting
  int burst_count = 0;       // particles at the start of each cycle
  float spread_angle = 25;   // cone half angle around the object's up, degrees
  float shape_radius = 0;
  int max_particles = 300;
  bool additive = false;  // glowing (fire, sparks) rather than covering (dust)
  int random_seed = 0;    // 0: from the object's name

  void play();
  // Stops emitting; the particles in flight live out their lifetimes.
  void stop();
  void clear() { particles_.clear(); }
  // Emits `count` particles at once.
  void emit(int count);
  bool is_emitting() const { return emitting_; }
  // Emitting, waiting to start, or particles still in flight.
  bool is_alive() const { return emitting_ || !particles_.empty(); }
  int particle_count() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  // Size and colour of a particle now.
  float size_of(const Particle& p) const;
  Color color_of(const Particle& p) const;
  void apply_preset(ParticlePreset kind);
  // A bigger or smaller burst of the same look: sizes by `k`, speeds by its square root (the
  // cloud's reach grows with it), the burst's count by `k`.
  void scale_effect(float k);

  // Advances the simulation by `seconds`; update() calls it with the frame's game time.
  void simulate(float seconds);
  RenderBounds world_bounds() const override;

  void awake() override;
  void update() override;

 private:
  void spawn_one();

  std::vector<Particle> particles_;
  Random random_;
  bool emitting_ = false;
  float delay_left_ = 0;
  float cycle_time_ = 0;
  float emit_debt_ = 0;  // fraction of a particle owed by the emission rate
  bool cycle_started_ = false;
};

}  // namespace engine
