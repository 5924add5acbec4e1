// The position of the tests that need a request that runs for a long time. Its seven values come
// within seconds (the solver settles them), but Evaluate then searches the replies one move ahead
// with exact searches of growing depth, which takes tens of seconds to minutes; ChooseMove of it
// spends a second or more solving. The position, its replies and theirs are off the books (which
// long_search_position_test.cpp checks), so no book can cut either short as the books grow.
#pragma once

inline constexpr const char* kLongSearchPosition = "24515216243";
