// The refusal beep where there is no X11 bell (the Wayland video driver, for one): a short tone
// through SDL audio.
#pragma once

namespace tavik {

// The tone: 120 ms of 750 Hz, faded in and out.
constexpr int kToneHz = 750;
constexpr int kToneMs = 120;

// Plays the tone on the default output, opening it at the first call; a tone still playing is
// replaced. False when no audio output can be opened (then nothing sounds).
bool PlayBeepTone();

}  // namespace tavik
