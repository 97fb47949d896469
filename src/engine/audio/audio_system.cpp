/*
 * Drives the sources from the frame loop: begin_frame() moves them on in time, and render() later
 * turns the ones still playing into the mixer's complete voice list. Without a mixer only the
 * first half runs.
 */
#include "engine/audio/audio_system.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_world.h"

namespace engine {

AudioSystem::AudioSystem(Engine& engine, const AudioOptions& options) : engine_(engine) {
  if (options.use_device) mixer_ = AudioMixer::open(engine.log());
}

// Defined here because destroying the unique_ptr needs the full AudioMixer type, which the header
// only declares.
AudioSystem::~AudioSystem() = default;

void AudioSystem::begin_frame() {
  AudioWorld& world = AudioWorld::of(engine_);
  if (world.paused) return;
  const double dt = engine_.time().unscaled_delta_time();
  // advance() may destroy a finished one-shot, which only leaves the list at the frame's end.
  const std::vector<AudioSource*> sources = world.sources.items;
  for (AudioSource* s : sources)
    s->advance(dt);
}

void AudioSystem::render() {
  if (!mixer_) return;
  AudioWorld& world = AudioWorld::of(engine_);
  std::vector<Voice> voices;
  if (!world.paused) {
    const std::optional<AudioListener> listener = AudioListener::find(engine_);
    for (const AudioSource* s : world.sources.items) {
      // A paused source is left out of the list, which stops its voice; its own position stays for
      // when it resumes.
      if (!s->is_playing() || !s->current_clip()) continue;
      voices.push_back(Voice{s->playback_id(), s->current_clip(), s->time(),
                             s->output_gains(listener) * world.master_volume, s->loop});
    }
  }
  mixer_->set_voices(voices);
}

void AudioSystem::scene_changing() {
  // An empty list stops the old scene's voices before its objects are destroyed.
  if (mixer_) mixer_->set_voices({});
}

AudioSystem& install_audio(Engine& engine, const AudioOptions& options) {
  return engine.add_system(std::make_unique<AudioSystem>(engine, options));
}

}  // namespace engine
