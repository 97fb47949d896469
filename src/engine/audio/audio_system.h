#pragma once
// Audio in the frame loop: moves every playing source on by the frame's real time and, with a
// sound device, hands the playing sources to the mixer with the gains they are heard at by the
// main camera this frame. Headless runs mix into nothing but keep clip lengths and playing
// states exactly as a windowed run would.

#include <memory>

#include "engine/core/engine.h"

namespace engine {

class AudioMixer;

struct AudioOptions {
  bool use_device = false;  // open the sound device (windowed runs)
};

class AudioSystem final : public EngineSystem {
 public:
  AudioSystem(Engine& engine, const AudioOptions& options);
  ~AudioSystem() override;

  bool has_device() const { return mixer_ != nullptr; }
  void begin_frame() override;
  // After the frame's updates, so that sounds started this frame are heard now.
  void render() override;
  void scene_changing() override;

 private:
  Engine& engine_;
  std::unique_ptr<AudioMixer> mixer_;
};

AudioSystem& install_audio(Engine& engine, const AudioOptions& options = {});

}  // namespace engine
