// The refusal beep where there is no X11 bell (the Wayland video driver, for one): a short tone
// through SDL audio.
#pragma once

namespace tavik {

// The tone: 120 ms of 750 Hz, faded in and out.
constexpr int kToneHz = 750;
constexpr int kToneMs = 120;

// Plays the tone on the default output, opening it when it is closed; a tone still playing is
// replaced. The output closes again a second after the last tone. False when no audio output
// can be opened (then nothing sounds).
bool PlayBeepTone();

// Whether the audio output is open (a tone plays, or played less than a second ago).
bool BeepToneDeviceOpen();

}  // namespace tavik
