#pragma once
// Sound data: mono float samples at the file's own rate. Clips load from WAV files under the
// content folder ("audio/punch.wav") once per engine and are shared by every source.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Engine;

struct AudioClip {
  std::string name;  // the path it was loaded from
  int sample_rate = 22050;
  std::vector<float> samples;  // mono, -1..1

  double length_seconds() const {
    return sample_rate > 0 ? static_cast<double>(samples.size()) / sample_rate : 0.0;
  }
};

// Reads a WAV file of any format SDL understands; null (and a log line) when it cannot.
std::shared_ptr<const AudioClip> load_wav(const std::string& path, std::string name);
// The same from the file's bytes; `path` names the file in log lines.
std::shared_ptr<const AudioClip> load_wav_bytes(std::string_view bytes, const std::string& path,
                                                std::string name);

class AudioClips {
 public:
  static AudioClips& of(Engine& engine);
  // The clip at `path` under the content folder, loaded on first use; null when missing
  // (logged once per path).
  std::shared_ptr<const AudioClip> get(Engine& engine, std::string_view path);

 private:
  std::unordered_map<std::string, std::shared_ptr<const AudioClip>> clips_;
};

}  // namespace engine
