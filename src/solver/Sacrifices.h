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
// With bySize, also adds the undrawn lines of each chain or ring of n boxes
// to bySize[n - 1], those of kSacrificeSizes boxes or more to the last.
inline constexpr int kSacrificeSizes = 4;
LineSet RedundantSacrifices(const SolverPosition& p, LineSet* bySize = nullptr);

}  // namespace lattiko::solver
