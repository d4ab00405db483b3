#include "solver/WideSearch.h"

#include <algorithm>

#include "solver/SolverPosition.h"

namespace lattiko::solver {

namespace {

constexpr int kInfinity = 1000;
constexpr long kCheckEvery = 16;
// 2^20 entries of 16 bytes. A whole 64-bit key is kept, so a wrong entry
// needs two of the positions searched to share all 64 bits: about one in
// 2^44 for the 2^20 positions a table holds.
constexpr std::size_t kTableEntries = std::size_t{1} << 20;
constexpr std::size_t kSafeTableEntries = std::size_t{1} << 16;

}  // namespace

WideSearch::WideSearch(int fills, int safeToTheEnd, bool split)
    : table_(kTableEntries), safeTable_(kSafeTableEntries), fills_(fills), safeToTheEnd_(safeToTheEnd), split_(split) {}

// Where the depth runs out with few safe lines left, both players draw
// only safe lines until none is left, each choosing the best, and the
// chains and rings left are valued for whoever must open one. Safe lines
// never give a box its third side, so no box is taken on the way.
int WideSearch::SafePhase(int alpha, int beta) {
  if (++nodes_ % kCheckEvery == 0 && TimeUp()) return 0;
  if (timeUp_) return 0;
  WidePosition& p = *position_;
  std::vector<int>& safe = moveLists_[static_cast<size_t>(p.UndrawnCount())];
  safe.clear();
  p.Undrawn().ForEach([&](int line) {
    if (p.IsSafe(line)) safe.push_back(line);
  });
  if (safe.empty()) return ChainsValue(split_ ? WideChains(p) : WideComponents(p), endgame_);
  const std::uint64_t key = p.Hash();
  Entry& slot = safeTable_[key & (safeTable_.size() - 1)];
  if (slot.key == key) {
    if (slot.lower == slot.upper || slot.lower >= beta) return slot.lower;
    if (slot.upper <= alpha) return slot.upper;
  }
  int best = -kInfinity;
  for (size_t i = 0; i < safe.size(); ++i) {
    const int line = safe[i];
    p.Play(line);
    const int value = -SafePhase(-beta, -std::max(alpha, best));
    p.Undo(line);
    if (timeUp_) return 0;
    best = std::max(best, value);
    if (best >= beta) break;
  }
  Entry& store = safeTable_[key & (safeTable_.size() - 1)];
  store = Entry{key, static_cast<std::int16_t>(best > alpha ? best : -kInfinity),
                static_cast<std::int16_t>(best < beta ? best : kInfinity), 0, 0};
  return best;
}

bool WideSearch::TimeUp() {
  if (!timeUp_ && ((maxNodes_ > 0 && nodes_ >= maxNodes_) ||
                   (cancel_ != nullptr && cancel_->load(std::memory_order_relaxed)) ||
                   std::chrono::steady_clock::now() >= deadline_)) {
    timeUp_ = true;
  }
  return timeUp_;
}

int WideSearch::Captures(int depth, int alpha, int beta) {
  WidePosition& p = *position_;
  WideCaptureChoices& choices = captureChoices_[static_cast<size_t>(p.UndrawnCount())];
  FindWideCaptureChoices(p, choices);
  if (choices.assured >= beta) return choices.assured;
  if (choices.runLength > 0) {
    const int line = choices.run[0];
    const int taken = p.Play(line);
    const int value = taken + AlphaBeta(depth, alpha - taken, beta - taken);
    p.Undo(line);
    return value;
  }
  int best = choices.assured;
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < choices.decisionCount; ++i) {
      const bool decline = pass == 0;
      const WideCaptureChoices::Decision d = choices.decisions[static_cast<size_t>(i)];
      const int line = decline ? d.decline : d.take;
      const int taken = p.Play(line);
      const int floor = std::max(alpha, best);
      const int value =
          decline ? -AlphaBeta(depth, -beta, -floor) : taken + AlphaBeta(depth, floor - taken, beta - taken);
      p.Undo(line);
      if (timeUp_) return 0;
      best = std::max(best, value);
      if (best >= beta) return best;
    }
  }
  return best;
}

void WideSearch::OrderLines(int ttGameLine, std::vector<int>& lines) const {
  const WidePosition& p = *position_;
  // The table's line first, then the lines that give nothing away, each
  // group nearest the middle first.
  const auto rank = [&](int line) {
    if (p.GameLine(line) == ttGameLine) return 1 << 20;
    return (p.IsSafe(line) ? 1 << 16 : 0) + centrality_[static_cast<size_t>(line)];
  };
  std::stable_sort(lines.begin(), lines.end(), [&](int a, int b) { return rank(a) > rank(b); });
}

