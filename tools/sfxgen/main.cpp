// sfxgen: makes the game's sound effects and its music loop from nothing, into WAV files
// (mono, 22050 Hz, 16 bit). The output is the same on every run, so the files can be committed
// and checked.
//
//   sfxgen DIR           writes every sound into DIR
//   sfxgen --check DIR   exits 1 if a file in DIR differs from what would be written

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "sfxgen/synth.h"

namespace {

using sfx::Samples;

Samples punch() {
  Samples s = sfx::tone(0.18, 140, 60, 22, 0.9f);
  Samples n = sfx::noise(0.12, 11, 35, 0.6f);
  sfx::low_pass(n, 2500);
  sfx::mix_into(s, n, 0);
  sfx::fade(s, 0.002, 0.03);
  sfx::normalize(s, 0.9f);
  return s;
}

// The same blow a little lower and duller, so that a chain of punches does not repeat itself.
Samples punch_2() {
  Samples s = sfx::tone(0.2, 120, 50, 20, 0.9f);
  Samples n = sfx::noise(0.13, 21, 30, 0.6f);
  sfx::low_pass(n, 1900);
  sfx::mix_into(s, n, 0);
  sfx::fade(s, 0.002, 0.03);
  sfx::normalize(s, 0.9f);
  return s;
}

Samples kick() {
  Samples s = sfx::tone(0.26, 110, 45, 14, 1.0f);
  Samples n = sfx::noise(0.16, 12, 25, 0.5f);
  sfx::low_pass(n, 1500);
  sfx::mix_into(s, n, 0.005);
  sfx::fade(s, 0.002, 0.05);
  sfx::normalize(s, 0.9f);
  return s;
}

Samples whoosh() {
  Samples s = sfx::noise(0.35, 13, 0, 1.0f);
  sfx::low_pass(s, 1800);
  sfx::high_pass(s, 300);
  // Swell then fade: a blow passing by.
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = static_cast<double>(i) / s.size();
    s[i] *= static_cast<float>(std::sin(t * 3.14159) * std::sin(t * 3.14159));
  }
  sfx::normalize(s, 0.6f);
  return s;
}

Samples whoosh_2() {
  Samples s = sfx::noise(0.28, 22, 0, 1.0f);
  sfx::low_pass(s, 2400);
  sfx::high_pass(s, 450);
  // A quicker pass: the swell peaks early.
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = static_cast<double>(i) / s.size();
    s[i] *= static_cast<float>(std::sin(std::sqrt(t) * 3.14159));
  }
  sfx::normalize(s, 0.55f);
  return s;
}

// A shoe on asphalt: a soft low thump under a short scuff of grit. `seed` and `pitch` make
// the left and the right foot differ.
Samples footstep(uint32_t seed, double pitch) {
  Samples s = sfx::tone(0.09, 95 * pitch, 60 * pitch, 45, 0.7f);
  Samples grit = sfx::noise(0.07, seed, 55, 0.45f);
  sfx::low_pass(grit, 3200);
  sfx::high_pass(grit, 700);
  sfx::mix_into(s, grit, 0.004);
  sfx::fade(s, 0.001, 0.02);
  sfx::normalize(s, 0.5f);
  return s;
}

Samples hit() {
  Samples s = sfx::noise(0.15, 14, 40, 1.0f);
  sfx::low_pass(s, 4000);
  sfx::mix_into(s, sfx::tone(0.1, 220, 90, 40, 0.8f), 0);
  sfx::fade(s, 0.001, 0.02);
  sfx::normalize(s, 0.95f);
  return s;
}

Samples block() {
  Samples s = sfx::tone(0.16, 520, 500, 30, 0.6f);
  sfx::mix_into(s, sfx::tone(0.16, 810, 790, 38, 0.4f), 0);
  Samples n = sfx::noise(0.04, 15, 80, 0.5f);
  sfx::high_pass(n, 1500);
  sfx::mix_into(s, n, 0);
  sfx::fade(s, 0.001, 0.03);
  sfx::normalize(s, 0.85f);
  return s;
}

Samples fall() {
  Samples s = sfx::tone(0.5, 70, 35, 8, 1.0f);
  Samples n = sfx::noise(0.45, 16, 9, 0.7f);
  sfx::low_pass(n, 600);
  sfx::mix_into(s, n, 0.01);
  sfx::mix_into(s, sfx::tone(0.2, 60, 40, 18, 0.5f), 0.18);
  sfx::fade(s, 0.003, 0.08);
  sfx::normalize(s, 0.9f);
  return s;
}

Samples coin() {
  Samples s = sfx::square(0.08, 988, 10, 0.5f);
  sfx::mix_into(s, sfx::square(0.3, 1319, 9, 0.5f), 0.07);
  sfx::fade(s, 0.002, 0.05);
  sfx::normalize(s, 0.7f);
  return s;
}

