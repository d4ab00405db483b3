/*
 * Solves a game position in two stages: it first narrows bounds on the value with null-window
 * tests until they meet, then tests lines against that value to find those that achieve it. Solve
 * converts the game and turns failures into result flags, and SolveRoot prepares the table,
 * symmetries and stop signal that the tests of both stages share. The table outlives the solve and
 * is cleared only when its keys would mean something else. The value must be proved before the
 * lines are tried, since their windows are built from it.
 */
#include "solver/Solver.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <map>
#include <new>
#include <optional>

#include "solver/ParallelTests.h"
#include "solver/SolverPosition.h"
#include "solver/Symmetries.h"

namespace lattiko::solver {

int BoxesLeft(const GameState& s) { return std::max(0, s.BoxCount - s.BoxesTaken); }

// Gives 1 MiB up to 20 lines, 16 MiB up to 28, the default 256 MiB up to 39 and 1 GiB from 40 to
// 64.
std::size_t TableBytesFor(int undrawnLines) {
  // A position too large to take needs no table at all.
  if (undrawnLines <= 20 || undrawnLines > kMaxSolverLines) return std::size_t{1} << 20;
  if (undrawnLines <= 28) return std::size_t{16} << 20;
  // From about 40 lines on a solve visits hundreds of millions of positions,
  // and a table of a quarter of them no longer holds what the search needs
  // again: a larger table halves the positions searched.
  if (undrawnLines < 40) return Solver::kDefaultTableBytes;
  return std::size_t{1} << 30;
}

Solver::Solver(std::size_t tableBytes) : tableBytes_(tableBytes) {}
Solver::~Solver() = default;

void Solver::MakeTableNow() {
  if (!table_) table_ = std::make_unique<TranspositionTable>(tableBytes_);
  table_->TouchEveryPage();
}

SolveResult Solver::Solve(const GameState& s, const SolveLimits& limits) {
  const Clock::time_point start = Clock::now();
  SolveResult result;
  const int left = BoxesLeft(s);
  // The mover can at best take every box left and at worst lose them all; these bounds stand if
  // the solve ends before proving more.
  result.lower = -left;
  result.upper = left;
  try {
    const std::optional<SolverPosition> root = SolverPosition::FromGame(s);
    if (root) {
      SolveRoot(s, *root, limits, start, result);
    } else {
      result.tooLarge = true;
    }
  } catch (const std::bad_alloc&) {
    result.outOfMemory = true;
  }
  // SolveRoot can set solved before it asks tests whether memory ran out, so solved is withdrawn
  // here while the bounds and lines found stay.
  if (result.outOfMemory) result.solved = false;
  result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  return result;
}

void Solver::SolveRoot(const GameState& s, const SolverPosition& root, const SolveLimits& limits,
                       Clock::time_point start, SolveResult& result) {
  TranspositionTable& table = TableFor(s, root);
  const Symmetries symmetries(root);
  StopSignal stop;
  if (limits.seconds > 0) {
    // Counted from the start of Solve, so making or clearing the table uses up part of the time
    // allowed.
    stop.deadline = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(limits.seconds));
  }
  stop.cancel = limits.cancel;
  stop.nodeBudget = limits.nodes;
  ParallelTests tests(root, symmetries, table, stop, std::max(1, limits.threads), limits.lookUpChildrenFrom,
                      limits.deferFrom, limits.deferPlies);
  try {
    ProveValue(tests, root, result);
    if (result.lower == result.upper) {
      result.value = result.lower;
      result.solved = limits.bestLines == SolveLimits::BestLines::None ||
                      FindBestLines(tests, root, symmetries, limits.bestLines, result);
    }
  } catch (const std::bad_alloc&) {
    result.outOfMemory = true;  // on this thread; every other one is joined by now
  }
  result.outOfMemory = result.outOfMemory || tests.OutOfMemory();
  result.nodes = tests.Nodes();
}

TranspositionTable& Solver::TableFor(const GameState& s, const SolverPosition& root) {
  // Keys carry over only if both this position and the last one use the game's own line numbers on
  // a board of the same shape; otherwise the same bits would stand for different lines.
  const bool sameKeys = root.NumberedAsTheGame() && tableHoldsGameNumbers_ && tableAcross_ == s.BoxesAcross &&
                        tableDown_ == s.BoxesDown;
  if (!table_) table_ = std::make_unique<TranspositionTable>(tableBytes_);
  if (!sameKeys && tableUsed_) table_->Clear();
  tableUsed_ = true;
  tableHoldsGameNumbers_ = root.NumberedAsTheGame();
  tableAcross_ = s.BoxesAcross;
  tableDown_ = s.BoxesDown;
  return *table_;
}

