// Synthesis of the game's sounds.
#include "shell/game_sounds.h"

#include <algorithm>
#include <cmath>

#include "shell/beep_tone.h"

namespace tavik {
namespace {

constexpr double kAmplitude = 0.25 * 32767;
constexpr int kFadeSamples = kAudioRate * 5 / 1000;  // no click at either end of a note

}  // namespace

const std::vector<SoundNote>& SoundNotes(GameSound sound) {
  static const std::vector<SoundNote> kNotes[] = {
      {},                                    // Silence
      {{196, 70}},                           // DiscLanded: a low knock
      {{523, 110}, {659, 110}, {784, 220}},  // Win: rising
      {{392, 180}, {0, 30}, {262, 300}},     // Loss: falling
      {{440, 140}, {0, 60}, {440, 140}},     // Draw: level
  };
  return kNotes[static_cast<int>(sound)];
}

std::vector<int16_t> SoundSamples(GameSound sound) {
  std::vector<int16_t> samples;
  for (const SoundNote& note : SoundNotes(sound)) {
    int count = kAudioRate * note.ms / 1000;
    // A landing knocks: it dies away quickly; the notes of a tune hold.
    bool knock = sound == GameSound::DiscLanded;
    for (int i = 0; i < count; ++i) {
      if (note.hz == 0) {
        samples.push_back(0);
        continue;
      }
      double fade = std::min({1.0, static_cast<double>(i) / kFadeSamples,
                              static_cast<double>(count - 1 - i) / kFadeSamples});
      if (knock) fade *= std::exp(-3.0 * i / count);
      double phase = 2.0 * M_PI * note.hz * i / kAudioRate;
      samples.push_back(static_cast<int16_t>(kAmplitude * fade * std::sin(phase)));
    }
  }
  return samples;
}

bool PlayGameSound(GameSound sound) {
  static const std::vector<int16_t> kSamples[] = {
      {},
      SoundSamples(GameSound::DiscLanded),
      SoundSamples(GameSound::Win),
      SoundSamples(GameSound::Loss),
      SoundSamples(GameSound::Draw),
  };
  const std::vector<int16_t>& samples = kSamples[static_cast<int>(sound)];
  if (samples.empty()) return false;
  return PlayAudioSamples(samples);
}

}  // namespace tavik