Samples click() {
  Samples s = sfx::tone(0.04, 1400, 900, 90, 1.0f);
  sfx::fade(s, 0.0005, 0.01);
  sfx::normalize(s, 0.6f);
  return s;
}

// A press on a locked button: two low, flat buzzes.
Samples locked() {
  Samples s;
  for (int i = 0; i < 2; ++i)
    sfx::mix_into(s, sfx::square(0.07, 185, 12, 0.5f), i * 0.09);
  sfx::low_pass(s, 2000);
  sfx::fade(s, 0.002, 0.02);
  sfx::normalize(s, 0.6f);
  return s;
}

Samples pickup() {
  Samples s;
  const double notes[] = {523, 659, 784, 1047};
  for (int i = 0; i < 4; ++i)
    sfx::mix_into(s, sfx::square(0.12, notes[i], 14, 0.45f), i * 0.06);
  sfx::fade(s, 0.002, 0.06);
  sfx::normalize(s, 0.7f);
  return s;
}

Samples breaking() {
  Samples s = sfx::silence(0.6);
  // Splinters: short bright bursts at irregular times, then a low crash under them.
  sfx::Noise timing(17);
  for (int i = 0; i < 12; ++i) {
    Samples n = sfx::noise(0.06, 100 + i, 60, 0.6f);
    sfx::high_pass(n, 1200);
    sfx::mix_into(s, n, 0.02 + 0.25 * (timing.next() * 0.5 + 0.5) + i * 0.02);
  }
  Samples crash = sfx::noise(0.5, 18, 7, 0.8f);
  sfx::low_pass(crash, 900);
  sfx::mix_into(s, crash, 0);
  sfx::fade(s, 0.001, 0.1);
  sfx::normalize(s, 0.9f);
  return s;
}

Samples shot() {
  Samples s = sfx::noise(0.4, 19, 14, 1.0f);
  sfx::low_pass(s, 3000);
  sfx::mix_into(s, sfx::tone(0.3, 90, 40, 12, 0.9f), 0);
  sfx::fade(s, 0.0005, 0.08);
  sfx::normalize(s, 0.95f);
  return s;
}

// The power strike's fire: a deep whoomp as it catches, then a crackling roar that dies away.
Samples fire_roar() {
  Samples s = sfx::silence(2.5);
  Samples whoomp = sfx::tone(0.6, 140, 38, 5, 0.9f);
  sfx::mix_into(s, whoomp, 0);
  Samples roar = sfx::noise(2.4, 41, 1.2, 0.7f);
  sfx::low_pass(roar, 700);
  sfx::mix_into(s, roar, 0.02);
  sfx::Noise timing(43);
  for (int i = 0; i < 30; ++i) {
    Samples crackle = sfx::noise(0.025, static_cast<uint32_t>(500 + i), 120, 0.35f);
    sfx::high_pass(crackle, 2500);
    sfx::mix_into(s, crackle, 0.1 + i * 0.07 + 0.03 * timing.next());
  }
  sfx::fade(s, 0.01, 0.6);
  sfx::normalize(s, 0.9f);
  return s;
}

// Eight seconds at 120 beats a minute: four bars of drums, bass and a short riff, cut so the
// end runs into the start.
Samples music_loop() {
  constexpr double kBeat = 0.5;
  Samples s = sfx::silence(16 * kBeat);
  const double bass[] = {55, 55, 65.4, 49};  // A, A, C, G: one per bar
  for (int bar = 0; bar < 4; ++bar) {
    for (int beat = 0; beat < 4; ++beat) {
      const double at = (bar * 4 + beat) * kBeat;
      Samples drum = sfx::tone(0.2, 120, 45, 18, 0.8f);
      sfx::mix_into(s, drum, at);
      if (beat % 2 == 1) {
        Samples snare = sfx::noise(0.18, static_cast<uint32_t>(200 + bar * 4 + beat), 22, 0.4f);
        sfx::high_pass(snare, 900);
        sfx::mix_into(s, snare, at);
      }
      for (int half = 0; half < 2; ++half) {
        Samples hat =
            sfx::noise(0.04, static_cast<uint32_t>(300 + bar * 8 + beat * 2 + half), 90, 0.15f);
        sfx::high_pass(hat, 5000);
        sfx::mix_into(s, hat, at + half * kBeat / 2);
        Samples b = sfx::square(kBeat / 2 * 0.9, bass[bar] * (half ? 2 : 1), 3, 0.22f);
        sfx::low_pass(b, 700);
        sfx::fade(b, 0.005, 0.02);
        sfx::mix_into(s, b, at + half * kBeat / 2);
      }
    }
  }
  const double riff[] = {440, 523, 587, 523, 659, 587, 523, 440};
  for (int i = 0; i < 8; ++i) {
    Samples n = sfx::square(kBeat * 0.45, riff[i], 6, 0.12f);
    sfx::fade(n, 0.005, 0.03);
    sfx::mix_into(s, n, (8 + i) * kBeat);
  }
  s.resize(static_cast<size_t>(16 * kBeat * sfx::kRate));
  sfx::normalize(s, 0.8f);
  return s;
}

