#pragma once
#include "core/Game.h"

namespace lattiko {

// Fits the grid settings to the field and builds an empty board.
void NewGame(Game& g);

// The largest grid (boxes across or down) that fits an inner extent with
// the given dot spacing: at least half a spacing of margin on each side.
int MaxBoxesFitting(double inner, int dotSpacing);

}  // namespace lattiko
