#pragma once
#include <atomic>
#include <chrono>
#include <optional>
#include <vector>

#include "solver/CaptureRules.h"
#include "solver/SimpleEndgame.h"
#include "solver/SolverPosition.h"
#include "solver/Symmetries.h"
#include "solver/TranspositionTable.h"

namespace lattiko::solver {

// A depth-limited alpha-beta search for positions too large to solve: the
// same moves as the exact search, exact values where they are known (a
// board of separate chains and rings, a position the exact table has
// settled), and EstimateValue where the depth runs out. It deepens one line
// at a time until the deadline (or until it has visited maxNodes positions)
// and answers from the deepest search that finished.
class HeuristicSearch {
 public:
  // exact may be null.
  HeuristicSearch(const SolverPosition& root, const TranspositionTable* exact);

  struct Choice {
    int line = -1;        // the solver's line number of the best line
    int score = 0;        // its value by the search, net boxes for the mover
    int depth = 0;        // of the deepest search that finished (0: none)
    std::optional<int> compareScore;  // the value of the line to compare with
  };
  // Searches every line worth trying, and compare (a solver's line number,
  // or -1) as well, which is searched first with a full window so that its
  // value is exact at each depth; the choice is never worse by the search.
  // Raising cancel (may be null) ends the search as the deadline does, and
  // so does visiting maxNodes positions (0: no limit), which, unlike the
  // clock, gives the same answer on any machine.
  Choice Choose(int compare, std::chrono::steady_clock::time_point deadline,
                const std::atomic<bool>* cancel = nullptr, long maxNodes = 0);

  // Positions visited by the last Choose.
  long Nodes() const { return nodes_; }

 private:
  int AlphaBeta(int depth, int alpha, int beta);
  int Captures(int depth, int alpha, int beta);
  void RootLines(int compare, std::vector<int>& lines);
  bool TimeUp();

  SolverPosition position_;
  Symmetries symmetries_;
  const TranspositionTable* exact_;
  SimpleEndgame endgame_;
  std::array<CaptureChoices, kMaxSolverLines + 1> captureChoices_;
  std::array<int, kMaxSolverLines> centrality_{};
  std::chrono::steady_clock::time_point deadline_;
  const std::atomic<bool>* cancel_ = nullptr;
  long nodes_ = 0;
  long maxNodes_ = 0;
  bool timeUp_ = false;
};

}  // namespace lattiko::solver
