// The refusal beep without an X11 window: a tone through SDL audio, recorded by SDL's disk audio
// driver into a file and checked for its length, loudness and pitch; the output closes again
// once the game is quiet.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>
#include <vector>

#include "shell/app_state.h"
#include "shell/beep_tone.h"
#include "shell/system_beep_x11.h"

namespace tavik {
namespace {

std::vector<int16_t> ReadSamples(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<int16_t> samples(bytes.size() / 2);
  if (!samples.empty()) std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  return samples;
}

TEST(BeepToneTest, RefusalWithoutAnX11WindowSoundsAToneThroughSdlAudio) {
  char pattern[] = "/tmp/tavik-beep-XXXXXX";
  int fd = mkstemp(pattern);
  ASSERT_GE(fd, 0);
  close(fd);
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", pattern, 1);
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();  // the dummy driver: no X11
  mainWindow = SDL_CreateWindow("Tavik", 0, 0, 810, 810, SDL_WINDOW_HIDDEN);
  ASSERT_NE(mainWindow, nullptr);

  RingSystemBell();

  // The driver writes in real time, silence until the tone starts.
  const size_t toneSamples = 48000 * kToneMs / 1000;
  std::vector<int16_t> samples;
  size_t start = 0;
  auto recorded = [&] {
    samples = ReadSamples(pattern);
    start = 0;
    while (start < samples.size() && samples[start] == 0) ++start;
    return start < samples.size() && samples.size() - start >= toneSamples + 4800;
  };
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!recorded() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // Idle again, the game holds no audio output.
  deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (BeepToneDeviceOpen() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_FALSE(BeepToneDeviceOpen()) << "the audio output stays open after the beep";
  SDL_DestroyWindow(mainWindow);
  mainWindow = nullptr;
  SDL_Quit();
  unlink(pattern);
  ASSERT_LT(start, samples.size()) << "the tone was not played";
  ASSERT_GE(samples.size() - start, toneSamples + 4800);
  samples.erase(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(start));

  int peak = 0;
  int crossings = 0;
  for (size_t i = 0; i < toneSamples; ++i) {
    peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    if (i > 0 && (samples[i - 1] < 0) != (samples[i] < 0)) ++crossings;
  }
  EXPECT_GT(peak, 32767 / 8) << "audible";
  EXPECT_LT(std::abs(samples[0]), 100) << "faded in, no click";
  EXPECT_LT(std::abs(samples[toneSamples - 2]), 100) << "faded out";
  double hz = crossings / 2.0 / (kToneMs / 1000.0);
  EXPECT_NEAR(hz, kToneHz, kToneHz * 0.05);
  for (size_t i = toneSamples; i < toneSamples + 4800; ++i) {
    ASSERT_EQ(samples[i], 0) << "short: silence after about " << kToneMs << " ms";
  }
}

}  // namespace
}  // namespace tavik
