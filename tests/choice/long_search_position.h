// A position whose move choice searches for many seconds: off the engine's book lines at ply 9,
// and not answered by cheap knowledge. The cancel tests interrupt its search.
#pragma once

inline constexpr const char* kLongSearchPosition = "113513766";
