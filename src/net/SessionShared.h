#pragma once
#include "state/GameState.h"

namespace lattiko {

// What the parts of a network session share.

// The title of every message a network game shows.
inline constexpr const char* kNetworkTitle = "Network Game";

inline bool AllBoxesTaken(const GameState& s) { return s.BoxCount > 0 && s.BoxesTaken >= s.BoxCount; }

}  // namespace lattiko
