// The positions of the tests that need a request that runs for a long time.
//
// kLongSearchPosition: its seven values come within seconds (the solver settles them), but
// Evaluate then searches the replies one move ahead with exact searches of growing depth, which
// takes tens of seconds to minutes. ChooseMove of it is quick (a few hundred ms). The position, its
// replies and theirs are off the books (which long_search_position_test.cpp checks), so no book
// can cut either short as the books grow.
#pragma once

inline constexpr const char* kLongSearchPosition = "24515216243";

// kSlowChoicePosition: its move choice takes seconds (about 1.2 s on two idle cores, 2.3 s on a
// busy machine; the slowest of 10,000 random positions of ply 12), even after an earlier request on
// it was stopped (the engine keeps what that one learnt), and it is won for the mover, so no value
// stored one stone back spares the solving. It lies beyond the deepest book (the score book
// reaches ply 11), and so do its replies and theirs (long_search_position_test.cpp checks it): the
// move choice looks one move ahead in the result book and answers from the score book where it
// holds every reply. The end-to-end thinking test reads it from here too.
inline constexpr const char* kSlowChoicePosition = "311562517517";