int WideSearch::AlphaBeta(int depth, int alpha, int beta) {
  if (++nodes_ % kCheckEvery == 0 && TimeUp()) return 0;
  if (timeUp_) return 0;
  WidePosition& p = *position_;
  if (p.CapturableCount() > 0) return Captures(depth, alpha, beta);
  if (p.Remaining() == 0) return 0;
  if (p.BranchCount() == 0) return ChainsValue(WideComponents(p), endgame_);
  if (depth <= 0) {
    int safe = 0;
    p.Undrawn().ForEach([&](int line) { safe += p.IsSafe(line) ? 1 : 0; });
    return safe <= safeToTheEnd_ ? SafePhase(alpha, beta) : EstimateWideValue(p, endgame_, fills_, split_);
  }

  const std::uint64_t key = p.Hash();
  Entry& slot = Slot(key);
  int ttLine = 0;
  if (slot.key == key) {
    ttLine = slot.gameLine;
    if (slot.depth >= depth) {
      if (slot.lower == slot.upper || slot.lower >= beta) return slot.lower;
      if (slot.upper <= alpha) return slot.upper;
    }
  }

  std::vector<int>& moves = moveLists_[static_cast<size_t>(p.UndrawnCount())];
  moves.clear();
  const WideSet redundant = RedundantWideSacrifices(p);
  p.Undrawn().ForEach([&](int line) {
    if (!redundant.Has(line)) moves.push_back(line);
  });
  OrderLines(ttLine, moves);
  int best = -kInfinity;
  int bestLine = -1;
  for (const int line : moves) {
    p.Play(line);
    const int value = -AlphaBeta(depth - 1, -beta, -std::max(alpha, best));
    p.Undo(line);
    if (timeUp_) return 0;
    if (value > best) {
      best = value;
      bestLine = line;
      if (best >= beta) break;
    }
  }
  // Fail-soft bounds: at most best when no line reached alpha, at least
  // best when one reached beta.
  Entry& store = Slot(key);
  if (store.key != key || store.depth <= depth) {
    store.key = key;
    store.depth = static_cast<std::int16_t>(depth);
    store.lower = static_cast<std::int16_t>(best > alpha ? best : -kInfinity);
    store.upper = static_cast<std::int16_t>(best < beta ? best : kInfinity);
    store.gameLine = static_cast<std::uint16_t>(bestLine >= 0 ? p.GameLine(bestLine) : 0);
  }
  return best;
}

void WideSearch::RootLines(int compare, std::vector<int>& lines) {
  WidePosition& p = *position_;
  lines.clear();
  if (p.CapturableCount() > 0) {
    WideCaptureChoices& choices = captureChoices_[0];
    FindWideCaptureChoices(p, choices);
    if (choices.runLength > 0) {
      lines.push_back(choices.run[0]);
    } else {
      for (int i = 0; i < choices.decisionCount; ++i) {
        lines.push_back(choices.decisions[static_cast<size_t>(i)].decline);
        lines.push_back(choices.decisions[static_cast<size_t>(i)].take);
      }
    }
    return;
  }
  const WideSet redundant = RedundantWideSacrifices(p);
  p.Undrawn().ForEach([&](int line) {
    if (!redundant.Has(line)) lines.push_back(line);
  });
  const Entry& slot = Slot(p.Hash());
  OrderLines(slot.key == p.Hash() ? slot.gameLine : 0, lines);
  if (compare >= 0) {
    lines.erase(std::remove(lines.begin(), lines.end(), compare), lines.end());
    lines.insert(lines.begin(), compare);
  }
}

WideSearch::Choice WideSearch::Choose(const WidePosition& root, int compare,
                                      std::chrono::steady_clock::time_point deadline,
                                      const std::atomic<bool>* cancel, long maxNodes) {
  position_ = root;
  // The endgame's values are kept for one search only: they are quick to
  // find again, and would otherwise pile up over a match.
  endgame_ = SimpleEndgame{};
  WidePosition& p = *position_;
  deadline_ = deadline;
  cancel_ = cancel;
  maxNodes_ = maxNodes;
  timeUp_ = false;
  nodes_ = 0;
  const size_t levels = static_cast<size_t>(p.LineCount()) + 1;
  if (captureChoices_.size() < levels) captureChoices_.resize(levels);
  if (moveLists_.size() < levels) moveLists_.resize(levels);
  centrality_.resize(static_cast<size_t>(p.LineCount()));
  for (int i = 0; i < p.LineCount(); ++i) {
    centrality_[static_cast<size_t>(i)] = GameLineCentrality(p.GameLine(i), p.BoxesAcross(), p.BoxesDown());
  }

  std::vector<int> lines;
  RootLines(compare, lines);
  Choice choice;
  if (lines.empty()) return choice;
  choice.line = lines.front();
  // A box that is always taken, or a chain taken up to its decision: the
  // rules say no line is better.
  if (lines.size() == 1) return choice;

  std::vector<int> scores(lines.size(), 0);
  for (int depth = 1; depth <= p.UndrawnCount(); ++depth) {
    Choice found;
    int best = -kInfinity;
    for (size_t i = 0; i < lines.size(); ++i) {
      const int line = lines[i];
      const bool exactly = line == compare;
      const int floor = exactly ? -kInfinity : best;
      const int taken = p.Play(line);
      const int value = taken > 0 ? taken + AlphaBeta(depth - 1, floor - taken, kInfinity - taken)
                                  : -AlphaBeta(depth - 1, -kInfinity, -floor);
      p.Undo(line);
      if (timeUp_) break;
      scores[i] = value;
      if (exactly) found.compareScore = value;
      if (value > best) {
        best = value;
        found.line = line;
        found.score = value;
      }
    }
    if (timeUp_) break;
    found.depth = depth;
    choice = found;
    // The next depth tries the best lines first (the line compared with
    // stays in front).
    std::vector<size_t> order(lines.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin() + (compare >= 0 ? 1 : 0), order.end(),
                     [&](size_t a, size_t b) { return scores[a] > scores[b]; });
    std::vector<int> sortedLines, sortedScores;
    for (const size_t i : order) {
      sortedLines.push_back(lines[i]);
      sortedScores.push_back(scores[i]);
    }
    lines.swap(sortedLines);
    scores.swap(sortedScores);
  }
  return choice;
}

}  // namespace lattiko::solver
