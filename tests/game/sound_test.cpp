// The game's sounds through SDL's disk audio driver: the landing that wins a game plays the win's
// rising notes, once the disc is down, and the output closes again afterwards; and the four
// sounds differ in the way their notes move.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>
#include <vector>

#include "bridge/engine_library.h"
#include "model/game.h"
#include "shell/beep_tone.h"
#include "shell/game_sounds.h"

namespace tavik {
namespace {

// The file holds bare samples without a header. A missing or empty file gives no samples, and an
// odd last byte is dropped (5 bytes make 2 samples), so it can be read while the sound is still
// being written.
std::vector<int16_t> ReadSamples(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<int16_t> samples(bytes.size() / 2);
  if (!samples.empty()) std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  return samples;
}

// The pitch of `count` samples from `from`, by zero crossings.
double Pitch(const std::vector<int16_t>& samples, size_t from, size_t count) {
  // A wave crosses zero twice in each cycle: 88 crossings in a tenth of a second are 44 cycles, so
  // 440 Hz. Zero counts as positive, so silence has no crossings and a pitch of 0.
  int crossings = 0;
  for (size_t i = from + 1; i < from + count && i < samples.size(); ++i) {
    if ((samples[i - 1] < 0) != (samples[i] < 0)) ++crossings;
  }
  return crossings / 2.0 / (static_cast<double>(count) / kAudioRate);
}

// The pitches of a sound's notes, as the notes table gives them: what tells the sounds apart.
TEST(GameSoundsTest, EachOutcomeHasItsOwnTune) {
  auto pitches = [](GameSound sound) {
    std::vector<int> result;
    for (const SoundNote& note : SoundNotes(sound)) {
      // An entry without a frequency is a rest; its 0 would upset the comparisons of first and
      // last notes.
      if (note.hz > 0) result.push_back(note.hz);
    }
    return result;
  };
  EXPECT_EQ(pitches(GameSound::DiscLanded).size(), 1u);
  std::vector<int> win = pitches(GameSound::Win);
  std::vector<int> loss = pitches(GameSound::Loss);
  std::vector<int> draw = pitches(GameSound::Draw);
  // Sorted order alone would also accept a level tune, so the last note must be higher than the
  // first as well.
  EXPECT_TRUE(std::is_sorted(win.begin(), win.end()) && win.front() < win.back()) << "rising";
  EXPECT_TRUE(loss.front() > loss.back()) << "falling";
  EXPECT_EQ(draw.front(), draw.back()) << "level";
  EXPECT_TRUE(SoundSamples(GameSound::Silence).empty());
  for (GameSound sound :
       {GameSound::DiscLanded, GameSound::Win, GameSound::Loss, GameSound::Draw}) {
    std::vector<int16_t> samples = SoundSamples(sound);
    size_t ms = 0;
    for (const SoundNote& note : SoundNotes(sound)) ms += note.ms;
    EXPECT_EQ(samples.size(), ms * kAudioRate / 1000);
    // A sound that starts or stops far from zero makes the speaker jump, heard as a click; 100 is
    // small against the 16-bit peak of 32767.
    EXPECT_LT(std::abs(samples.front()), 100) << "no click";
    EXPECT_LT(std::abs(samples.back()), 100) << "no click";
  }
}

TEST(GameSoundsTest, WinningLandingPlaysTheWinThroughSdlAudio) {
  // mkstemp writes the name it chose into this array, so it must be writable. Only the name is
  // needed afterwards.
  char pattern[] = "/tmp/tavik-sound-XXXXXX";
  int fd = mkstemp(pattern);
  ASSERT_GE(fd, 0);
  close(fd);
  // SDL reads both variables when its audio starts, so they must be set before the first sound is
  // played.
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", pattern, 1);
  ASSERT_EQ(SDL_Init(SDL_INIT_TIMER), 0) << SDL_GetError();
  UnloadEngine();
  AllowEngineReloadForTesting();

  Game game;
  game.SetSoundSink([](GameSound sound) { PlayGameSound(sound); });
  // The game runs on this made-up clock, while the audio below takes real time and is waited for
  // by the steady clock.
  uint32_t now = 1000;
  game.Advance(now);
  game.gameRecord.mode = TwoPlayers;
  // The opener holds columns 4, 5 and 6 of the bottom row and is to move. DropFromTop counts
  // columns from 0, so its 6 is the seventh column and completes the four.
  game.LoadMoveString("445566");
  ASSERT_TRUE(game.DropFromTop(6, false));
  game.Advance(now += 100);
  EXPECT_TRUE(ReadSamples(pattern).empty()) << "nothing sounds before the disc is down";
  for (int i = 0; i < 50 && !game.gameRecord.gameOver; ++i) game.Advance(now += 10);
  ASSERT_TRUE(game.gameRecord.won);

  const size_t length = SoundSamples(GameSound::Win).size();
  std::vector<int16_t> samples;
  size_t start = 0;
  // The whole file is read again at each poll. The driver may write silence before the sound, so
  // the length is counted from the first sample that is not zero.
  auto recorded = [&] {
    samples = ReadSamples(pattern);
    start = 0;
    while (start < samples.size() && samples[start] == 0) ++start;
    return start < samples.size() && samples.size() - start >= length;
  };
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!recorded() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // The device closes some time after the last sample, so this wait has a limit of its own.
  deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (BeepToneDeviceOpen() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_FALSE(BeepToneDeviceOpen()) << "the audio output stays open after the sound";
  SDL_Quit();
  // The file goes before the assertions below, because a failed one leaves the test at once.
  unlink(pattern);
  ASSERT_LT(start, samples.size()) << "nothing was played";
  ASSERT_GE(samples.size() - start, length);

  // Three rising notes: the win's, not another sound's.
  size_t offset = start;
  for (const SoundNote& note : SoundNotes(GameSound::Win)) {
    size_t count = static_cast<size_t>(note.ms) * kAudioRate / 1000;
    // Crossings are whole numbers, so a short note is measured coarsely: over 100 ms, one crossing
    // more or less shifts the pitch by 5 Hz.
    EXPECT_NEAR(Pitch(samples, offset, count), note.hz, note.hz * 0.06);
    offset += count;
  }
}

}  // namespace
}  // namespace tavik
