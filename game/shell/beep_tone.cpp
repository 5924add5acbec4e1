// The device opens at a beep and closes once the tone has played and a second has passed
// without another, so an idle game holds no audio output; a beep meanwhile only queues its
// samples. The closing runs on the windowing library's timer thread, hence the lock.
#include "shell/beep_tone.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

#include "shell/quiet_alsa_linux.h"

namespace tavik {
namespace {

constexpr int kRate = kAudioRate;
constexpr double kAmplitude = 0.25 * 32767;
constexpr int kFadeSamples = kRate * 5 / 1000;  // no click at either end

constexpr uint32_t kIdleCloseMs = 1000;  // after the tone's end

std::mutex deviceMutex;
SDL_AudioDeviceID device = 0;
bool unavailable = false;  // opening failed once: do not try at every beep
uintptr_t lastBeep = 0;    // counts the beeps: only the last one's timer closes the device

std::vector<Sint16> ToneSamples() {
  int count = kRate * kToneMs / 1000;
  std::vector<Sint16> samples(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    double fade = std::min({1.0, static_cast<double>(i) / kFadeSamples,
                            static_cast<double>(count - 1 - i) / kFadeSamples});
    double phase = 2.0 * M_PI * kToneHz * i / kRate;
    samples[static_cast<size_t>(i)] = static_cast<Sint16>(kAmplitude * fade * std::sin(phase));
  }
  return samples;
}

bool OpenDevice() {
  if (device != 0) return true;
  if (unavailable) return false;
  QuietAlsaErrors();
  if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    unavailable = true;
    return false;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = kRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = 1024;
  // No changes allowed: SDL converts to whatever the output takes.
  device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (device == 0) unavailable = true;
  return device != 0;
}

uint32_t CloseWhenIdle(uint32_t, void* beep) {
  std::lock_guard lock(deviceMutex);
  if (device != 0 && reinterpret_cast<uintptr_t>(beep) == lastBeep) {
    SDL_CloseAudioDevice(device);
    device = 0;
  }
  return 0;
}

}  // namespace

bool BeepToneDeviceOpen() {
  std::lock_guard lock(deviceMutex);
  return device != 0;
}

bool PlayAudioSamples(const std::vector<int16_t>& samples) {
  std::lock_guard lock(deviceMutex);
  if (!OpenDevice()) return false;
  SDL_ClearQueuedAudio(device);
  if (SDL_QueueAudio(device, samples.data(),
                     static_cast<Uint32>(samples.size() * sizeof(Sint16))) != 0) {
    return false;
  }
  SDL_PauseAudioDevice(device, 0);
  uint32_t playMs = static_cast<uint32_t>(samples.size() * 1000 / kRate);
  SDL_AddTimer(playMs + kIdleCloseMs, CloseWhenIdle, reinterpret_cast<void*>(++lastBeep));
  return true;
}

bool PlayBeepTone() {
  static const std::vector<Sint16> tone = ToneSamples();
  return PlayAudioSamples(tone);
}

}  // namespace tavik
