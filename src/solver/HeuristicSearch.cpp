#include "solver/HeuristicSearch.h"

#include <algorithm>
#include <bit>

#include "solver/ChainEvaluation.h"
#include "solver/Sacrifices.h"

namespace lattiko::solver {

namespace {

constexpr int kInfinity = 1000;
constexpr long kCheckEvery = 64;

}  // namespace

HeuristicSearch::HeuristicSearch(const SolverPosition& root, const TranspositionTable* exact)
    : position_(root), symmetries_(root), exact_(exact) {
  LineCentrality(root, centrality_);
}

bool HeuristicSearch::TimeUp() {
  if (!timeUp_ && ((maxNodes_ > 0 && nodes_ >= maxNodes_) ||
                   (cancel_ != nullptr && cancel_->load(std::memory_order_relaxed)) ||
                   std::chrono::steady_clock::now() >= deadline_)) {
    timeUp_ = true;
  }
  return timeUp_;
}

int HeuristicSearch::Captures(int depth, int alpha, int beta) {
  SolverPosition& p = position_;
  CaptureChoices& choices = captureChoices_[static_cast<size_t>(std::popcount(p.Undrawn()))];
  FindCaptureChoices(p, choices);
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
      const int line = decline ? choices.decisions[i].decline : choices.decisions[i].take;
      const int taken = p.Play(line);
      const int floor = std::max(alpha, best);
      const int value = decline ? -AlphaBeta(depth, -beta, -floor) : taken + AlphaBeta(depth, floor - taken, beta - taken);
      p.Undo(line);
      if (timeUp_) return 0;
      best = std::max(best, value);
      if (best >= beta) return best;
    }
  }
  return best;
}

int HeuristicSearch::AlphaBeta(int depth, int alpha, int beta) {
  if (++nodes_ % kCheckEvery == 0 && TimeUp()) return 0;
  if (timeUp_) return 0;
  SolverPosition& p = position_;
  if (p.CapturableCount() > 0) return Captures(depth, alpha, beta);
  const int remaining = p.Remaining();
  if (remaining == 0) return 0;
  if (p.BranchCount() == 0) return endgame_.Value(p);
  if (exact_ != nullptr) {
    TableEntry entry;
    if (exact_->Probe(symmetries_.Canonical(p.Drawn()).lines, entry)) {
      if (entry.lower == entry.upper || entry.lower >= beta) return entry.lower;
      if (entry.upper <= alpha) return entry.upper;
    }
  }
  if (depth <= 0) return EstimateValue(p, endgame_);

  int moves[kMaxSolverLines];
  int count = 0;
  const LineSet lines = p.Undrawn() & ~RedundantSacrifices(p) & ~symmetries_.RedundantEdgeSides(p.Drawn());
  for (LineSet open = lines; open != 0; open &= open - 1) {
    const int line = std::countr_zero(open);
    int at = count++;
    for (; at > 0 && centrality_[static_cast<size_t>(moves[at - 1])] < centrality_[static_cast<size_t>(line)]; --at) {
      moves[at] = moves[at - 1];
    }
    moves[at] = line;
  }
  int best = -kInfinity;
  for (int i = 0; i < count; ++i) {
    const int line = moves[i];
    p.Play(line);
    const int value = -AlphaBeta(depth - 1, -beta, -std::max(alpha, best));
    p.Undo(line);
    if (timeUp_) return 0;
    if (value > best) {
      best = value;
      if (best >= beta) break;
    }
  }
  return best;
}

void HeuristicSearch::RootLines(int compare, std::vector<int>& lines) {
  SolverPosition& p = position_;
  lines.clear();
  if (p.CapturableCount() > 0) {
    CaptureChoices& choices = captureChoices_[0];
    FindCaptureChoices(p, choices);
    if (choices.runLength > 0) {
      lines.push_back(choices.run[0]);
    } else {
      for (int i = 0; i < choices.decisionCount; ++i) {
        lines.push_back(choices.decisions[i].decline);
        lines.push_back(choices.decisions[i].take);
      }
    }
  } else {
    const LineSet open = p.Undrawn() & ~RedundantSacrifices(p) & ~symmetries_.RedundantEdgeSides(p.Drawn());
    for (LineSet rest = open; rest != 0; rest &= rest - 1) lines.push_back(std::countr_zero(rest));
    std::stable_sort(lines.begin(), lines.end(), [&](int a, int b) {
      return centrality_[static_cast<size_t>(a)] > centrality_[static_cast<size_t>(b)];
    });
  }
  if (compare >= 0) {
    lines.erase(std::remove(lines.begin(), lines.end(), compare), lines.end());
    lines.insert(lines.begin(), compare);
  }
}

HeuristicSearch::Choice HeuristicSearch::Choose(int compare, std::chrono::steady_clock::time_point deadline,
                                                const std::atomic<bool>* cancel, long maxNodes) {
  deadline_ = deadline;
  cancel_ = cancel;
  maxNodes_ = maxNodes;
  timeUp_ = false;
  nodes_ = 0;
  SolverPosition& p = position_;
  std::vector<int> lines;
  RootLines(compare, lines);
  Choice choice;
  if (lines.empty()) return choice;
  choice.line = lines.front();
  if (lines.size() == 1 && compare < 0) return choice;

  std::vector<int> scores(lines.size(), 0);
  const int undrawn = std::popcount(p.Undrawn());
  for (int depth = 1; depth <= undrawn; ++depth) {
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
