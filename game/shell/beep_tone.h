// The refusal beep where there is no X11 bell (the Wayland video driver, for one): a short tone
// through SDL audio; and the one audio output that the game's other sounds share with it.
#pragma once

#include <cstdint>
#include <vector>

namespace tavik {

// The tone: 120 ms of 750 Hz, faded in and out.
constexpr int kToneHz = 750;
constexpr int kToneMs = 120;

// Plays the tone on the default output, opening it when it is closed; a tone still playing is
// replaced. The output closes again a second after the last tone. False when no audio output
// can be opened (then nothing sounds).
bool PlayBeepTone();

// The output's rate; samples are mono, 16 bits.
constexpr int kAudioRate = 48000;

// Plays `samples` on the default output as the tone is played: opening it when it is closed,
// replacing what still plays, closing it a second after the last sound. False when no audio
// output can be opened.
bool PlayAudioSamples(const std::vector<int16_t>& samples);

// Whether the audio output is open (a tone plays, or played less than a second ago).
bool BeepToneDeviceOpen();

}  // namespace tavik
