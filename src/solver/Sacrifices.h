#pragma once
#include "solver/SolverPosition.h"

namespace lattiko::solver {

// Undrawn lines that need not be tried because another line of the same
// chain of two-sided boxes is worth at least as much:
// - a single box (whose neighbours along its open sides have other than two
//   sides drawn): either side hands it over, and the opponent takes it with
//   the other, which leaves the same board;
// - a chain of two: the line between the boxes (the opponent must take both)
//   is never worse than an end line (the opponent may take both or decline);
// - a chain of three or more whose ends differ (or both lie on the edge),
//   and a ring of such boxes on its own: wherever it is opened, the opponent
//   takes all of it or all but the last two (four), which leaves the same
//   board either way, so one line stands for all.
// The position must have no box with three sides.
// What RedundantSacrifices also finds on the way:
// - bySize[n - 1]: the undrawn lines of the chains and rings of n boxes,
//   the last entry those of kSacrificeSizes boxes or more;
// - for the line that stands for each chain of n >= 3 boxes and each ring
//   of n (in bounded), the most that drawing it can net the mover: 2 - n
//   and 4 - n, since the opponent can take all n boxes or all but the last
//   two (four) and hand those over, and the better of the two nets the
//   opponent at least n - 2 (n - 4).
inline constexpr int kSacrificeSizes = 4;
// For those same lines, the undrawn lines of the chain or ring (in chain),
// and which of them stand for rings.
// - for the line that stands for each single box and the middle line of
//   each chain of two (in forced), the lines with which the opponent must
//   take the boxes it gives away (takes, kNoTake where only one box is
//   given): the search draws them without looking for them again.
// RedundantSacrifices fills every set afresh, so that one SacrificeSizes
// serves walk after walk.
inline constexpr std::uint8_t kNoTake = 255;
struct SacrificeSizes {
  LineSet bySize[kSacrificeSizes] = {};
  LineSet bounded = 0;
  LineSet rings = 0;
  LineSet forced = 0;
  int atMost[kMaxSolverLines];
  LineSet chain[kMaxSolverLines];
  std::array<std::uint8_t, 2> takes[kMaxSolverLines];
};
LineSet RedundantSacrifices(const SolverPosition& p, SacrificeSizes* sizes = nullptr);

// What drawing one of those lines nets the mover at least and at most, from
// what the board with the whole chain or ring drawn is worth (v, to whoever
// moves there) at least and at most: the opponent takes `taken` boxes (n - 2,
// or n - 4 of a ring) and then all the rest, worth decided + v for the
// `decided` boxes left (2 or 4), or hands those over, worth -(decided + v),
// so nets taken + |decided + v|.
struct Bounds {
  int lower, upper;
};
Bounds LongSacrificeBounds(int taken, int decided, int lowestV, int highestV);

}  // namespace lattiko::solver
