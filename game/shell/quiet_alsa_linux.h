// ALSA writes its own errors to standard error when SDL probes it on a machine without a sound
// card; the game's audio is optional, so those lines are kept quiet.
#pragma once

namespace tavik {

// Gives ALSA an error handler that prints nothing, when ALSA is installed; call before SDL's
// audio starts. Safe to call more than once.
void QuietAlsaErrors();

}  // namespace tavik
