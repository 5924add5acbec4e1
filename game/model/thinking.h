// Whether the computer is thinking about a move: a move request runs from the moment the game
// asks for it until its worker ends (the answer is on its way, or the search was stopped).
// Once it has run for half a second the window shows a mark for it.
#pragma once

#include <cstdint>

namespace tavik {

constexpr uint32_t kThinkingMarkDelayMs = 500;

// Main thread: a move request for `player` (1 or 2) starts now. Returns the token its worker
// hands to EndThinking; a later request replaces an earlier one.
uint32_t BeginThinking(uint32_t player);

// Any thread: the request of `token` has ended. A token that has been replaced changes nothing.
void EndThinking(uint32_t token);

// Main thread: the colour the computer is thinking for, once the request has run for
// kThinkingMarkDelayMs at `now`; 0 when the mark is not shown.
uint32_t ThinkingMarkPlayer(uint32_t now);

// Main thread: the milliseconds from `now` until the mark is due; 0 when it is shown or no
// request runs. For a main loop that sleeps until the next thing to draw.
uint32_t ThinkingMarkDueIn(uint32_t now);

// Main thread: when the current request began, in ticks.
uint32_t ThinkingSince();

}  // namespace tavik