// The street crowd between the fights: a swell of shouting voices, each a buzzing square
// voice gliding in pitch through a vowel-like band, over a murmur. `seed` varies the voices,
// `rise` makes the swell climb (a cheer) or fall (a groan).
Samples crowd(uint32_t seed, double rise) {
  constexpr double kLength = 1.6;
  Samples s = sfx::silence(kLength);
  sfx::Noise noise(seed);
  auto pick = [&noise] { return 0.5 * (noise.next() + 1); };  // 0..1
  for (int voice = 0; voice < 7; ++voice) {
    const double start = 0.05 + 0.25 * pick();
    const double pitch = 150 + 140 * pick();
    const double length = 0.7 + 0.5 * pick();
    Samples v = sfx::tone(length, pitch, pitch * rise, 1.2, 0.35f);
    Samples buzz = sfx::square(length, pitch * 0.5 * (1 + 0.2 * (rise - 1)), 1.4, 0.18f);
    sfx::mix_into(v, buzz, 0);
    sfx::low_pass(v, 1200 + 500 * pick());
    sfx::high_pass(v, 250);
    sfx::fade(v, 0.08, 0.25);
    sfx::mix_into(s, v, start);
  }
  Samples murmur = sfx::noise(kLength, seed + 7, 0.8, 0.25f);
  sfx::low_pass(murmur, 900);
  sfx::high_pass(murmur, 200);
  sfx::mix_into(s, murmur, 0);
  sfx::fade(s, 0.15, 0.5);
  sfx::normalize(s, 0.6f);
  return s;
}

struct Sound {
  const char* file;
  std::function<Samples()> make;
};

const std::vector<Sound>& sounds() {
  static const std::vector<Sound> list = {
      {"punch.wav", punch},
      {"kick.wav", kick},
      {"whoosh.wav", whoosh},
      {"hit.wav", hit},
      {"block.wav", block},
      {"fall.wav", fall},
      {"coin.wav", coin},
      {"click.wav", click},
      {"pickup.wav", pickup},
      {"break.wav", breaking},
      {"shot.wav", shot},
      {"music_loop.wav", music_loop},
      {"punch_2.wav", punch_2},
      {"whoosh_2.wav", whoosh_2},
      {"footstep_1.wav", [] { return footstep(23, 1.0); }},
      {"footstep_2.wav", [] { return footstep(24, 0.9); }},
      {"locked.wav", locked},
      {"fire_roar.wav", fire_roar},
      {"crowd_1.wav", [] { return crowd(61, 1.25); }},
      {"crowd_2.wav", [] { return crowd(62, 1.1); }},
      {"crowd_3.wav", [] { return crowd(63, 0.8); }},
      {"crowd_4.wav", [] { return crowd(64, 1.35); }},
      {"crowd_5.wav", [] { return crowd(65, 1.0); }},
  };
  return list;
}

std::vector<uint8_t> read_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
  const bool check = argc == 3 && std::string(argv[1]) == "--check";
  const bool help = argc == 2 && std::string(argv[1]) == "--help";
  // An option is never the folder: "--help" once made a folder of that name full of sounds.
  if ((argc != 2 && !check) || argv[argc - 1][0] == '-') {
    (help ? std::cout : std::cerr)
        << "usage: sfxgen DIR          write the game's sounds into DIR\n"
        << "       sfxgen --check DIR  name the sounds in DIR that differ from what it writes\n";
    return help ? 0 : 2;
  }
  const std::filesystem::path dir = argv[argc - 1];
  int differences = 0;
  std::error_code ec;
  if (!check) std::filesystem::create_directories(dir, ec);
  for (const Sound& sound : sounds()) {
    const std::vector<uint8_t> bytes = sfx::wav_bytes(sound.make());
    const auto path = dir / sound.file;
    if (check) {
      if (read_bytes(path) != bytes) {
        std::cerr << "sfxgen: " << path.string() << " differs from the generator's output\n";
        ++differences;
      }
      continue;
    }
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      std::cerr << "sfxgen: cannot write " << path.string() << "\n";
      return 1;
    }
    std::cout << path.string() << " (" << bytes.size() / 1024 << " KiB)\n";
  }
  return differences == 0 ? 0 : 1;
}
