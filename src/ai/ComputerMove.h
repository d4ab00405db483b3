#pragma once
#include "core/Game.h"

namespace lattiko {

// The computer player's move for CurrentPlayer: draws any capture run but its
// last line and leaves the line to play in SelectedLine.
void ComputerMove(Game& g);

}  // namespace lattiko
