#include "solver/LineValues.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <optional>
#include <string>

#include "solver/ParallelTests.h"
#include "solver/PerfectPlayMessage.h"
#include "solver/Search.h"
#include "solver/SolverPosition.h"
#include "solver/Symmetries.h"

namespace lattiko::solver {

namespace {

using Clock = std::chrono::steady_clock;

// Narrows [lower, upper] by MTD(f): null-window tests, the first at guess,
// each next one where the last one's bound fell. test(t) says whether the
// value is at least t and gives the fail-soft bound; values step by two (they
// all have the parity of lower). False when a test was stopped.
template <typename TestAtLeast>
bool Narrow(int& lower, int& upper, int guess, TestAtLeast test) {
  const int parity = lower;
  auto roundUp = [&](int v) { return ((v - parity) & 1) != 0 ? v + 1 : v; };
  auto roundDown = [&](int v) { return ((v - parity) & 1) != 0 ? v - 1 : v; };
  while (lower < upper) {
    const int t = std::clamp(roundUp(guess), lower + 2, upper);
    bool atLeast = false;
    int bound = 0;
    if (!test(t, atLeast, bound)) return false;
    if (atLeast) {
      lower = std::max(lower, roundUp(bound));
      guess = lower + 2;
    } else {
      upper = std::min(upper, roundDown(bound));
      guess = upper;
    }
  }
  return true;
}

// What the table knows of a line's value without a search: the position
// after the line, or after the boxes it gives away when the opponent must
// take them, may be there. Narrows [lower, upper] by it.
void NarrowFromTable(const SolverPosition& root, int line, const Symmetries& symmetries,
                     const TranspositionTable& table, int& lower, int& upper) {
  SolverPosition after = root;
  const int taken = after.Play(line);
  int given = 0;
  if (taken == 0) {
    for (const std::uint8_t box : root.Line(line).ends) {
      if (box == kGround || after.Degree(box) != 1) continue;
      const int take = after.OpenSide(box);
      const int next = after.OtherEnd(take, box);
      // A box that leads on into a chain may be declined: not forced.
      if (next != kGround && after.Degree(next) == 2) return;
      given += after.Play(take);
    }
  }
  if (after.CapturableCount() != 0) return;
  TableEntry entry;
  if (!table.Probe(symmetries.Canonical(after.Drawn()).lines, entry)) return;
  // A line that takes boxes keeps the turn; one that does not passes it, and
  // the opponent takes what it gives and moves on.
  const int low = taken > 0 ? taken + entry.lower : -given - entry.upper;
  const int high = taken > 0 ? taken + entry.upper : -given - entry.lower;
  lower = std::max(lower, low);
  upper = std::min(upper, high);
}

}  // namespace

LineValues AnalyseLines(const GameState& s, const SolveLimits& limits) {
  return AnalyseLines(s, limits, TableBytesFor(s.LineCount - s.LinesDrawn));
}

LineValues AnalyseLines(const GameState& s, const SolveLimits& limits, std::size_t tableBytes) {
  const Clock::time_point start = Clock::now();
  auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
  LineValues result;
  const int left = BoxesLeft(s);
  result.lower = -left;
  result.upper = left;

  const std::optional<SolverPosition> root = SolverPosition::FromGame(s);
  if (!root) {
    result.tooLarge = true;
    for (int n = 1; n <= s.LineCount; ++n) {
      if (s.LineTable[static_cast<size_t>(n)].LineDrawn == 0) result.lines.push_back({n, -left, left});
    }
    result.seconds = elapsed();
    return result;
  }

  TranspositionTable table(tableBytes);
  const Symmetries symmetries(*root);
  StopSignal stop;
  if (limits.seconds > 0) {
    stop.deadline = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(limits.seconds));
  }
  stop.cancel = limits.cancel;
  stop.nodeBudget = limits.nodes;
  ParallelTests tests(*root, symmetries, table, stop, std::max(1, limits.threads), limits.lookUpChildrenFrom,
                      limits.deferFrom, limits.deferPlies);

  // The position's value first: it bounds every line's from above, and the
  // table it leaves settles much of what the lines need.
  bool settled = Narrow(result.lower, result.upper, 0, [&](int t, bool& atLeast, int& bound) {
    const std::optional<int> v = tests.Test(-1, t - 1, t);
    if (!v) return false;
    atLeast = *v >= t;
    bound = *v;
    return true;
  });
  result.value = result.lower;
  result.valueNodes = tests.Nodes();

  // Lines whose positions are the same after a symmetry share their value.
  std::map<LineSet, std::vector<int>> classes;
  std::vector<LineSet> order;
  for (LineSet open = root->Undrawn(); open != 0; open &= open - 1) {
    const int line = std::countr_zero(open);
    const LineSet key = symmetries.Canonical(root->Drawn() | Bit(line)).lines;
    auto& members = classes[key];
    if (members.empty()) order.push_back(key);
    members.push_back(line);
  }
  // One representative line per class, with what is known of its value.
  struct Pending {
    int line;
    int taken;
    int lower;
    int upper;
  };
  std::vector<Pending> pending;
  for (const LineSet key : order) {
    const int line = classes[key].front();
    // No line is worth more than the position; each is worth at least what
    // it takes less every box after it.
    SolverPosition scratch = *root;
    const int taken = scratch.Play(line);
    Pending p{line, taken, taken - (left - taken), result.upper};
    if (settled) NarrowFromTable(*root, line, symmetries, table, p.lower, p.upper);
    pending.push_back(p);
  }
  // Each line by MTD(f) from the most it may be worth down: the first test
  // says whether it is a best line, each next one starts where the last
  // one's bound fell. A line keeping the turn is worth what it takes and the
  // value of what follows for the same player; one passing it, minus the
  // opponent's.
  for (Pending& p : pending) {
    if (!settled) break;
    settled = Narrow(p.lower, p.upper, p.upper, [&](int t, bool& atLeast, int& bound) {
      if (p.taken > 0) {
        const std::optional<int> v = tests.Test(p.line, t - p.taken - 1, t - p.taken);
        if (!v) return false;
        atLeast = *v >= t - p.taken;
        bound = p.taken + *v;
      } else {
        const std::optional<int> v = tests.Test(p.line, -t, -t + 1);
        if (!v) return false;
        atLeast = *v <= -t;
        bound = -*v;
      }
      return true;
    });
  }
  for (size_t i = 0; i < order.size(); ++i) {
    const Pending& p = pending[i];
    for (const int member : classes[order[i]]) result.lines.push_back({root->Line(member).gameLine, p.lower, p.upper});
  }
  std::sort(result.lines.begin(), result.lines.end(), [](const LineValue& a, const LineValue& b) {
    if (a.lower + a.upper != b.lower + b.upper) return a.lower + a.upper > b.lower + b.upper;
    return a.line < b.line;
  });
  result.solved = settled;
  result.nodes = tests.Nodes();
  result.seconds = elapsed();
  return result;
}

std::string BestPlayMessage(const GameState& s, int value) {
  const PerfectPlayEnd end = EndWithPerfectPlay(s, value);
  if (end.winner == 0) return "Best: draw";
  return "Best: " + s.PlayerName[static_cast<size_t>(end.winner)] + " wins by " + std::to_string(end.margin);
}

}  // namespace lattiko::solver
