// SIGINT, SIGTERM and SIGHUP ask the game to quit in order; a second SIGTERM while it is already
// quitting ends the process at once.
#pragma once

namespace tavik {

void InstallQuitSignals();

// True once for each quit asked for by a signal; the main loop then posts SDL_QUIT. A signal
// also wakes the main loop from its wait for events.
bool TakeQuitSignal();

// The orderly quit has begun.
void MarkQuitting();

}  // namespace tavik