void Solver::ProveValue(ParallelTests& tests, const SolverPosition& root, SolveResult& result) {
  // Every value of this position has the parity of the boxes left.
  const int left = root.Remaining();
  // With 5 boxes left the value is odd, so a proved lower bound of 2 rises to 3 and an upper bound
  // of 2 falls to 1.
  auto roundUp = [&](int v) { return ((v - left) & 1) != 0 ? v + 1 : v; };
  auto roundDown = [&](int v) { return ((v - left) & 1) != 0 ? v - 1 : v; };
  int lower = -left, upper = left;
  // Null-window tests, each starting where the last one's bound fell.
  int guess = roundUp(0);
  while (lower < upper) {
    // Both bounds have the value's parity, so while they differ lower + 2 is at most upper. With 4
    // boxes left the first test is at t = 0; if it returns 0, lower becomes 0 and the next t is 2,
    // and a result of 1 there rounds down to upper = 0 and ends the loop.
    const int t = std::clamp(guess, lower + 2, upper);
    const std::optional<int> v = tests.Test(-1, t - 1, t);
    // A stopped test proves nothing, but the bounds from earlier tests remain valid and are
    // returned.
    if (!v) break;
    if (*v >= t) {
      lower = std::max(lower, roundUp(*v));
      guess = lower + 2;
    } else {
      upper = std::min(upper, roundDown(*v));
      guess = upper;
    }
  }
  result.lower = lower;
  result.upper = upper;
}

bool Solver::FindBestLines(ParallelTests& tests, const SolverPosition& root, const Symmetries& symmetries,
                           SolveLimits::BestLines which, SolveResult& result) const {
  const int value = result.value;
  // Lines whose positions are the same after a symmetry share the answer.
  std::map<LineSet, std::vector<int>> classes;
  std::vector<LineSet> order;
  for (LineSet open = root.Undrawn(); open != 0; open &= open - 1) {
    const int line = std::countr_zero(open);
    const LineSet key = symmetries.Canonical(root.Drawn() | Bit(line)).lines;
    auto& members = classes[key];
    // The map sorts by key, so order separately keeps the classes as first met, by their lowest
    // line.
    if (members.empty()) order.push_back(key);
    members.push_back(line);
  }
  if (which == SolveLimits::BestLines::One) {
    // The table's best line at the root, or a line that takes a box, is
    // the likeliest to achieve the value: it is tried first.
    int first = -1;
    TableEntry entry;
    const Symmetries::Key rootKey = symmetries.Canonical(root.Drawn());
    if (root.CapturableCount() == 0 && table_->Probe(rootKey.lines, entry) && entry.move != TableEntry::kNoMove) {
      // The stored move belongs to the canonical image of the root and has to be mapped back to
      // the root's own lines before use.
      first = symmetries.Interchangeable(symmetries.UnmapLine(rootKey.symmetry, entry.move), root.Drawn());
    } else if (root.CapturableCount() > 0) {
      first = root.OpenSide(root.Capturable().First());
    }
    if (first >= 0 && !root.IsDrawn(first)) {
      const LineSet key = symmetries.Canonical(root.Drawn() | Bit(first)).lines;
      // Brings the class of the likely line to the front and leaves the others in their order.
      std::stable_partition(order.begin(), order.end(), [&](LineSet k) { return k == key; });
    }
  }
  bool complete = true;
  for (const LineSet key : order) {
    const std::vector<int>& members = classes[key];
    SolverPosition scratch = root;
    const int taken = scratch.Play(members.front());
    std::optional<int> v;
    bool achieves = false;
    if (taken > 0) {
      // Taking a box keeps the turn, so the rest is still valued for the same player. With value 3
      // and one box taken, the rest must be worth at least 2, tested with the window (1, 2).
      v = tests.Test(members.front(), value - taken - 1, value - taken);
      achieves = v && *v >= value - taken;
    } else {
      // The turn passes, so the sign flips: with value 3 the opponent's value must be at most -3,
      // tested with the window (-3, -2).
      v = tests.Test(members.front(), -value, -value + 1);
      achieves = v && *v <= -value;
    }
    if (!v) {
      // Lines already found stay in the result, but returning false keeps it from counting as
      // solved.
      complete = false;
      break;
    }
    if (!achieves) continue;
    for (const int line : members) result.bestLines.push_back(root.Line(line).gameLine);
    if (which == SolveLimits::BestLines::One) break;
  }
  std::sort(result.bestLines.begin(), result.bestLines.end());
  return complete;
}

}  // namespace lattiko::solver
