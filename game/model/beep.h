// The sound of a refused command. The model and the input only ask for it; the shell hands in
// the platform's bell, and tests can count the beeps.
#pragma once

namespace tavik {

using BeepSink = void (*)();

// Replaces what a beep does; nullptr makes beeps silent.
void SetBeepSink(BeepSink sink);

// Sounds the refusal beep.
void Beep();

}  // namespace tavik
