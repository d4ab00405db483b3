#pragma once
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "state/GameState.h"
#include "solver/TranspositionTable.h"

namespace lattiko::solver {

// How long a solve may run. A solve that reaches a limit stops with the
// bounds it has proved.
struct SolveLimits {
  double seconds = 0;          // 0: no time limit
  std::uint64_t nodes = 0;     // 0: no node budget
  int threads = 1;             // searches over the one shared table
  const std::atomic<bool>* cancel = nullptr;  // raised from outside to stop
  // Which lines that achieve the value to find once it is known.
  enum class BestLines { All, One, None };
  BestLines bestLines = BestLines::All;
  // From this many undrawn lines up, the table is asked about every line's
  // position before any is searched; nearer the end of the game a position
  // is as cheap to search as to look up. Tests lower it, to check the
  // look-ups on positions small enough to check by brute force.
  int lookUpChildrenFrom = 14;
  // With more than one thread, a thread puts off a line whose position
  // another thread is searching, from deferFrom undrawn lines up and no
  // further than deferPlies lines below the position tested. Below that
  // the threads have parted ways already, and keeping count of the
  // positions each one is in costs more than it saves: the counts are
  // shared memory that every thread writes. Tests defer everywhere, as
  // they look up every child.
  int deferFrom = 16;
  int deferPlies = 8;
};

struct SolveResult {
  // The value is proved and the best lines asked for are found.
  bool solved = false;
  // More than 64 lines are undrawn: the solver does not take the position.
  bool tooLarge = false;
  // The search could not get the memory it needed (its table, a thread,
  // any of its working storage) and ended with what it had proved.
  bool outOfMemory = false;
  // Net boxes from now on for the player to move, with perfect play by both:
  // value when solved; what is proved, lower <= value <= upper, either way.
  int value = 0;
  int lower = 0;
  int upper = 0;
  // The game's numbers of the lines that achieve the value, ascending.
  std::vector<int> bestLines;
  std::uint64_t nodes = 0;
  double seconds = 0;
};

class ParallelTests;
class Symmetries;

// The exact solver. It keeps its table from one solve to the next, so that
// the moves of one game help each other (on boards of up to 64 lines). The
// table is made at the first solve; a solve that cannot get its memory
// answers outOfMemory, and the next one tries again.
class Solver {
 public:
  static constexpr std::size_t kDefaultTableBytes = std::size_t{256} << 20;
  explicit Solver(std::size_t tableBytes = kDefaultTableBytes);
  ~Solver();

  SolveResult Solve(const GameState& s, const SolveLimits& limits);
  // Makes the table now, every page of it in memory: for a player whose
  // moves have deadlines (the system's first writes to a page can take
  // milliseconds), and a benchmark that times the search alone. Throws
  // std::bad_alloc when it cannot be had.
  void MakeTableNow();
  // What the solves so far have proved, keyed as for the last position
  // solved; null while there is no table.
  const TranspositionTable* Table() const { return table_.get(); }

 private:
  using Clock = std::chrono::steady_clock;
  void SolveRoot(const GameState& s, const SolverPosition& root, const SolveLimits& limits, Clock::time_point start,
                 SolveResult& result);
  // The table, made if need be, and emptied unless its keys are this
  // position's.
  TranspositionTable& TableFor(const GameState& s, const SolverPosition& root);
  // MTD(f): narrows result's bounds on the value until they meet or the
  // search stops.
  static void ProveValue(ParallelTests& tests, const SolverPosition& root, SolveResult& result);
  // The lines that achieve the value proved, as many as asked for; false
  // when the search stopped before it had tried them all.
  bool FindBestLines(ParallelTests& tests, const SolverPosition& root, const Symmetries& symmetries,
                     SolveLimits::BestLines which, SolveResult& result) const;

  std::size_t tableBytes_;
  std::unique_ptr<TranspositionTable> table_;
  // What the table's keys mean: the board, and whether its lines are the
  // game's own numbers (else the keys belong to one position's lines).
  int tableAcross_ = 0;
  int tableDown_ = 0;
  bool tableHoldsGameNumbers_ = false;
  bool tableUsed_ = false;  // holds what a solve found
};

// Boxes not yet taken.
int BoxesLeft(const GameState& s);

// A table size that suits a position with this many undrawn lines: small
// games need no more than a few megabytes, and clearing more costs time.
std::size_t TableBytesFor(int undrawnLines);

}  // namespace lattiko::solver
