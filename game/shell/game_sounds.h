// The game's sounds, synthesised (no sound files): a short low knock for a disc landing, three
// rising notes for a win, two falling ones for a loss, two level ones for a draw. Played on the
// audio output the refusal tone uses.
#pragma once

#include <cstdint>
#include <vector>

#include "model/game_sound.h"

namespace tavik {

// One note of a sound: its pitch and length; a pitch of 0 is a pause.
struct SoundNote {
  int hz;
  int ms;
};

// The notes of a sound; empty for Silence.
const std::vector<SoundNote>& SoundNotes(GameSound sound);

// The sound's samples at kAudioRate, each note faded in and out.
std::vector<int16_t> SoundSamples(GameSound sound);

// Plays the sound; false when it has none or no audio output can be opened.
bool PlayGameSound(GameSound sound);

}  // namespace tavik
