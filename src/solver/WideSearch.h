#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "solver/SimpleEndgame.h"
#include "solver/WidePosition.h"
#include "solver/WideRules.h"

namespace lattiko::solver {

// The expert's depth-limited alpha-beta search for positions of more lines
// than the exact solver takes: the exact search's moves and capture rules,
// exact values on a board of separate chains and rings, the chain estimate
// where the depth runs out, and a table of bounds keyed by the hash of the
// lines drawn, which lasts from search to search. It deepens one line at a
// time until the deadline (or until it has visited maxNodes positions)
// and answers from the deepest search that finished.
class WideSearch {
 public:
  // fills: the orders of safe lines the estimate averages; safeToTheEnd:
  // the most safe lines left where the depth runs out for which the rest
  // of the safe lines is searched instead.
  explicit WideSearch(int fills = 3, int safeToTheEnd = 12, bool split = true);

  struct Choice {
    int line = -1;   // the wide position's number of the best line
    int score = 0;   // its value by the search, net boxes for the mover
    int depth = 0;   // of the deepest search that finished (0: none)
    std::optional<int> compareScore;  // the value of the line to compare with
  };
  // Searches every line worth trying from root, and compare (a line of
  // root, or -1) as well, first and with a full window, so that its value
  // is exact at each depth and the choice is never worse by the search.
  // Raising cancel (may be null) ends the search as the deadline does, and
  // so does visiting maxNodes positions (0: no limit), which, unlike the
  // clock, gives the same answer on any machine.
  Choice Choose(const WidePosition& root, int compare, std::chrono::steady_clock::time_point deadline,
                const std::atomic<bool>* cancel = nullptr, long maxNodes = 0);

  // Positions visited by the last Choose.
  long Nodes() const { return nodes_; }

 private:
  struct Entry {
    std::uint64_t key = 0;
    std::int16_t lower = 0;
    std::int16_t upper = 0;
    std::int16_t depth = -1;
    std::uint16_t gameLine = 0;  // the best line found, by the game's number
  };

  int AlphaBeta(int depth, int alpha, int beta);
  int SafePhase(int alpha, int beta);
  int Captures(int depth, int alpha, int beta);
  void RootLines(int compare, std::vector<int>& lines);
  void OrderLines(int ttGameLine, std::vector<int>& lines) const;
  bool TimeUp();
  Entry& Slot(std::uint64_t key) { return table_[key & (table_.size() - 1)]; }

  std::optional<WidePosition> position_;
  SimpleEndgame endgame_;
  std::vector<WideCaptureChoices> captureChoices_;
  std::vector<std::vector<int>> moveLists_;
  std::vector<int> centrality_;
  std::vector<Entry> table_;
  // SafePhase's values, by the same keys.
  std::vector<Entry> safeTable_;
  std::chrono::steady_clock::time_point deadline_;
  const std::atomic<bool>* cancel_ = nullptr;
  int fills_;
  int safeToTheEnd_;
  bool split_;
  long nodes_ = 0;
  long maxNodes_ = 0;
  bool timeUp_ = false;
};

}  // namespace lattiko::solver
