/*
 * Turns WAV bytes into mono float clips and caches them by path. AudioClips::get() calls
 * load_wav() on the first request, which reads the file and passes its bytes to load_wav_bytes();
 * there the chunk sizes are checked before SDL parses and converts them. Failures are logged and
 * come back as null, and the cache keeps that null as well.
 */
#include "engine/audio/audio_clip.h"

#include <SDL.h>

#include <cstring>
#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/data/asset_library.h"

namespace engine {

namespace {
// SDL sizes its buffers from the chunk lengths a file declares, so a damaged header that claims
// gigabytes would be believed: every chunk must fit in the bytes the file really has.
std::string riff_problem(std::string_view file) {
  if (file.size() < 12 || file.substr(0, 4) != "RIFF" || file.substr(8, 4) != "WAVE") {
    return "not a RIFF WAVE file";
  }
  // Walks the chunk headers, each a four-byte tag and a little-endian 32-bit size; fewer than 8
  // trailing bytes end the walk without an error.
  for (size_t at = 12; at + 8 <= file.size();) {
    const auto* size_bytes = reinterpret_cast<const unsigned char*>(file.data() + at + 4);
    const size_t size = size_bytes[0] | size_bytes[1] << 8 | size_bytes[2] << 16 |
                        static_cast<size_t>(size_bytes[3]) << 24;
    // The loop condition guarantees at + 8 <= file.size(), so this subtraction cannot wrap around.
    const size_t left = file.size() - at - 8;
    if (size > left) {
      return "its '" + std::string(file.substr(at, 4)) + "' chunk claims " + std::to_string(size) +
             " bytes, but only " + std::to_string(left) + " follow";
    }
    // A 5-byte chunk at offset 12 puts the next header at 12 + 8 + 5 + 1 = 26.
    at += 8 + size + (size & 1);  // chunks are padded to an even length
  }
  return {};
}
}  // namespace

std::shared_ptr<const AudioClip> load_wav(const std::string& path, std::string name) {
  const auto bytes = read_file_text(path, FileKind::kContent);
  if (!bytes) {
    Logger::current().error("audio: cannot load " + path + ": the file cannot be read");
    return nullptr;
  }
  return load_wav_bytes(*bytes, path, std::move(name));
}

std::shared_ptr<const AudioClip> load_wav_bytes(std::string_view file, const std::string& path,
                                                std::string name) {
  if (const std::string problem = riff_problem(file); !problem.empty()) {
    Logger::current().error("audio: cannot load " + path + ": " + problem);
    return nullptr;
  }
  SDL_AudioSpec format;
  Uint8* data = nullptr;
  Uint32 length = 0;
  SDL_RWops* source = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
  // With freesrc set, SDL closes the source on failure too, so no path here has to. On success
  // `data` belongs to this function until SDL_FreeWAV().
  if (!source || !SDL_LoadWAV_RW(source, /*freesrc=*/1, &format, &data, &length)) {
    Logger::current().error("audio: cannot load " + path + ": " + SDL_GetError());
    return nullptr;
  }
  if (length == 0) {
    Logger::current().error("audio: cannot load " + path + ": it holds no samples");
    SDL_FreeWAV(data);
    return nullptr;
  }
  // Convert to mono float at the file's rate; the mixer resamples when it plays.
  SDL_AudioCVT cvt;
  // Source and target rates are both format.freq, so only the sample format and channel count
  // change.
  if (SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq, AUDIO_F32SYS, 1,
                        format.freq) < 0) {
    Logger::current().error("audio: cannot convert " + path + ": " + SDL_GetError());
    SDL_FreeWAV(data);
    return nullptr;
  }
  // SDL converts in place and the data may grow on the way, so the buffer needs len_mult times the
  // input size. One second of 8-bit mono at 22050 Hz is 22050 bytes and ends as 88200 bytes of
  // float.
  std::vector<Uint8> buffer(static_cast<size_t>(length) * static_cast<size_t>(cvt.len_mult));
  std::memcpy(buffer.data(), data, length);
  SDL_FreeWAV(data);
  cvt.buf = buffer.data();
  cvt.len = static_cast<int>(length);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    Logger::current().error("audio: cannot convert " + path + ": " + SDL_GetError());
    return nullptr;
  }
  // len_cvt is meaningful only after a conversion has run; input that is already mono float keeps
  // its loaded length.
  const int bytes = cvt.needed ? cvt.len_cvt : static_cast<int>(length);
  if (static_cast<size_t>(bytes) < sizeof(float)) {  // less than one sample once converted
    Logger::current().error("audio: cannot load " + path + ": it holds no samples");
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->sample_rate = format.freq;
  // The division drops a trailing partial sample, and the copy below uses the rounded-down size.
  clip->samples.resize(static_cast<size_t>(bytes) / sizeof(float));
  std::memcpy(clip->samples.data(), buffer.data(), clip->samples.size() * sizeof(float));
  return clip;
}

AudioClips& AudioClips::of(Engine& engine) {
  return engine.statics<AudioClips>();
}

// The key is the path exactly as given, so two spellings of one file load as two clips. An empty
// path returns null without a log line or a cache entry.
std::shared_ptr<const AudioClip> AudioClips::get(Engine& engine, std::string_view path) {
  if (path.empty()) return nullptr;
  const std::string key(path);
  auto it = clips_.find(key);
  if (it != clips_.end()) return it->second;
  std::shared_ptr<const AudioClip> clip;
  if (!engine.assets()) {
    engine.log().once(LogLevel::kError, "audio: no content folder to load " + key + " from");
  } else {
    clip = load_wav((engine.assets()->root() / key).string(), key);
  }
  clips_.emplace(key, clip);  // a missing clip is not looked for again
  return clip;
}

}  // namespace engine
