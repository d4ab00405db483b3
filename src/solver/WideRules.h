#pragma once
#include <array>

#include "solver/SimpleEndgame.h"
#include "solver/WidePosition.h"

namespace lattiko::solver {

// The exact search's rules for boxes that can be taken (CaptureRules), on a
// wide position: a box whose last side does not give the next box of a
// chain its third side is always taken; a chain is taken up to its
// decision, where handing its last two boxes (four in a ring) over is the
// alternative.
struct WideCaptureChoices {
  std::array<int, kMaxWideLines> run{};
  int runLength = 0;
  struct Decision {
    int take;
    int decline;
  };
  std::array<Decision, kMaxWideLines> decisions{};
  int decisionCount = 0;
  // The mover gains at least this many of the boxes still to be taken.
  int assured = 0;
};

// The position must have a box with three sides.
void FindWideCaptureChoices(const WidePosition& p, WideCaptureChoices& out);

// The undrawn lines that need not be tried because another line of the
// same chain of two-sided boxes is worth at least as much (as
// RedundantSacrifices). The position must have no box with three sides.
WideSet RedundantWideSacrifices(const WidePosition& p);

// The chains and rings left when no line is safe, each group of connected
// boxes counted as one chain (or as a ring when it is one loop off the
// edge), as SimpleEndgame's string of codes in ascending order. On a board
// where every box has two sides drawn it is exact.
std::string WideComponents(const WidePosition& p);

// The same board's chains as they come apart in play: a group with boxes
// of more than two undrawn sides (junctions) is split into its stretches
// between junctions and the edge; the shortest stretch at a junction is
// counted as a chain of its own, and a junction left with two stretches
// joins them into one. An estimate where junctions are left.
std::string WideChains(const WidePosition& p);

// The value for the player to move of a board of separate chains and
// rings (SimpleEndgame's codes, ascending): exact for a board of few kinds,
// else counted by the controlled value.
int ChainsValue(const std::string& components, SimpleEndgame& endgame);

// The chain estimate of EstimateValue on a wide position: both players draw
// the safe lines in turn until none is left, whoever is then to move opens,
// and the board is valued by its chains and rings. Which chains are left
// depends on the order of the safe lines, so the estimate is the mean of
// `fills` orders; with split, the board left is valued by WideChains, else
// by WideComponents. The position must have no box with three sides; it is
// left as it was.
int EstimateWideValue(WidePosition& p, SimpleEndgame& endgame, int fills, bool split);

}  // namespace lattiko::solver
